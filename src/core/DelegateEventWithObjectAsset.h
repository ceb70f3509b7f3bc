#pragma once
// A channel carrying one scene object (or none).
// Payload: `obj`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class GameObject;

class DelegateEventWithObjectAsset final
    : public ChannelAsset<DelegateEventWithObjectAsset, void, GameObject*> {
  public:
    using MyDelegate = ChannelCallback<void, GameObject*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithObjectAsset::myDelegate;
};

}  // namespace hh
