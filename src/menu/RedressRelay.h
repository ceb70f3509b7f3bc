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
    // Where every redress goes, given when it is added.
    struct Links {
        DelegateEventAsset& to;
    };
    explicit RedressRelay(const Links& links) : links(links) {}

    const Links links;
    std::vector<DelegateEventAsset*> from;

    void OnEnable() override;
    void Forward();

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
