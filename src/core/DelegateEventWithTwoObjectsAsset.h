#pragma once
// A channel carrying two scene objects. No channel of this type is in use.
// Payload: `obj1`, `obj2`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class GameObject;

class DelegateEventWithTwoObjectsAsset final
    : public ChannelAsset<DelegateEventWithTwoObjectsAsset, void, GameObject*, GameObject*> {
  public:
    using MyDelegate = ChannelCallback<void, GameObject*, GameObject*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithTwoObjectsAsset::myDelegate;
};

}  // namespace hh
