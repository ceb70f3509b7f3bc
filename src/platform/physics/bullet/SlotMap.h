#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsHandle.h"

namespace hh {

// Table of heap-allocated entries addressed by generation-checked handles. Entries never move, so
// Bullet objects may keep raw pointers to them; freed slots are reused with a new generation.
// Iteration visits live entries in slot order, which keeps every per-entry walk deterministic.
template <class T, class Tag>
class SlotMap {
  public:
    using Handle = PhysicsHandle<Tag>;

    Handle Insert(std::unique_ptr<T> item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.item = std::move(item);
        ++count_;
        return Handle{index, slot.generation};
    }

    // Returns the entry for a live handle, null for a stale or unset one.
    [[nodiscard]] T* Find(Handle handle) const {
        if (!handle.IsSet() || handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.item.get() : nullptr;
    }

    std::unique_ptr<T> Remove(Handle handle) {
        T* found = Find(handle);
        if (!found) return nullptr;
        Slot& slot = slots_[handle.index];
        ++slot.generation;
        free_.push_back(handle.index);
        --count_;
        return std::move(slot.item);
    }

    [[nodiscard]] size_t Size() const { return count_; }

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& slot : slots_)
            if (slot.item) fn(*slot.item);
    }

  private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> item;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace hh
