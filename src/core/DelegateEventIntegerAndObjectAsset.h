#pragma once
// A channel carrying an integer and a scene object.
// Payload: `integer`, `obj`.

#include <cstdint>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class GameObject;

class DelegateEventIntegerAndObjectAsset final
    : public ChannelAsset<DelegateEventIntegerAndObjectAsset, void, int32_t, GameObject*> {
  public:
    using MyDelegate = ChannelCallback<void, int32_t, GameObject*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventIntegerAndObjectAsset::myDelegate;
};

}  // namespace hh
