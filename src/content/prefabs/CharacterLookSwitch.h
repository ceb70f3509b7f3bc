#pragma once
// Dresses one jointed body in a character look and, for the menu's model, which stands for every
// character in turn, changes it to the look of the character on show. Each look's extra parts are
// built once, hidden while another look is worn; the bones' own visible parts are reshaped in place.

#include <array>
#include <functional>
#include <vector>

#include "content/models/CharacterLooks.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class CharacterBody;
class PlayerCredentialsAsset;

class CharacterLookSwitch : public Component {
  public:
    // A bone's visible part and its plain shape, which looks scale.
    struct BonePart {
        Ref<MeshRenderer> mesh;
        PrimitiveShape shape = PrimitiveShape::Box;
        glm::vec3 size{1.0f};
        glm::vec3 offset{0.0f};
    };
    struct Worn {
        const CharacterLook* look = nullptr;
        std::vector<Ref<GameObject>> parts;
    };

    std::array<BonePart, kHumanBoneCount> bones;
    std::vector<Worn> looks;
    Ref<CharacterBody> body;  // whose character decides the look
    std::function<const CharacterLook*(const PlayerCredentialsAsset*)> lookOf;

    // Reshapes the bones for `look` and shows its parts only.
    void Show(const CharacterLook* look);
    [[nodiscard]] const CharacterLook* shown() const { return shown_; }

    void Start() override;
    void LateUpdate() override;

    // The visible part of a plain bone in `look`.
    static void Reshape(const BonePart& plain, const LookBone& look);

  private:
    void Follow();
    const CharacterLook* shown_ = nullptr;
};

}  // namespace hh
