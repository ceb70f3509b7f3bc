/*
 * Keeps button listeners in order and calls them, dropping dead ones both when a listener is added
 * and when the event fires.
 */
#include "platform/ui/ButtonEvent.h"

#include <algorithm>

namespace hh {

void ButtonEvent::AddListener(Action action) {
    if (!action) return;
    Listener listener;
    listener.action = std::move(action);
    Add(std::move(listener));
}

void ButtonEvent::Add(Listener listener) {
    // Pruning here too keeps an event that is seldom invoked from piling up dead listeners.
    std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    listeners_.push_back(std::move(listener));
}

std::size_t ButtonEvent::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.alive(); }));
}

void ButtonEvent::Invoke() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.alive(); });
    // Listeners may add listeners to this event: walk a copy.
    const std::vector<Listener> snapshot = listeners_;
    // Clearing the list from a listener does not stop this pass; targets are resolved at their
    // turn, so one destroyed earlier is skipped.
    for (const Listener& l : snapshot) {
        if (l.action) {
            l.action();
        } else if (Object* target = l.target.get()) {
            Object* argument = l.argument.get();
            // An earlier listener may have ended the argument's life.
            if (l.hasArgument && argument == nullptr) continue;
            l.call(*target, argument);
        }
    }
}

}  // namespace hh
