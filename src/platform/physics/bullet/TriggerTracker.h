#pragma once

// Remembers which triggers each mover (character or rigid body) overlaps and turns the difference
// between successive overlap sets into entry events. Physics queries only report overlaps; the
// events come from here, in the order the movers are refreshed.

#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/bullet/PhysicsObject.h"

namespace hh {

class TriggerTracker {
  public:
    // overlaps: the triggers the mover overlaps now. Each one it did not overlap before makes an entry.
    void Update(const PhysicsObject& mover, std::vector<const PhysicsObject*> overlaps);

    // Forgets an object that is removed or disabled, whether mover or trigger; if it comes back its
    // overlaps count as new.
    void Forget(const PhysicsObject& object);

    [[nodiscard]] std::vector<TriggerEntry> TakeEntries();
    [[nodiscard]] size_t PendingCount() const { return entries_.size(); }

  private:
    std::unordered_map<const PhysicsObject*, std::vector<const PhysicsObject*>>
        overlaps_;  // sorted by SortKey
    std::vector<TriggerEntry> entries_;
};

}  // namespace hh
