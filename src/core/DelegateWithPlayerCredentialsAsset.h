#pragma once
// A channel carrying a character asset.
// Payload: `playerCredentials`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class PlayerCredentialsAsset;

class DelegateWithPlayerCredentialsAsset final
    : public ChannelAsset<DelegateWithPlayerCredentialsAsset, void, PlayerCredentialsAsset*> {
  public:
    using MyDelegate = ChannelCallback<void, PlayerCredentialsAsset*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateWithPlayerCredentialsAsset::myDelegate;
};

}  // namespace hh
