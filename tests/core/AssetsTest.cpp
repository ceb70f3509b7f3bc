#include <gtest/gtest.h>

#include "core/Assets.h"
#include "core/BoolAsset.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/GameStatesAsset.h"

namespace hh {
namespace {

TEST(AssetsTest, OneNameIsOneAssetForEveryoneWhoAsks) {
    Assets assets;
    auto& gameOver = assets.channel<DelegateWithTimeEventAsset>("GameOverEvent");
    EXPECT_EQ(&assets.channel<DelegateWithTimeEventAsset>("GameOverEvent"), &gameOver);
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
    EXPECT_EQ(assets.find<BoolAsset>("GameStartEvent"), nullptr);
}

TEST(AssetsTest, SinglesAreOnePerType) {
    Assets assets;
    assets.single<GameStatesAsset>().SetGamePlayState();
    EXPECT_TRUE(assets.single<GameStatesAsset>().IsGamePlayState());
}

}  // namespace
}  // namespace hh
