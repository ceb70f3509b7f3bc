#pragma once
// The game state shared by every gameplay component, and whether the runner is on its way home.

namespace hh {

enum class GameState { MainMenu = 0, GamePlay = 1, LevelComplete = 2, GameOver = 3 };

class GameStatesAsset {
  public:
    GameState gamestate = GameState::MainMenu;
    // Set by the turn back; the home line's crossing completes the run only while it is set.
    bool returning = false;

    void SetMainMenuState() { gamestate = GameState::MainMenu; }
    [[nodiscard]] bool IsMainMenuState() const { return gamestate == GameState::MainMenu; }
    void SetGamePlayState() { gamestate = GameState::GamePlay; }
    [[nodiscard]] bool IsGamePlayState() const { return gamestate == GameState::GamePlay; }
    void SetLevelCompleteState() { gamestate = GameState::LevelComplete; }
    [[nodiscard]] bool IsLevelCompleteState() const { return gamestate == GameState::LevelComplete; }
    void SetGameOverState() { gamestate = GameState::GameOver; }
    [[nodiscard]] bool IsGameOverState() const { return gamestate == GameState::GameOver; }
};

}  // namespace hh
