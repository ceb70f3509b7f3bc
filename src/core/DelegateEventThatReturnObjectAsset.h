#pragma once
// A returning channel answering with a scene object (none when nobody answers).

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class GameObject;

class DelegateEventThatReturnObjectAsset final
    : public ChannelAsset<DelegateEventThatReturnObjectAsset, GameObject*> {
  public:
    using MyDelegate = ChannelCallback<GameObject*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventThatReturnObjectAsset::myDelegate;
};

}  // namespace hh
