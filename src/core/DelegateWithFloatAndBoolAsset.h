#pragma once
// A channel carrying a float and a flag.
// Payload: `value`, `value2`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithFloatAndBoolAsset final
    : public ChannelAsset<DelegateWithFloatAndBoolAsset, void, float, bool> {
  public:
    using MyDelegate = ChannelCallback<void, float, bool>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateWithFloatAndBoolAsset::myDelegate;
};

}  // namespace hh
