/*
 * Grows the course by chaining segments: each one is drawn for its slot, attached to the previous
 * connector, entered into the course profile and, after the first, offered a hurdle. Awake fixes
 * the random generator and the lean, then builds the first batch hidden; the generation event adds
 * later batches through the same call. The counters, the segment list and the generator carry over
 * between batches, so the order of draws decides the course: an added, dropped or moved draw
 * changes the segments and hurdles that follow for a given seed.
 */
#include "track/RandomTrackGeneration.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/Channel.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {

// An index drawn by `weights` (none negative); -1 when they add up to nothing.
int DrawWeighted(Random& random, const std::vector<float>& weights) {
    // The weights act as lengths laid end to end, and the draw picks a point along them. With
    // weights 1, 0, 3 the total is 4: a point at 0.5 gives index 0, one at 2 gives index 2, and
    // index 1 cannot come up.
    float total = 0.0f;
    for (float w : weights) total += std::max(w, 0.0f);
    if (!(total > 0.0f)) return -1;
    const float at = random.Range(0.0f, total);
    float sum = 0.0f;
    int last = -1;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (!(weights[i] > 0.0f)) continue;
        sum += weights[i];
        last = static_cast<int>(i);
        if (at < sum) return last;
    }
    return last;  // `at` can land on the total itself
}

}  // namespace

void RandomTrackGeneration::Awake() {
    // This has to come before the lean is drawn, or the day's lean would come from the shared
    // generator and differ between runs.
    if (links.dailyCourse.CourseOfTheDay()) own_.emplace(DailyCourseAsset::SeedOf(links.dailyCourse.today));
    lean = -1;
    if (!leans.empty()) {
        std::vector<float> weights;
        weights.reserve(leans.size());
        for (const CourseLean& l : leans) weights.push_back(l.weight);
        lean = DrawWeighted(random(), weights);
    }
    // The first batch wakes only once hidden, so its colliders stay out of the physics world until the
    // course is shown.
    Scene& scene = gameObject().scene();
    scene.BeginBatch();
    // Clearing also empties the lean's name and the hurdles, so it must precede both the naming
    // and the first segments, which append to the profile.
    links.courseProfile.Clear();
    if (lean >= 0) links.courseProfile.lean = leans[static_cast<size_t>(lean)].name;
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
    // Taken before the counter below moves on, so the segment remembers the slot it was drawn
    // from.
    const int32_t slot = index;
    Transform* attach = nullptr;
    if (trackList.empty()) {
        if (StartingPoint) attach = &StartingPoint->transform();
    } else if (TrackInfo* last = trackList.back().get(); last != nullptr && last->connector) {
        attach = &last->connector->transform();
    }
    const Prefab* chosen = DrawTemplate(slot, attach != nullptr ? attach->position().y : 0.0f);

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
    // The profile takes the start from the segment's final world position, so this must follow the
    // placing.
    links.courseProfile.Add(t.position().z, info->ground);

    ++count;
    // The fifth segment raises the slot value from 0 to 1 although it was drawn from slot 0. Past
    // the last slot the value stays put: with 3 slots, segments 11 and later all use slot 2.
    if (count % kSegmentsPerSlot == 0) {
        ++index;
        const auto lastSlot = static_cast<int32_t>(tracks.size()) - 1;
        if (index > lastSlot) index = lastSlot;
    }

    if (pass == 1) MoveCreationTrigger(*info);

    // The flag is still false only for the very first segment, which therefore gets no hurdle. The
    // slot value passed here is the one already advanced, so the fifth segment is no longer held
    // to the start allowance.
    if (firstTime) ShowHurdles(index, *info);
    firstTime = true;
}

// Narrows the slot's templates in two steps, first by the floor and then by the lean's weights,
// and draws from what is left. The floor takes precedence: a template that would sink too low gets
// weight 0 however strongly the lean favours it.
const Prefab* RandomTrackGeneration::DrawTemplate(int32_t slot, float attachHeight) {
    const TrackStruck& from = tracks[static_cast<size_t>(slot)];
    const std::vector<const Prefab*>& templates = from.tracks;
    assert(!templates.empty() && "every slot needs at least one segment template");
    const size_t n = templates.size();
    const std::vector<float>* leaning = nullptr;
    if (lean >= 0 && static_cast<size_t>(lean) < leans.size()) {
        const std::vector<std::vector<float>>& slots = leans[static_cast<size_t>(lean)].slots;
        // A lean whose weights do not match the slot's template count is ignored for that slot,
        // which also keeps the indexing below in range.
        if (static_cast<size_t>(slot) < slots.size() && slots[static_cast<size_t>(slot)].size() == n)
            leaning = &slots[static_cast<size_t>(slot)];
    }
    // Which templates keep the ground above the floor from here; the one sinking least when none does.
    std::vector<bool> keeps(n, true);
    bool anyKept = true;
    if (from.grounds.size() == n && std::isfinite(floorHeight)) {
        size_t least = 0;
        float highest = -std::numeric_limits<float>::infinity();
        anyKept = false;
        for (size_t i = 0; i < n; ++i) {
            // For example, attached at 2 with rises of -1.5, -1 and +3, the ground dips to -0.5;
            // with the floor at 0 that template is ruled out, even though it ends at 3.5.
            const float low = attachHeight + LowestPoint(from.grounds[i]);
            keeps[i] = low >= floorHeight - kFloorTolerance;
            anyKept = anyKept || keeps[i];
            if (low > highest) {
                highest = low;
                least = i;
            }
        }
        // This exit draws no random number.
        if (!anyKept) return templates[least];
    }
    if (leaning == nullptr && std::all_of(keeps.begin(), keeps.end(), [](bool k) { return k; }))
        return templates[static_cast<size_t>(random().Range(0, static_cast<int>(n)))];
    std::vector<float> weights(n, 1.0f);
    for (size_t i = 0; i < n; ++i) weights[i] = keeps[i] ? (leaning != nullptr ? (*leaning)[i] : 1.0f) : 0.0f;
    int drawn = DrawWeighted(random(), weights);
    // The lean gives no weight to what the floor leaves: any template the floor leaves, alike.
    if (drawn < 0) {
        // At least one template was kept, so this second draw always finds a positive weight and
        // the index below is valid.
        for (size_t i = 0; i < n; ++i) weights[i] = keeps[i] ? 1.0f : 0.0f;
        drawn = DrawWeighted(random(), weights);
    }
    return templates[static_cast<size_t>(drawn)];
}

void RandomTrackGeneration::MoveCreationTrigger(TrackInfo& segment) {
    if (!CreateTrackCollider || !segment.connector) return;
    Transform& trigger = CreateTrackCollider->transform();
    // Parenting to the connector and zeroing the local pose puts the trigger exactly on it; the
    // second change of parent keeps that world pose.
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
    // The allowance binds only the shared list: with 3 shared templates at slot value 0 the draw
    // is among 3, with 8 among the first 5. A slot's own mix is open in full from the start.
    const int choices = own == nullptr && CurrentIndex <= 0 ? std::min(kStartHurdleTemplates, all) : all;
    if (choices == 0) return;
    const Prefab* hurdle = list[static_cast<size_t>(random().Range(0, choices))];
    // An empty entry in the list leaves this segment without a hurdle, and the draw of a place is
    // then skipped too.
    if (hurdle == nullptr) return;

    const int places = static_cast<int>(track_.hurdlesPositions.size());
    const auto chosen = static_cast<size_t>(random().Range(0, places));
    GameObject* place = track_.hurdlesPositions[chosen].get();
    if (place == nullptr) return;
    RecordHurdle(gameObject().scene().InstantiateOnAnchor(*hurdle, place->transform()));
    // Twins are matched to places by index, and the list may be shorter or hold empty entries. A
    // twin gets the same template as its place, without another draw.
    if (chosen < track_.hurdleTwins.size()) {
        if (GameObject* twin = track_.hurdleTwins[chosen].get())
            RecordHurdle(gameObject().scene().InstantiateOnAnchor(*hurdle, twin->transform()));
    }
}

void RandomTrackGeneration::RecordHurdle(GameObject& placed) {
    if (hurdlePlaced) hurdlePlaced(placed);
}

void RandomTrackGeneration::turnOnTrackParent() {
    if (TracksParent) TracksParent->SetActive(true);
}

void RandomTrackGeneration::CharcterTurnBack() {
    if (FinishLineObject) FinishLineObject->SetActive(true);
}

}  // namespace hh
