// What a frame costs the preference store: with the bot playing a run on a real SQLite store, the
// frames of running look nothing up in the file; what they read was read once, or written, before.

#include <gtest/gtest.h>

#include "core/GameStatesAsset.h"
#include "game/Autoplay.h"
#include "platform/device/Random.h"
#include "support/FarRunBot.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

TEST(StoreReadsScenario, SixHundredFramesOfRunningReadNothingFromTheFile) {
    Random::Shared().Seed(20240611);
    testing::TempFolder folder;
    testing::HeadlessGame game(folder.Path());
    game.ToMenu();
    testing::FarRunBot far(game);  // the run lasts well past the frames counted
    Autoplay& bot = far.bot;
    const GameStatesAsset& state = game.assets.single<GameStatesAsset>();

    const auto step = [&] {
        (void)bot.BeforeFrame();
        game.Step();
    };
    int frames = 0;
    while (state.gamestate != GameState::GamePlay && frames++ < 10 * testing::HeadlessGame::kFps) step();
    ASSERT_EQ(state.gamestate, GameState::GamePlay) << "the bot started a run";
    // The run's first second settles what it reads at its start.
    for (int i = 0; i < testing::HeadlessGame::kFps; ++i) step();
    ASSERT_EQ(state.gamestate, GameState::GamePlay);

    const uint64_t readsBefore = game.store->FileReads();
    for (int i = 0; i < 600; ++i) {
        step();
        ASSERT_EQ(state.gamestate, GameState::GamePlay) << "still running at frame " << i;
    }
    EXPECT_EQ(game.store->FileReads() - readsBefore, 0u);
    EXPECT_GT(readsBefore, 0u) << "the counter counts: the menu and the run's start read the file";
}

}  // namespace
}  // namespace hh
