#pragma once
// A returning channel answering with a character asset (none when nobody answers).

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class PlayerCredentialsAsset;

class DelegateReturnPlayerCredentialsAsset final
    : public ChannelAsset<DelegateReturnPlayerCredentialsAsset, PlayerCredentialsAsset*> {
  public:
    using MyDelegate = ChannelCallback<PlayerCredentialsAsset*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateReturnPlayerCredentialsAsset::myDelegate;
};

}  // namespace hh
