/*
 * Checks the registry that hands out shared assets by name or by type. Asking for a name creates
 * the asset the first time and returns the same object afterwards, while `find` and `has` only
 * look. Once frozen, the registry still resolves declared names, but an undeclared name ends the
 * process with a message. Those fatal cases run as death tests, in a child process.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Assets.h"
#include "core/BoolAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"

namespace hh {
namespace {

TEST(AssetsTest, OneNameIsOneAssetForEveryoneWhoAsks) {
    Assets assets;
    EXPECT_FALSE(assets.frozen()) << "a registry creates on demand until start-up freezes it";
    auto& gameOver = assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    EXPECT_EQ(&assets.channel<DelegateWithTimeEventAsset>("GameOverEvent"), &gameOver);
    // A second name of the same type must give a separate object, so the type alone does not
    // decide identity.
    EXPECT_NE(&assets.channel<DelegateWithTimeEventAsset>("LevelCompleteEvent"), &gameOver);

    auto& flag = assets.get<BoolAsset>("characterReturningCause");
    flag.value = true;
    EXPECT_TRUE(assets.get<BoolAsset>("characterReturningCause").value);
}

TEST(AssetsTest, FindCreatesNothingAndChecksTheType) {
    Assets assets;
    EXPECT_EQ(assets.find<DelegateEventAsset>("GameStartEvent"), nullptr);
    EXPECT_FALSE(assets.has("GameStartEvent"));
    auto& start = assets.channel<DelegateEventAsset>("GameStartEvent");
    EXPECT_EQ(assets.find<DelegateEventAsset>("GameStartEvent"), &start);
    // A name held under another type gives null here, whereas `get` on such a name ends the
    // process.
    EXPECT_EQ(assets.find<BoolAsset>("GameStartEvent"), nullptr);
}

TEST(AssetsTest, SinglesAreOnePerType) {
    Assets assets;
    // The state set through this call is read back through a second call, which works only if both
    // reach one object.
    assets.single<GameStatesAsset>().SetGamePlayState();
    EXPECT_TRUE(assets.single<GameStatesAsset>().IsGamePlayState());
}

TEST(AssetsTest, AskingForANameAsAnotherTypeStopsWithAMessageNamingBoth) {
    // The threadsafe style runs the test afresh in the child process instead of continuing from a
    // bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Assets assets;
    (void)assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    // The pattern allows an optional space after `void`, because compilers spell the function type
    // differently.
    EXPECT_DEATH((void)assets.get<BoolAsset>("GameOverEvent"),
                 "\"GameOverEvent\" is a hh::Channel<void ?\\(float\\)>, asked for as a hh::BoolAsset");
}

// A registry after start-up: two names declared, then frozen with the file that declares them.
class FrozenAssetsTest : public ::testing::Test {
  protected:
    FrozenAssetsTest() {
        gameOver = &assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
        returning = &assets.get<BoolAsset>("characterReturningCause");
        assets.Freeze("src/content/SharedAssets.cpp");
    }
    Assets assets;
    // Addresses noted before the freeze, so a test can show that later lookups return the same
    // objects and not new ones.
    DelegateWithTimeEventAsset* gameOver = nullptr;
    BoolAsset* returning = nullptr;
};

TEST_F(FrozenAssetsTest, DeclaredNamesStillResolveAndLookupsAndSinglesStillWork) {
    EXPECT_TRUE(assets.frozen());
    EXPECT_EQ(&assets.channel<DelegateWithTimeEventAsset>("GameOverEvent"), gameOver);
    EXPECT_EQ(&assets.get<BoolAsset>("characterReturningCause"), returning);
    // Asking whether a name exists is no error, and creates nothing.
    EXPECT_EQ(assets.find<DelegateEventAsset>("GameStartEvent"), nullptr);
    EXPECT_FALSE(assets.has("GameStartEvent"));
    // Singles are by type: a typo cannot reach them, so they stay open.
    assets.single<GameStatesAsset>().SetGamePlayState();
    EXPECT_TRUE(assets.single<GameStatesAsset>().IsGamePlayState());
}

TEST_F(FrozenAssetsTest, AnUndeclaredNameStopsWithAMessageNamingItAndTheCatalogue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {{"GameOverEvnt", "a typo"},
                 {"gameoverevent", "names are exact, case included"},
                 {"GameStartEvent", "a real channel that was never declared here"}};
    for (const Case& c : cases) {
        // The opening quote and the name come straight from the case, so the message must repeat
        // the misspelt name exactly. The dot of the file name is escaped to match only a dot.
        const std::string pattern =
            std::string("\"") + c.name + "\".*never declared.*src/content/SharedAssets\\.cpp";
        // The process that dies is the child, so the loop goes on with the registry intact.
        EXPECT_DEATH((void)assets.channel<DelegateWithTimeEventAsset>(c.name), pattern) << c.why;
    }
    EXPECT_DEATH((void)assets.get<BoolAsset>("characterReturningCaus"), "\"characterReturningCaus\"")
        << "value holders too";
}

}  // namespace
}  // namespace hh
