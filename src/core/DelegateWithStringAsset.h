#pragma once
// A channel carrying one text.
// Payload: `message`.

#include <string>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithStringAsset final : public ChannelAsset<DelegateWithStringAsset, void, const std::string&> {
  public:
    using MyDelegateWithTime = ChannelCallback<void, const std::string&>;

    std::vector<MyDelegateWithTime> myDelegate;

    static constexpr auto kList = &DelegateWithStringAsset::myDelegate;
};

}  // namespace hh
