#pragma once
// Test listeners for event channels. A channel calls methods of components, so a probe is a small
// component that records every call it gets:
//
//   std::vector<std::string> log;
//   auto& jump = ListenTo(scene, jumpChannel, "Jump", &log);  // log gets "Jump(1)", "Jump(0)" ...
//   auto& count = AnswerTo(scene, countChannel, 3);            // the channel answers 3 when asked
//
// Probes live on their own objects in the given scene; they unsubscribe when destroyed.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/ChannelCallback.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh::testing {

template <class Channel, class R, class... Args>
class ChannelProbeBase : public Component {
  public:
    Channel* channel = nullptr;
    std::string name;
    std::vector<std::string>* log = nullptr;  // shared, to see the order across channels
    std::vector<std::tuple<std::decay_t<Args>...>> calls;

    void Record(const Args&... args) {
        calls.emplace_back(args...);
        if (log == nullptr) return;
        if constexpr (sizeof...(Args) == 0) {
            log->push_back(name);
        } else {
            log->push_back(fmt::format("{}({})", name, fmt::join(std::make_tuple(args...), ",")));
        }
    }
    [[nodiscard]] size_t count() const { return calls.size(); }
};

// Records raises of a channel without an answer.
template <class Channel, class... Args>
class ChannelProbe final : public ChannelProbeBase<Channel, void, Args...> {
  public:
    void On(Args... args) { this->Record(args...); }
    void OnDestroy() override {
        if (this->channel != nullptr) this->channel->Unsubscribe(this, &ChannelProbe::On);
    }
};

// Answers a returning channel with `answer`, recording each ask.
template <class Channel, class R>
class AnswerProbe final : public ChannelProbeBase<Channel, R> {
  public:
    R answer{};
    R On() {
        this->Record();
        return answer;
    }
    void OnDestroy() override {
        if (this->channel != nullptr) this->channel->Unsubscribe(this, &AnswerProbe::On);
    }
};

namespace detail {
template <class Channel, class Callback>
struct ProbeFor;
template <class Channel, class... Args>
struct ProbeFor<Channel, ChannelCallback<void, Args...>> {
    using type = ChannelProbe<Channel, Args...>;
};
template <class Channel, class R>
requires(!std::is_void_v<R>) struct ProbeFor<Channel, ChannelCallback<R>> {
    using type = AnswerProbe<Channel, R>;
};
}  // namespace detail

template <class Channel>
using ProbeOf = typename detail::ProbeFor<Channel, typename Channel::Callback>::type;

template <class Channel>
ProbeOf<Channel>& ListenTo(Scene& scene, Channel& channel, std::string name = "",
                           std::vector<std::string>* log = nullptr) {
    auto& probe = scene.CreateGameObject("Probe " + name).template AddComponent<ProbeOf<Channel>>();
    probe.channel = &channel;
    probe.name = std::move(name);
    probe.log = log;
    channel.Subscribe(&probe, &ProbeOf<Channel>::On);
    return probe;
}

template <class Channel, class R>
ProbeOf<Channel>& AnswerTo(Scene& scene, Channel& channel, R answer, std::string name = "",
                           std::vector<std::string>* log = nullptr) {
    auto& probe = ListenTo(scene, channel, std::move(name), log);
    probe.answer = answer;
    return probe;
}

}  // namespace hh::testing
