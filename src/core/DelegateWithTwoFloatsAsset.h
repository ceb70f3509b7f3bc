#pragma once
// A channel carrying two floats (a value and its maximum, say).
// Payload: `value1`, `value2`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithTwoFloatsAsset final : public ChannelAsset<DelegateWithTwoFloatsAsset, void, float, float> {
  public:
    using MyDelegateWithTwoFloats = ChannelCallback<void, float, float>;

    std::vector<MyDelegateWithTwoFloats> myDelegateWithTwoFloats;

    static constexpr auto kList = &DelegateWithTwoFloatsAsset::myDelegateWithTwoFloats;
};

}  // namespace hh
