#pragma once
// A small straight course on a real engine with physics, for the pickup and hurdle scenarios: a long
// flat ground along +z, the shipped content and run templates, and a runner tagged "Player" (capsule
// 1 tall, radius 0.25) that walks forward at a set speed, with the pile anchor on its back.
//
//   PickupCourse course;
//   course.Place(*course.templates().coin, {0, 0.5f, 3});
//   course.RunFor(2.0f);

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "content/ContentLoader.h"
#include "content/RunTemplates.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Tags.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "run/CharacterEventReferencesHandler.h"

namespace hh::testing {

// Walks its character controller along the object's forward axis, under gravity.
class CourseWalker : public Component {
  public:
    float speed = 4.0f;
    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        if (controller == nullptr) return;
        const float dt = Time::deltaTime();
        fallSpeed_ = controller->isGrounded() ? -1.0f : fallSpeed_ - 2.5f * 9.81f * dt;
        controller->Move(transform().forward() * speed * dt);
        controller->Move(glm::vec3(0.0f, fallSpeed_ * dt, 0.0f));
    }

  private:
    float fallSpeed_ = 0.0f;
};

class PickupCourse {
  public:
    PickupCourse() {
        PhysicsSystem::Install(engine);
        CreateSharedAssets(assets);
        std::string error;
        const bool loaded = ContentLoader::Load(HH_CONTENT_DIR, assets, error);
        EXPECT_TRUE(loaded) << error;
        CreateRunTemplates(assets);

        GameObject& ground = scene.CreateGameObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 40.0f});
        ground.AddComponent<BoxCollider>().SetSize({6.0f, 1.0f, 100.0f});

        scene.BeginBatch();
        runner = &scene.CreateGameObject("Runner");
        runner->tag = std::string(Tags::Player);
        runner->transform().SetPosition({0.0f, 0.02f, 0.0f});
        auto& controller = runner->AddComponent<CharacterController>();
        controller.SetCenter({0.0f, 0.5f, 0.0f});
        references = &runner->AddComponent<CharacterEventReferencesHandler>();
        references->playerCredentials = &character;
        walker = &runner->AddComponent<CourseWalker>();
        walker->speed = 0.0f;
        bucket = &runner->CreateChild("Bucket");
        bucket->transform().SetLocalPosition({0.0f, 0.55f, -0.3f});
        scene.EndBatch();
    }

    [[nodiscard]] RunTemplates& templates() { return assets.single<RunTemplates>(); }

    GameObject& Place(const Prefab& prefab, glm::vec3 position) {
        GameObject& object = scene.Instantiate(prefab);
        object.transform().SetPosition(position);
        return object;
    }

    void Step() { engine.StepFixed(); }
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / engine.settings.fixedDeltaTime));
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    // Steps until `done` holds, at most `seconds`; true when it held.
    template <class F>
    bool RunUntil(F&& done, float seconds = 10.0f) {
        const int frames = static_cast<int>(std::lround(seconds / engine.settings.fixedDeltaTime));
        for (int i = 0; i < frames && !done(); ++i) engine.StepFixed();
        return done();
    }

    Assets assets;  // outlives the engine: components still point into it while the scene unloads
    PlayerCredentialsAsset character;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("PickupCourse");
    GameObject* runner = nullptr;
    GameObject* bucket = nullptr;
    CharacterEventReferencesHandler* references = nullptr;
    CourseWalker* walker = nullptr;
};

}  // namespace hh::testing
