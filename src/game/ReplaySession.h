#pragma once
// Recording a session of the game into a Replay, and playing one back.
//
// Both step at the fixed time step, also in the window, and tell the game the wall clock of the
// recording's start plus the frames' time, so that energy timers run the same way twice. The recorder
// watches the input system's events and, after every frame, the state the replay checks: the frame,
// the scene, the keys held, the runner (place, speed, facing, stamina, pile), the course's segments and
// the wallet. The player feeds the recorded events to a script at their frames, takes no live input but
// a quit, and compares the state of every frame with the recorded one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/Replay.h"
#include "platform/device/WallClock.h"
#include "platform/scene/Object.h"

namespace hh {

class Assets;
class Engine;
class InputSystem;
class PreferenceStore;
class RandomTrackGeneration;
class ScriptedInput;

// The wall clock of a replayed or recorded session: its start plus the frames stepped so far.
class FrameWallClock final : public WallClock {
  public:
    FrameWallClock(int64_t start, float frameSeconds) : start_(start), frameSeconds_(frameSeconds) {}
    [[nodiscard]] int64_t NowTicks() const override;
    // A recorded session has no time zone: the same on every machine it is replayed on.
    [[nodiscard]] int64_t UtcFromLocalTicks(int64_t localTicks) const override { return localTicks; }
    void SetFrames(uint64_t frames) { frames_ = frames; }

  private:
    int64_t start_;
    float frameSeconds_;
    uint64_t frames_ = 0;
};

// Hash of the content files under `folder` (names and bytes, in name order).
[[nodiscard]] std::string ContentHash(const std::filesystem::path& folder);

// Every key and value of `store`.
[[nodiscard]] std::map<std::string, PreferenceValue> StoreSnapshot(const PreferenceStore& store);

// The stats of every character, as the replay's header lists them.
[[nodiscard]] nlohmann::json CharacterStats(Assets& assets);

// The state a replay checks, folded into `hash`.
class FrameState {
  public:
    FrameState(Engine& engine, Assets& assets, InputSystem& input)
        : engine_(engine), assets_(assets), input_(input) {}
    void AddTo(Fnv64& hash);

  private:
    Engine& engine_;
    Assets& assets_;
    InputSystem& input_;
    Ref<RandomTrackGeneration> course_;
    uint64_t courseStamp_ = 0;
};

class ReplayRecorder {
  public:
    // `start` holds the header; its events and hashes fill as the session goes.
    ReplayRecorder(Engine& engine, Assets& assets, InputSystem& input, Replay start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void AfterFrame();
    [[nodiscard]] const Replay& replay() const { return replay_; }
    // Writes the replay so far to `file`; false with `error` set when it cannot.
    [[nodiscard]] bool Save(const std::filesystem::path& file, std::string& error) const;

  private:
    Assets& assets_;
    InputSystem& input_;
    FrameState state_;
    Fnv64 hash_;
    Replay replay_;
};

class ReplayPlayer {
  public:
    // Queues the replay's events on `script` and takes input from it alone.
    ReplayPlayer(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
                 const Replay& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    void AfterFrame();
    // Prints the outcome (a JSON line on stdout; what differs on stderr) and returns the exit code.
    [[nodiscard]] int Finish() const;

    [[nodiscard]] std::optional<uint64_t> firstDifference() const { return firstDifference_; }
    [[nodiscard]] uint64_t hash() const { return hash_.value(); }

  private:
    Assets& assets_;
    InputSystem& input_;
    const Replay& replay_;
    FrameState state_;
    Fnv64 hash_;
    uint64_t frames_ = 0;
    std::optional<uint64_t> firstDifference_;
    uint16_t playedAtDifference_ = 0;
    std::string charactersDiffer_;
};

}  // namespace hh
