/*
 * Subscribes one handler to each listed channel at the first enabling; channels added to `from`
 * later are not heard.
 */
#include "menu/RedressRelay.h"

#include "core/Channel.h"

namespace hh {

void RedressRelay::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    for (DelegateEventAsset* channel : from) subscriptions_.Add(channel, this, &RedressRelay::Forward);
}

void RedressRelay::Forward() { RaiseIfAssigned(&links.to); }

}  // namespace hh
