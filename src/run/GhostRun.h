#pragma once
// The ghost: the best run home on the course of the day, run again beside the runner.
//
// Every run on the day's course is sampled once a frame from its start (the runner's place and pile);
// a run that comes home with a bigger haul than the kept one replaces it, in the data folder, as that
// day's ghost track. The next run on that course shows the track beside the runner, frame by frame: a
// translucent figure with a column as tall as its pile, and a marker where it turned back. The ghost
// setting ("SettingGhost", on by default) switches it off.

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

class DailyCourseAsset;
class GameKeysAsset;
class GameObject;

// One run as the ghost repeats it.
struct GhostTrack {
    std::string course;              // "2026-01-15", the day of the course
    int32_t haul = 0;                // coins carried home
    std::optional<size_t> turnBack;  // the sample at which it turned back
    std::vector<glm::vec3> places;   // the runner's place at each frame from the start
    std::vector<int32_t> piles;      // the coins on its back at each frame

    // One JSON object; nothing with `error` set when the text is not a ghost track.
    [[nodiscard]] std::string Write() const;
    [[nodiscard]] static std::optional<GhostTrack> Read(std::string_view text, std::string& error);
};

class GhostRun : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DailyCourseAsset& dailyCourse;
        GameKeysAsset& gameKeys;
        DelegateEventAsset& GameStartEvent;
        DelegateEventAsset& CharcterTurnBackEvent;
        DelegateWithTimeEventAsset& LevelCompleteEvent;
        DelegateWithTimeEventAsset& GameOverEvent;
        DelegateEventThatReturnObjectAsset& getMeCurrentSelectedPlayerEvent;
    };
    explicit GhostRun(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kCoinHeight = 0.06f;  // of the pile column, a coin

    Ref<GameObject> Figure;               // hidden until a ghost runs
    Ref<GameObject> PileColumn;           // a child of the figure
    Ref<GameObject> TurnBackMarker;       // hidden until a ghost runs
    glm::vec3 offset{0.85f, 0.0f, 0.0f};  // beside the runner

    // The ghost file of a day's course in `folder`.
    [[nodiscard]] static std::filesystem::path FileOf(const std::filesystem::path& folder,
                                                      std::string_view day);

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

    [[nodiscard]] bool showing() const { return ghost_.has_value(); }

  private:
    void GameStarted() { startPending_ = true; }
    void TurnedBack();
    void LevelCompleted(float time);
    void GameOver(float time);
    void Begin();
    void Show(size_t sample);

    Subscriptions subscriptions_;
    bool startPending_ = false;
    bool recording_ = false;
    GhostTrack run_;                   // the run under way
    std::optional<GhostTrack> ghost_;  // the one shown
    size_t shown_ = 0;
};

}  // namespace hh
