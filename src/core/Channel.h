#pragma once
// One event channel: a multicast callback list with subscribe, unsubscribe, raise and ask, typed by
// the signature of its callbacks (`Channel<void(float, float)>`, `Channel<bool()>`). The game's named
// channel types are aliases of it (core/ChannelTypes.h).
//
// Rules it keeps:
// - Subscribe appends, duplicates included; Unsubscribe removes the last equal callback.
// - Raise and Ask walk a copy of the list taken when they begin, so handlers that subscribe or
//   unsubscribe take effect from the next raise on.
// - A callback whose target component is gone never runs: it is skipped, and dropped from the list.
// - Ask answers with the result of the last callback that ran, or R{} when none did.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ChannelCallback.h"
#include "core/ChannelTypes.h"

namespace hh {

template <class R, class... Args>
class Channel<R(Args...)> {
  public:
    using Callback = ChannelCallback<R, Args...>;

    Channel() = default;
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    void Subscribe(const Callback& callback) {
        DropDead();
        list().push_back(callback);
    }
    template <class T, class M>
    void Subscribe(T* target, R (M::*method)(Args...)) {
        Subscribe(Callback(target, method));
    }
    template <class T, class M>
    void Subscribe(T* target, R (M::*method)(Args...) const) {
        Subscribe(Callback(target, method));
    }

    void Unsubscribe(const Callback& callback) {
        DropDead();
        auto& l = list();
        auto it = std::find(l.rbegin(), l.rend(), callback);
        if (it != l.rend()) l.erase(std::next(it).base());
    }
    template <class T, class M>
    void Unsubscribe(T* target, R (M::*method)(Args...)) {
        Unsubscribe(Callback(target, method));
    }
    template <class T, class M>
    void Unsubscribe(T* target, R (M::*method)(Args...) const) {
        Unsubscribe(Callback(target, method));
    }

    // Calls every live callback in list order with the payload.
    void Raise(Args... args) requires std::is_void_v<R> {
        DropDead();
        Snapshot snapshot(*this);
        for (const Callback& c : snapshot.items()) {
            // An earlier handler may have ended this target's life.
            if (c.alive()) c.Invoke(args...);
        }
    }

    // Runs every live callback in list order; the answer is the last one's.
    [[nodiscard]] R Ask(Args... args) requires(!std::is_void_v<R>) {
        DropDead();
        Snapshot snapshot(*this);
        R answer{};
        for (const Callback& c : snapshot.items()) {
            if (c.alive()) answer = c.Invoke(args...);
        }
        return answer;
    }

    // Live callbacks in the list; a raiser skips its raise when there are none.
    [[nodiscard]] std::size_t SubscriberCount() const {
        const auto& l = list();
        return static_cast<std::size_t>(
            std::count_if(l.begin(), l.end(), [](const Callback& c) { return c.alive(); }));
    }
    // Expires with the channel, so a subscription handle that outlives it does nothing.
    [[nodiscard]] std::weak_ptr<const void> Life() const { return life_; }

    // Entries in the list, dead ones included until the next subscribe, unsubscribe or raise drops them.
    [[nodiscard]] std::size_t ListSize() const { return list_.size(); }
    [[nodiscard]] bool HasSubscribers() const {
        const auto& l = list();
        return std::any_of(l.begin(), l.end(), [](const Callback& c) { return c.alive(); });
    }

  private:
    // The list as it stood when a raise began. The outermost raise reuses one buffer, so raising every
    // frame does not allocate; a raise nested inside a handler of the same channel takes its own copy.
    class Snapshot {
      public:
        explicit Snapshot(Channel& channel) : channel_(channel), outer_(channel.raiseDepth_++ == 0) {
            std::vector<Callback>& buffer = outer_ ? channel.scratch_ : own_;
            buffer.assign(channel.list().begin(), channel.list().end());
        }
        ~Snapshot() {
            --channel_.raiseDepth_;
            if (outer_) channel_.scratch_.clear();  // keep capacity, drop the target handles
        }
        Snapshot(const Snapshot&) = delete;
        Snapshot& operator=(const Snapshot&) = delete;
        [[nodiscard]] const std::vector<Callback>& items() const { return outer_ ? channel_.scratch_ : own_; }

      private:
        Channel& channel_;
        bool outer_;
        std::vector<Callback> own_;
    };

    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
    std::vector<Callback> list_;
    std::vector<Callback> scratch_;
    int raiseDepth_ = 0;

    std::vector<Callback>& list() { return list_; }
    const std::vector<Callback>& list() const { return list_; }
    void DropDead() {
        std::erase_if(list(), [](const Callback& c) { return !c.alive(); });
    }
};

// Raises `channel` when it is assigned; an unassigned or empty channel does nothing.
template <class C, class... A>
void RaiseIfAssigned(C* channel, A&&... args) {
    if (channel != nullptr) channel->Raise(std::forward<A>(args)...);
}

// Asks `channel`: the empty answer (false, 0, no object) when it is unassigned or nobody answers.
template <class C>
[[nodiscard]] auto AskIfAssigned(C* channel) {
    using Answer = decltype(channel->Ask());
    return channel != nullptr ? channel->Ask() : Answer{};
}

}  // namespace hh
