#include "track/RandomTrackGeneration.h"

#include <algorithm>
#include <cassert>

#include "core/Channel.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"

namespace hh {

void RandomTrackGeneration::Awake() {
    if (links.dailyCourse.CourseOfTheDay()) own_.emplace(DailyCourseAsset::SeedOf(links.dailyCourse.today));
    // The first batch wakes only once hidden, so its colliders stay out of the physics world until the
    // course is shown.
    Scene& scene = gameObject().scene();
    scene.BeginBatch();
    links.courseProfile.Clear();
    CreateTracks();
    if (TracksParent) TracksParent->SetActive(false);
    scene.EndBatch();
}

void RandomTrackGeneration::OnEnable() {
    // Once for the component's life: showing the course object again must not build every batch twice.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.TrackGenerationEvent, this, &RandomTrackGeneration::CreateTracks);
    subscriptions_.Add(&links.CharcterTurnBackEvent, this, &RandomTrackGeneration::CharcterTurnBack);
}

void RandomTrackGeneration::CreateTracks() {
    // One build batch for the whole call: the new segments and hurdles wake (and their colliders join
    // the physics world) only once they stand in their final place.
    Scene& scene = gameObject().scene();
    scene.BeginBatch();
    for (int pass = 0; pass < kSegmentsPerBatch; ++pass) PlaceOneSegment(pass);
    scene.EndBatch();
}

void RandomTrackGeneration::PlaceOneSegment(int pass) {
    assert(!tracks.empty() && "the course needs at least one slot");
    const int32_t slot = index;
    const std::vector<const Prefab*>& templates = tracks[static_cast<size_t>(slot)].tracks;
    assert(!templates.empty() && "every slot needs at least one segment template");
    const Prefab* chosen =
        templates[static_cast<size_t>(random().Range(0, static_cast<int>(templates.size())))];

    Transform* attach = nullptr;
    if (trackList.empty()) {
        if (StartingPoint) attach = &StartingPoint->transform();
    } else if (TrackInfo* last = trackList.back().get(); last != nullptr && last->connector) {
        attach = &last->connector->transform();
    }

    Scene& scene = gameObject().scene();
    GameObject& segment =
        attach != nullptr ? scene.InstantiateOnAnchor(*chosen, *attach) : scene.Instantiate(*chosen);
    TrackInfo* info = segment.GetComponent<TrackInfo>();
    assert(info != nullptr && "a segment template's root carries a TrackInfo");
    info->index = slot;

    Transform& t = segment.transform();
    t.SetParent(TracksParent ? &TracksParent->transform() : nullptr, true);
    trackList.emplace_back(info);
    t.SetLocalScale(glm::vec3(1.0f));
    links.courseProfile.Add(t.position().z, info->ground);

    ++count;
    if (count % kSegmentsPerSlot == 0) {
        ++index;
        const auto lastSlot = static_cast<int32_t>(tracks.size()) - 1;
        if (index > lastSlot) index = lastSlot;
    }

    if (pass == 1) MoveCreationTrigger(*info);

    if (firstTime) ShowHurdles(index, *info);
    firstTime = true;
}

void RandomTrackGeneration::MoveCreationTrigger(TrackInfo& segment) {
    if (!CreateTrackCollider || !segment.connector) return;
    Transform& trigger = CreateTrackCollider->transform();
    trigger.SetParent(&segment.connector->transform(), false);
    trigger.SetLocalPosition(glm::vec3(0.0f));
    trigger.SetLocalEulerAngles(glm::vec3(0.0f));
    trigger.SetParent(TracksParent ? &TracksParent->transform() : nullptr, true);
}

void RandomTrackGeneration::ShowHurdles(int32_t CurrentIndex, TrackInfo& track_) {
    if (track_.hurdlesPositions.empty()) return;
    // A slot with a mix of its own draws from it; otherwise, with fewer templates than the start
    // allowance, the draw stays within the list.
    const std::vector<const Prefab*>* own = track_.index >= 0 &&
                                                    static_cast<size_t>(track_.index) < tracks.size() &&
                                                    !tracks[static_cast<size_t>(track_.index)].hurdles.empty()
                                                ? &tracks[static_cast<size_t>(track_.index)].hurdles
                                                : nullptr;
    const std::vector<const Prefab*>& list = own != nullptr ? *own : HurdlesTemplate;
    const int all = static_cast<int>(list.size());
    const int choices = own == nullptr && CurrentIndex <= 0 ? std::min(kStartHurdleTemplates, all) : all;
    if (choices == 0) return;
    const Prefab* hurdle = list[static_cast<size_t>(random().Range(0, choices))];
    if (hurdle == nullptr) return;

    const int places = static_cast<int>(track_.hurdlesPositions.size());
    const auto chosen = static_cast<size_t>(random().Range(0, places));
    GameObject* place = track_.hurdlesPositions[chosen].get();
    if (place == nullptr) return;
    (void)gameObject().scene().InstantiateOnAnchor(*hurdle, place->transform());
    if (chosen < track_.hurdleTwins.size()) {
        if (GameObject* twin = track_.hurdleTwins[chosen].get())
            (void)gameObject().scene().InstantiateOnAnchor(*hurdle, twin->transform());
    }
}

void RandomTrackGeneration::turnOnTrackParent() {
    if (TracksParent) TracksParent->SetActive(true);
}

void RandomTrackGeneration::CharcterTurnBack() {
    if (FinishLineObject) FinishLineObject->SetActive(true);
}

}  // namespace hh
