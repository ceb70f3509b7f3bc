#pragma once
// A channel carrying two texts. No channel of this type is in use.
// Payload: `value1`, `value2`.

#include <string>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithTwoStringAsset final
    : public ChannelAsset<DelegateWithTwoStringAsset, void, const std::string&, const std::string&> {
  public:
    using MyDelegate = ChannelCallback<void, const std::string&, const std::string&>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateWithTwoStringAsset::myDelegate;
};

}  // namespace hh
