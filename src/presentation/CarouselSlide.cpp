/*
 * Polls the index of the character on show every LateUpdate and, when it differs from the
 * remembered one, restarts a local-position tween from a side offset. Start records the resting
 * place that each slide and OnDisable return to.
 */
#include "presentation/CarouselSlide.h"

#include <algorithm>

#include "character/PlayersContainerAsset.h"
#include "core/Channel.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace hh {

int32_t CarouselSlide::ShownIndex() const {
    // -1 covers both cases without a place in the list: nobody answers the channel, or the answer
    // is not in it.
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return -1;
    const PlayerCredentialsAsset* shown = links.GetCurrentPlayerCredentialsEvent.Ask();
    const auto& list = links.PlayersContainer.players;
    const auto found = std::find(list.begin(), list.end(), shown);
    return found != list.end() ? static_cast<int32_t>(found - list.begin()) : -1;
}

void CarouselSlide::Start() {
    rest_ = transform().localPosition();
    shown_ = ShownIndex();
}

void CarouselSlide::LateUpdate() {
    const int32_t index = ShownIndex();
    if (index == shown_) return;
    const bool later = index > shown_;
    shown_ = index;
    if (index < 0) return;
    Transform& t = transform();
    (void)Tween::Kill(t);
    // With the default nextFrom, paging from index 2 to 1 starts the model at rest x + 1.4.
    t.SetLocalPosition(rest_ + (later ? nextFrom : -nextFrom));
    Tween::LocalMove(t, rest_, duration).SetEase(ease).SetUpdate(true);
}

void CarouselSlide::OnDisable() {
    // Leaving the menu halfway through a slide: the model is back on its place for the next visit.
    Transform& t = transform();
    if (Tween::Kill(t) > 0) t.SetLocalPosition(rest_);
}

}  // namespace hh
