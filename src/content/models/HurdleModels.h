#pragma once
// The hurdle models, built from primitive shapes. Each stands on the ground at its root's origin and
// spans the track across x. Its parts, under the root:
//   "Intact"  the whole hurdle, active;
//   "Broken"  inactive; one child per piece, each with a solid box collider and a rigid body, in
//             fling order (the first three lie on the +x side where the model allows).
// The root gets the trigger volume covering the intact model. Every model looks different in shape
// as well as colour; the low ones (at most 0.25 tall) can be jumped at the base jump speed.

#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace hh {

class GameObject;
class Rigidbody;

struct HurdleModelParts {
    Ref<GameObject> intact;
    Ref<GameObject> broken;
    std::vector<Ref<Rigidbody>> pieces;
};

class HurdleModels {
  public:
    HurdleModels() = delete;

    [[nodiscard]] static bool Has(std::string_view model);
    [[nodiscard]] static std::vector<std::string_view> Names();
    // Builds the named model under `root`; the model must exist.
    static HurdleModelParts Build(std::string_view model, GameObject& root);
};

}  // namespace hh
