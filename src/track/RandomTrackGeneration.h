#pragma once
// Assembles the course from segment templates, four segments per call.
//
// Slots: segment k (from 1) is drawn from slot min((k - 1) / 5, slots - 1). Each segment is attached
// at the previous segment's connector (the first at StartingPoint), taking its world position and
// orientation, and then kept under TracksParent. After every call the creation trigger sits at the
// far end of the call's second segment, so the course always reaches at least two segments beyond
// the runner. Every segment but the scene's first is offered one hurdle; while the slot value is 0
// only the first five hurdle templates may come.
//
// With leans given, each course first draws its lean (by the leans' weights) when the generator wakes,
// and every segment is then drawn from its slot by that lean's weights; without leans, uniformly.
//
// Segments are never removed or reused: the runner comes home over the ones it passed.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/device/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "track/CourseLean.h"
#include "track/TrackInfo.h"
#include "track/TrackStruck.h"

namespace hh {

class Collider;
class CourseProfile;
class DailyCourseAsset;

class RandomTrackGeneration : public Component {
  public:
    // What the generator cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& TrackGenerationEvent;   // handled: the next batch
        DelegateEventAsset& CharcterTurnBackEvent;  // handled
        // When it says so at Awake, the course is the day's, drawn from a generator seeded by the date.
        DailyCourseAsset& dailyCourse;
        // Filled with the ground of every segment placed (emptied when the generator wakes).
        CourseProfile& courseProfile;
    };
    explicit RandomTrackGeneration(const Links& links) : links(links) {}

    const Links links;
    // Hurdle templates allowed while the slot value is still 0.
    static constexpr int kStartHurdleTemplates = 5;
    static constexpr int kSegmentsPerBatch = 4;
    static constexpr int kSegmentsPerSlot = 5;
    // Ground this little below the floor still counts as above it (the heights are sums of rises).
    static constexpr float kFloorTolerance = 1e-3f;

    std::vector<TrackStruck> tracks;
    std::vector<CourseLean> leans;
    int32_t lean = -1;  // this course's lean, drawn at Awake; -1 for none
    // The world height the course's ground never sinks below (the meadow's surface: ground below it
    // would be buried, its coins and hurdles out of the runner's reach). Templates whose ground would go
    // lower from where they attach are not drawn, while any other is left; see `grounds`.
    float floorHeight = -std::numeric_limits<float>::infinity();
    std::vector<const Prefab*> HurdlesTemplate;
    Ref<GameObject> StartingPoint;
    int32_t count = 0;
    int32_t index = 0;
    std::vector<Ref<TrackInfo>> trackList;
    Ref<Collider> CreateTrackCollider;
    Ref<GameObject> FinishLineObject;
    Ref<GameObject> TracksParent;
    bool firstTime = false;
    // Told of every hurdle placed, once it stands in its place (to enter it into the course profile).
    std::function<void(GameObject&)> hurdlePlaced;

    void Awake() override;
    void OnEnable() override;

    // Builds the next four segments.
    void CreateTracks();
    // Shows the course (run start).
    void turnOnTrackParent();
    // Shows the finish line; the course stays as it is.
    void CharcterTurnBack();
    // Puts one hurdle on one of the segment's hurdle places, if it has any.
    void ShowHurdles(int32_t CurrentIndex, TrackInfo& track_);

  private:
    void PlaceOneSegment(int pass);
    [[nodiscard]] const Prefab* DrawTemplate(int32_t slot, float attachHeight);
    void MoveCreationTrigger(TrackInfo& segment);
    void RecordHurdle(GameObject& placed);
    [[nodiscard]] Random& random() { return own_ ? *own_ : Random::Shared(); }

    std::optional<Random> own_;
    Subscriptions subscriptions_;
};

}  // namespace hh
