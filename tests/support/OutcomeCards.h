#pragma once
// The run's two outcome cards, reached the short way through the real buttons, each standing whole when
// the helper returns. Call them under ASSERT_NO_FATAL_FAILURE.

#include <gtest/gtest.h>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "support/HeadlessGame.h"

namespace hh::testing {

// From a run under way: the turn back at once, home over the line behind the start, and the
// completion's card, which comes in after the dance.
inline void TurnBackToTheCompletionCard(HeadlessGame& game) {
    ASSERT_TRUE(game.Tap("TurnBackButton"));
    ASSERT_GT(game.StepUntil([&] { return game.FindActive("LevelCompletePopUp") != nullptr; },
                             20 * HeadlessGame::kFps),
              0);
    game.Step(3 * HeadlessGame::kFps);
    ASSERT_GT(game.RectOf("RetryButton").value_or(PixelRect{}).width, 100.0f);
}

// From an outcome card: Retry, the menu, Play, and the first character's stamina spent: the failure's card.
inline void RetryIntoTheFailureCard(HeadlessGame& game) {
    ASSERT_TRUE(game.Tap("RetryButton"));
    ASSERT_GT(
        game.StepUntil([&] { return game.FindActive("PlayButton") != nullptr; }, 4 * HeadlessGame::kFps), 0);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(2 * HeadlessGame::kFps);
    game.assets.single<PlayersContainerAsset>().players.front()->playerCredentials.Stamina = 0.0f;
    ASSERT_GT(
        game.StepUntil([&] { return game.FindActive("GameOverPopUp") != nullptr; }, 20 * HeadlessGame::kFps),
        0);
    game.Step(HeadlessGame::kFps);
    ASSERT_GT(game.RectOf("RetryButton").value_or(PixelRect{}).width, 100.0f);
}

}  // namespace hh::testing
