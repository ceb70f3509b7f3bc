#pragma once
// A bot that plays the game through its real UI, pressing the on-screen buttons as a finger would
// (taps fed to the scripted input at the centre of each button as it is laid out on screen).
//
// In the main menu it pages to the first character it owns that has energy and presses Play; when no
// character has energy it waits in the menu for the refill. During the run it jumps when an intact
// hurdle is just ahead and turns back once stamina falls to a fraction of the character's total; the
// first launch's lessons it passes by doing what their hints ask (hold jump, turn back). When
// an outcome pop-up is up it writes one JSON line about the run and presses Retry. It ends the program
// after a given number of finished runs.
//
// It looks at the game only through what a player could see or the game's own shared channels; it
// never calls a game component directly.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Object.h"

namespace hh {

class Assets;
class Engine;
class GameObject;
class HurdleInfo;
class InputSystem;
class PlayerCredentialsAsset;
class Scene;
class ScriptedInput;

struct AutoplaySettings {
    float turnBackAt = 0.5f;          // fraction of the character's total stamina
    std::optional<uint64_t> runs;     // end the program after this many finished runs
    std::optional<uint32_t> seed;     // reported in each run's line
    std::FILE* out = stdout;          // where the run lines go
    std::FILE* frameTimes = nullptr;  // when set: each frame's wall time in microseconds, one a line
};

// One finished run as the bot saw it.
struct AutoplayRun {
    int run = 0;
    int32_t character = 0;
    bool completed = false;
    int carried = 0;       // coins on the runner's back when the run ended
    std::string banked;    // wallet after minus wallet before, as a coin string
    std::string wallet;    // wallet after
    int distance = 0;      // metres out, the farthest point from the start
    double seconds = 0.0;  // game time from Play to the outcome
    uint64_t frames = 0;   // frames from Play to the outcome
    int32_t energy = 0;    // the character's energy when the pop-up showed
};

class Autoplay {
  public:
    Autoplay(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
             AutoplaySettings settings);

    // Looks at the frame about to run and presses what it must; false once the run budget is spent.
    bool BeforeFrame();

    [[nodiscard]] uint64_t finishedRuns() const { return finished_; }
    [[nodiscard]] const std::optional<AutoplayRun>& lastRun() const { return last_; }

  private:
    enum class Phase { Waiting, Running, Reported };

    void InMenu(Scene& scene);
    void InRun(Scene& scene);
    void AtOutcome(Scene& scene, bool completed);
    bool Tap(Scene& scene, const std::string& name);
    bool Press(Scene& scene, const std::string& name);
    void Release();
    [[nodiscard]] GameObject* FindActive(Scene& scene, const std::string& name) const;
    [[nodiscard]] std::optional<glm::vec2> CentreOf(Scene& scene, const GameObject& object) const;
    [[nodiscard]] PlayerCredentialsAsset* ShownCharacter() const;
    [[nodiscard]] GameObject* Runner() const;
    [[nodiscard]] bool HurdleAhead(Scene& scene, const GameObject& runner);
    void WriteLine(const AutoplayRun& run) const;

    Engine& engine_;
    Assets& assets_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameAt_;
    InputSystem& input_;
    ScriptedInput& script_;
    AutoplaySettings settings_;

    Phase phase_ = Phase::Waiting;
    uint64_t finished_ = 0;
    uint64_t cooldownUntil_ = 0;  // frame before which nothing new is pressed
    std::optional<glm::vec2> held_;
    uint64_t releaseAt_ = 0;
    bool turnedBack_ = false;
    uint64_t hintSince_ = 0;  // frame a hint was first seen, 0 when none is up

    // The run under way.
    uint64_t startFrame_ = 0;
    double startTime_ = 0.0;
    std::string walletBefore_;
    int32_t character_ = 0;
    int carried_ = 0;
    float startZ_ = 0.0f;
    bool haveStart_ = false;
    float farthest_ = 0.0f;
    std::optional<AutoplayRun> last_;

    // The scene's hurdles, searched again only when something was added to the scene since.
    std::vector<Ref<HurdleInfo>> hurdles_;
    uint64_t hurdlesStamp_ = 0;
};

}  // namespace hh
