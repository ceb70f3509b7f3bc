/*
 * Turns successive overlap sets into entry events: Update compares a mover's triggers with its
 * stored set, queues the newcomers and stores the new set, and TakeEntries hands over the queue.
 */
#include "platform/physics/bullet/TriggerTracker.h"

#include <algorithm>

namespace hh {
namespace {
bool ByKey(const PhysicsObject* a, const PhysicsObject* b) { return a->SortKey() < b->SortKey(); }
}  // namespace

void TriggerTracker::Update(const PhysicsObject& mover, std::vector<const PhysicsObject*> overlaps) {
    std::sort(overlaps.begin(), overlaps.end(), ByKey);
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());
    auto found = overlaps_.find(&mover);
    if (found == overlaps_.end()) {
        if (overlaps.empty()) return;
        found = overlaps_.emplace(&mover, std::vector<const PhysicsObject*>{}).first;
    }
    const std::vector<const PhysicsObject*>& before = found->second;
    // With {1, 2} stored and {2, 3} now, only 3 is queued; leaving 1 makes no event.
    for (const PhysicsObject* trigger : overlaps)
        if (!std::binary_search(before.begin(), before.end(), trigger, ByKey))
            entries_.push_back(TriggerEntry{trigger->user, mover.user});
    if (overlaps.empty())
        overlaps_.erase(found);
    else
        found->second = std::move(overlaps);
}

void TriggerTracker::Forget(const PhysicsObject& object) {
    // The sets hold raw pointers, so an object must be forgotten before it is freed, or ByKey
    // would read dead memory.
    overlaps_.erase(&object);
    for (auto& [mover, triggers] : overlaps_) std::erase(triggers, &object);
}

std::vector<TriggerEntry> TriggerTracker::TakeEntries() {
    std::vector<TriggerEntry> taken;
    taken.swap(entries_);
    return taken;
}

}  // namespace hh
