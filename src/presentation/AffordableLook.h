#pragma once
// Shows before any press whether the wallet covers a price: while it does not, a shade dims the button
// (or box) under its texts and the price turns red; while it does, or when there is nothing to buy
// (`price` empty: owned), the shade is off and the price keeps its own colour. Read every frame, so
// that it follows the wallet as it counts up or down.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class Text;

class AffordableLook : public Component {
  public:
    // The wallet it judges, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
    };
    explicit AffordableLook(const Links& links) : links(links) {}

    const Links links;
    std::function<std::string()> price;  // what a press would pay now; empty when it buys nothing
    Ref<GameObject> shade;               // drawn over the face, under its texts
    Ref<Text> priceText;
    glm::vec4 priceColour{1.0f};
    glm::vec4 shortColour{1.0f, 0.45f, 0.42f, 1.0f};

    [[nodiscard]] bool affordable() const { return affordable_; }

    void Start() override { LateUpdate(); }
    void LateUpdate() override;

  private:
    bool affordable_ = true;
};

}  // namespace hh
