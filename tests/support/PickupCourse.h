#pragma once
// The test course with the run templates: a long flat stretch, a hurdle kind for every hurdle model
// (damages 2, 3, 4 ... stamina and 0.1, 0.15, 0.2 ... speed, in model order) and the runner cloned
// from its real template, standing at the start.
//
//   testing::PickupCourse course;
//   course.Place(*course.templates().coin, {0, 0.5f, 3});
//   course.StartRun();
//   course.Seconds(2.0f);

#include <fmt/format.h>

#include <string_view>

#include "character/UniqueIdentityAsset.h"
#include "content/data/HurdleKinds.h"
#include "content/models/HurdleModels.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "run/HurdleCredentialsAsset.h"
#include "support/TestCourse.h"

namespace hh::testing {

class PickupCourse : public TestCourse {
  public:
    PickupCourse() {
        auto& kinds = assets.single<HurdleKinds>().kinds;
        int id = 1;
        for (std::string_view model : HurdleModels::Names()) {
            const std::string name = fmt::format("Hurdle{}", id);
            auto& credentials = assets.get<HurdleCredentialsAsset>(name);
            auto& identity = assets.get<UniqueIdentityAsset>(name + ".Id");
            identity.Id = id;
            credentials.Id = &identity;
            credentials.staminaDamage = 1.0f + static_cast<float>(id);
            credentials.speedDamage = 0.05f + 0.05f * static_cast<float>(id);
            kinds.push_back({&credentials, std::string(model)});
            ++id;
        }
        CreateRunTemplates(assets);
        AddFlat(120.0f);
        SpawnRunner({0.0f, 0.0f, 0.0f});
        Frames(1);  // the runner's components start (the stamina one derives the run values)
    }

    [[nodiscard]] RunTemplates& templates() { return assets.single<RunTemplates>(); }
    [[nodiscard]] GameObject& bucket() {
        return runner.root->transform().Find(RunnerParts::Bucket)->gameObject();
    }

    // A clone of `prefab` with its root at `position`.
    GameObject& Place(const Prefab& prefab, glm::vec3 position) {
        GameObject& object = scene.Instantiate(prefab);
        object.transform().SetPosition(position);
        return object;
    }
};

}  // namespace hh::testing
