#pragma once
// A channel carrying two integers and a text. No channel of this type is in use.
// Payload: `value1`, `value2`, `message`.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventWithTwoIntegerAndStringAsset final
    : public ChannelAsset<DelegateEventWithTwoIntegerAndStringAsset, void, int32_t, int32_t,
                          const std::string&> {
  public:
    using MyDelegate = ChannelCallback<void, int32_t, int32_t, const std::string&>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithTwoIntegerAndStringAsset::myDelegate;
};

}  // namespace hh
