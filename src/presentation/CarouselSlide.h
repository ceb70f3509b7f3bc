#pragma once
// The menu's carousel slides: when the character on show changes, the model standing for it comes in
// from the side it was paged towards and eases onto its place, in real time. Reaching the end of the
// list (a press that changes nothing) does not move it.

#include <cstdint>
#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace hh {

class PlayersContainerAsset;

class CarouselSlide : public Component {
  public:
    // Who is shown and in which order, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        const PlayersContainerAsset& PlayersContainer;
    };
    explicit CarouselSlide(const Links& links) : links(links) {}

    const Links links;
    // Where paging to a later character brings the model in from, beside its place (parent space).
    glm::vec3 nextFrom{-1.4f, 0.0f, 0.0f};
    float duration = 0.22f;  // real seconds
    Ease ease = Ease::OutCubic;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    [[nodiscard]] int32_t ShownIndex() const;
    glm::vec3 rest_{0.0f};
    int32_t shown_ = -1;
};

}  // namespace hh
