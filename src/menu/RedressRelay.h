#pragma once
// Raises `to` whenever one of `from` is raised. The menu model's body listens on the first character's
// redress channel only; the shop asks the current character's body to redress.

#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class RedressRelay : public Component {
  public:
    std::vector<DelegateEventAsset*> from;
    DelegateEventAsset* to = nullptr;

    void OnEnable() override;
    void Forward();

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
