#pragma once
// A component's hold on a channel: a move-only handle that subscribes on construction and
// unsubscribes when it is reset or destroyed, so a component that keeps its handles as members
// leaves no callback behind. A handle that outlives its channel does nothing.
//
// `Subscriptions` keeps a component's handles together. Code that subscribes includes core/Channel.h.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ChannelTypes.h"

namespace hh {

class Subscription {
  public:
    Subscription() = default;
    template <class Signature, class Callback>
    Subscription(Channel<Signature>& channel, const Callback& callback) : channel_(channel.Life()) {
        channel.Subscribe(callback);
        unsubscribe_ = [&channel, callback] { channel.Unsubscribe(callback); };
    }
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : channel_(std::move(other.channel_)), unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            channel_ = std::move(other.channel_);
            unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Unsubscribes now; later resets do nothing.
    void Reset() {
        if (unsubscribe_ && !channel_.expired()) unsubscribe_();
        unsubscribe_ = nullptr;
        channel_.reset();
    }
    [[nodiscard]] bool active() const { return unsubscribe_ != nullptr && !channel_.expired(); }

  private:
    std::weak_ptr<const void> channel_;
    std::function<void()> unsubscribe_;
};

// The subscriptions a component holds, dropped together when cleared or destroyed.
class Subscriptions {
  public:
    // Subscribes `target`'s `method` to `channel`; an unassigned channel adds nothing.
    // The method is matched against the channel's signature, so an overloaded name picks the right one.
    template <class R, class... Args, class T>
    void Add(Channel<R(Args...)>* channel, T* target, std::type_identity_t<R (T::*)(Args...)> method) {
        if (channel != nullptr)
            list_.emplace_back(*channel, typename Channel<R(Args...)>::Callback(target, method));
    }
    template <class R, class... Args, class T>
    void Add(Channel<R(Args...)>* channel, T* target, std::type_identity_t<R (T::*)(Args...) const> method) {
        if (channel != nullptr)
            list_.emplace_back(*channel, typename Channel<R(Args...)>::Callback(target, method));
    }
    void Clear() { list_.clear(); }

    // True on the first call only, for components that subscribe once for their whole life: enabling
    // them again must not double every handler.
    [[nodiscard]] bool FirstTime() { return !std::exchange(begun_, true); }

  private:
    std::vector<Subscription> list_;
    bool begun_ = false;
};

}  // namespace hh
