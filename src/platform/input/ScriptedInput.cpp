/*
 * Delivers due timed events in frame order, then those queued for the next poll.
 */
#include "platform/input/ScriptedInput.h"

namespace hh {

void ScriptedInput::Poll(uint64_t frame, std::vector<InputEvent>& out) {
    while (!timed_.empty() && timed_.begin()->first <= frame) {
        const auto& events = timed_.begin()->second;
        out.insert(out.end(), events.begin(), events.end());
        timed_.erase(timed_.begin());
    }
    out.insert(out.end(), next_.begin(), next_.end());
    // A Tap's release moves up here, one poll behind its press.
    next_ = std::move(afterNext_);
    afterNext_.clear();
}

}  // namespace hh
