// The meadow around the course is solid ground: what falls beside the course lands on its surface and
// stays there, and a ray cast with the runner's ground mask finds it.

#include <gtest/gtest.h>

#include <vector>

#include "content/GameLayers.h"
#include "content/models/SandboxScenery.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Drops small boxes from three places beside the course onto the scenery that
// SandboxScenery::Build makes, steps the engine, and checks where they come to rest. A ray cast
// then looks for the same surface through the ground mask. Both checks measure against
// settings.top, so the settings given to Build must be the ones read here.
TEST(SandboxSceneryTest, WhatFallsBesideTheCourseLandsOnTheMeadow) {
    Engine engine;
    PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Meadow");
    const SandboxScenerySettings settings;
    SandboxScenery::Build(scene, settings);

    struct Case {
        const char* what;
        glm::vec3 from;
        int layer;
    };
    const Case cases[] = {
        {"a hurdle piece flung aside", {4.0f, 1.5f, 10.0f}, GameLayers::Pieces},
        {"a thrown bottle rolled off", {-3.0f, 1.0f, 20.0f}, GameLayers::Debris},
        {"a coin of a failed run, far out", {-30.0f, 2.0f, 300.0f}, GameLayers::Default},
    };
    std::vector<GameObject*> dropped;
    for (const Case& c : cases) {
        GameObject& piece = scene.CreateGameObject(c.what);
        piece.layer = c.layer;
        piece.transform().SetPosition(c.from);
        piece.AddComponent<BoxCollider>().SetSize(glm::vec3(0.2f));
        piece.AddComponent<Rigidbody>();
        dropped.push_back(&piece);
    }
    // The 240 fixed steps give the boxes time to fall and settle before their heights are read.
    for (int i = 0; i < 4 * 60; ++i) engine.StepFixed();
    for (size_t i = 0; i < dropped.size(); ++i) {
        // A box 0.2 on a side rests with its centre 0.1 above the surface. dropped and cases share
        // their order, so i names the right case.
        EXPECT_NEAR(dropped[i]->transform().position().y, settings.top + 0.1f, 0.03f) << cases[i].what;
    }

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({6.0f, 3.0f, 50.0f}, {0.0f, -1.0f, 0.0f}, hit, 10.0f, GameLayers::Ground()));
    EXPECT_NEAR(hit.point.y, settings.top, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace hh
