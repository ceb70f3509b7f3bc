// What the shipped first character reaches with a well-timed jump (the top of the hop over the middle
// of the hurdle or under the coin), on a flat course with real physics: at its base jump every hurdle
// that may stand at the start of a course is cleared, unloaded and one item over its capacity, and so
// at its top jump; the taller ones are hit until the jump is raised to the top of the first character
// a player buys; and the top coin of every coin arc of the shipped course is taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/data/CourseData.h"
#include "content/data/HurdleKinds.h"
#include "content/loader/ContentLoader.h"
#include "content/models/HurdleModels.h"
#include "core/Channel.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterStamina.h"
#include "run/HurdleInfo.h"
#include "support/ChannelProbe.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

constexpr float kFall = 2.5f * 9.81f;  // the movement's gravity
constexpr float kAt = 4.0f;            // where the hurdle or coin stands

class JumpReachScenario : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateSharedAssets(shipped);
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, shipped, error)) << error;
        const auto& players = shipped.single<PlayersContainerAsset>().players;
        ASSERT_FALSE(players.empty());
        first = players.front();
        ASSERT_GE(players.size(), 2u);
        bought = players[1];
    }

    // The index of `model` among the course's hurdle templates (they follow the models' order).
    static size_t TemplateOf(const std::string& model) {
        const std::vector<std::string_view> names = HurdleModels::Names();
        return static_cast<size_t>(std::find(names.begin(), names.end(), model) - names.begin());
    }

    // Runs the first character at `loadFactor` of its base speed with jump speed `jump` up to an object
    // at kAt, presses jump when the top of the hop will come over it, and runs on past it.
    static void JumpOver(testing::PickupCourse& course, const PlayerCredentialsAsset& character, float jump,
                         float loadFactor, GameObject& target, const std::function<bool()>& passed) {
        PlayerCredentialsClass& live = course.live();
        live.TotalSpeed = character.InitialSpeed;
        live.JumpSpeed = jump;
        live.StaminaController = 0.0f;  // no drain: the run does not end on the way
        // Items carried for the load: at capacity plus one the runner runs at 0.9.
        live.TotalStrengthOfHoldingCoins = 10;
        live.StrengthOfHoldingCoins = loadFactor < 1.0f ? 11 : 0;
        ASSERT_FLOAT_EQ(CharacterStamina::LoadSpeedFactor(live.StrengthOfHoldingCoins, 10), loadFactor);
        course.StartRun();
        const float speed = character.InitialSpeed * loadFactor;
        const float lead = speed * (jump / kFall);
        const float z = target.transform().position().z;
        ASSERT_GE(course.FramesUntil([&] { return course.runner.position().z >= z - lead; }, 5.0f), 0);
        course.runner.movement->Jump();
        course.FramesUntil([&] { return passed() || course.runner.position().z > z + 1.5f; }, 5.0f);
    }

    Assets shipped;
    const PlayerCredentialsAsset* first = nullptr;
    const PlayerCredentialsAsset* bought = nullptr;  // the first character a player buys
};

TEST_F(JumpReachScenario, TheBaseJumpClearsTheStartOfCourseHurdlesAndTheBoughtTopJumpClearsThemAll) {
    const std::vector<HurdleKind>& kinds = shipped.single<HurdleKinds>().kinds;
    ASSERT_GT(kinds.size(), 5u);
    struct Case {
        size_t kind;
        float jump;
        float loadFactor;
        bool cleared;
    };
    std::vector<Case> cases;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const bool start = k < 5;  // the kinds that may stand at the start of a course
        cases.push_back({k, first->InitialJumpSpeed, 1.0f, start});
        if (start) cases.push_back({k, first->InitialJumpSpeed, 0.9f, true});
        if (start) cases.push_back({k, first->MinMaxJumpSpeed.y, 1.0f, true});
        cases.push_back({k, bought->MinMaxJumpSpeed.y, 1.0f, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(kinds[c.kind].model + " at jump " + std::to_string(c.jump) + ", speed factor " +
                     std::to_string(c.loadFactor));
        testing::PickupCourse course;
        testing::AnswerTo(course.scene, GameChannels::Of(course.assets).IsSpeedBoastModeEvent, false);
        const size_t index = TemplateOf(kinds[c.kind].model);
        ASSERT_LT(index, course.templates().hurdles.size());
        GameObject& root = course.Place(*course.templates().hurdles[index], {0.0f, 0.0f, kAt});
        const HurdleInfo& hurdle = *root.GetComponent<HurdleInfo>();
        JumpOver(course, *first, c.jump, c.loadFactor, root, [] { return false; });
        EXPECT_EQ(!hurdle.done, c.cleared) << (c.cleared ? "hit" : "cleared, though it is a tall one");
        EXPECT_GT(course.runner.position().z, kAt) << "the runner went on";
    }
}

TEST_F(JumpReachScenario, TheTopCoinOfEveryArcIsWithinTheBaseJumpsReach) {
    float highest = 0.0f;
    for (const SlotData& slot : shipped.single<CourseData>().slots) {
        for (const SegmentData& segment : slot.segments) {
            for (const CoinArc& arc : segment.coinArcs) highest = std::max(highest, arc.height + arc.peak);
        }
    }
    ASSERT_GT(highest, 0.0f) << "the course has coin arcs";
    testing::PickupCourse course;
    GameObject& coin = course.Place(*course.templates().coin, {0.0f, highest, kAt});
    const auto* pile = course.runner.root->GetComponent<CharacterCollectableHandler>();
    JumpOver(course, *first, first->InitialJumpSpeed, 1.0f, coin,
             [&] { return !pile->collectables.empty(); });
    EXPECT_EQ(pile->collectables.size(), 1u) << "a coin " << highest << " above the ground is taken";
}

}  // namespace
}  // namespace hh
