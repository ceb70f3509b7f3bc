#include "track/TrackActivationWindow.h"

#include <algorithm>

#include "core/Tags.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackInfo.h"

namespace hh {

void TrackActivationWindow::LearnNewSegments() {
    const auto& list = generation->trackList;
    // Segments are placed once and never move, so their extent along the course is read once.
    while (spans_.size() < list.size()) {
        const TrackInfo* info = list[spans_.size()].get();
        float start = 0.0f;
        float end = 0.0f;
        if (info != nullptr) {
            start = info->transform().position().z;
            end = info->connector ? info->connector->transform().position().z : start;
        }
        if (!spans_.empty()) start = std::max(start, spans_.back().startZ);
        spans_.push_back({start, std::max(start, end)});
    }
}

void TrackActivationWindow::SetSegmentsActive(size_t from, size_t to, bool active) {
    const auto& list = generation->trackList;
    for (size_t i = from; i < to && i < list.size(); ++i) {
        if (TrackInfo* info = list[i].get()) info->gameObject().SetActive(active);
    }
}

void TrackActivationWindow::LateUpdate() {
    if (!generation) return;
    if (!target) {
        searchCooldown_ -= Time::unscaledDeltaTime();
        if (searchCooldown_ > 0.0f) return;
        searchCooldown_ = searchInterval;
        const auto players = gameObject().scene().FindGameObjectsWithTag(Tags::Player);
        if (players.empty()) return;
        target = &players.front()->transform();
    }
    const size_t known = spans_.size();
    LearnNewSegments();
    const size_t count = spans_.size();
    const float z = target->position().z;
    // First segment ending after the window's near edge; first one starting after its far edge.
    const auto byEnd = std::partition_point(spans_.begin(), spans_.end(),
                                            [&](const Span& s) { return s.endZ < z - margin; });
    const auto byStart =
        std::partition_point(byEnd, spans_.end(), [&](const Span& s) { return s.startZ <= z + margin; });
    const size_t first = static_cast<size_t>(byEnd - spans_.begin());
    const size_t last = static_cast<size_t>(byStart - spans_.begin());

    if (!windowSet_) {
        // Once, at the start: everything outside the window goes off.
        SetSegmentsActive(0, first, false);
        SetSegmentsActive(last, count, false);
        windowSet_ = true;
    } else {
        // Segments placed since the last frame are on; keep them only inside the window.
        SetSegmentsActive(known, std::max(known, std::min(first, count)), false);
        SetSegmentsActive(std::max(known, last), count, false);
        // Older ones: off where the old window held them and the new one does not, on the other way.
        SetSegmentsActive(first_, std::min(first, last_), false);
        SetSegmentsActive(std::max(last, first_), last_, false);
        SetSegmentsActive(first, std::min(last, first_), true);
        SetSegmentsActive(std::max(first, last_), std::min(last, known), true);
    }
    first_ = first;
    last_ = last;
}

}  // namespace hh
