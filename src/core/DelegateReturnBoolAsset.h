#pragma once
// A returning channel answering a yes/no question (false when nobody answers).

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateReturnBoolAsset final : public ChannelAsset<DelegateReturnBoolAsset, bool> {
  public:
    using MyDelegate = ChannelCallback<bool>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateReturnBoolAsset::myDelegate;
};

}  // namespace hh
