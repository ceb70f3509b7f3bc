#include "menu/RedressRelay.h"

#include "core/DelegateEventAsset.h"

namespace hh {

void RedressRelay::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    for (DelegateEventAsset* channel : from) channel->Subscribe(this, &RedressRelay::Forward);
}

void RedressRelay::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    for (DelegateEventAsset* channel : from) channel->Unsubscribe(this, &RedressRelay::Forward);
}

void RedressRelay::Forward() {
    if (to != nullptr && to->HasSubscribers()) to->Raise();
}

}  // namespace hh
