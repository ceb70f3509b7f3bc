#pragma once
// A channel carrying a 3-vector. No channel of this type is in use.
// Payload: `vec`.

#include <glm/glm.hpp>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventWithVector3Asset final
    : public ChannelAsset<DelegateEventWithVector3Asset, void, glm::vec3> {
  public:
    using MyDelegate = ChannelCallback<void, glm::vec3>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithVector3Asset::myDelegate;
};

}  // namespace hh
