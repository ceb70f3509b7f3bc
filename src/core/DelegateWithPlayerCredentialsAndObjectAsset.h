#pragma once
// A channel carrying a character asset and a scene object.
// Payload: `p`, `ob`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class GameObject;
class PlayerCredentialsAsset;

class DelegateWithPlayerCredentialsAndObjectAsset final
    : public ChannelAsset<DelegateWithPlayerCredentialsAndObjectAsset, void, PlayerCredentialsAsset*,
                          GameObject*> {
  public:
    using MyDelegate = ChannelCallback<void, PlayerCredentialsAsset*, GameObject*>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateWithPlayerCredentialsAndObjectAsset::myDelegate;
};

}  // namespace hh
