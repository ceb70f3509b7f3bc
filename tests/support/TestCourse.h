#pragma once
// A small course and a runner on a real engine with physics, for scenario tests of the run.
//
//   testing::TestCourse course;
//   course.AddFlat(20.0f);
//   course.AddRamp(20.0f, 6.0f);  // rising 20 degrees over 6 units of slope
//   Runner& runner = course.SpawnRunner({0.0f, 0.0f, 1.0f});
//   course.StartRun();
//   course.Seconds(2.0f);
//
// The course is a line of slabs along +z at x = 0, each starting where the last one ended, their top
// surfaces joined without steps. The shared assets and the character live in the course's own
// registry; the runner is cloned from the character's real template.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "core/Tags.h"
#include "platform/app/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/CharacterMovement.h"
#include "run/CharacterSlopeHandler.h"
#include "run/CharacterStamina.h"

namespace hh::testing {

// The runner clone and its parts.
struct Runner {
    GameObject* root = nullptr;
    CharacterController* controller = nullptr;
    CharacterMovement* movement = nullptr;
    CharacterSlopeHandler* slope = nullptr;
    CharacterStamina* stamina = nullptr;
    GameObject* model = nullptr;
    GameObject* cameraRig = nullptr;

    [[nodiscard]] glm::vec3 position() const { return root->transform().position(); }
};

class TestCourse {
  public:
    static constexpr float kWidth = 3.0f;
    static constexpr float kThickness = 0.5f;
    static constexpr float kFrameTime = 1.0f / 60.0f;

    TestCourse() {
        CreateSharedAssets(assets);
        character = &assets.get<PlayerCredentialsAsset>("Character1");
        assets.single<PlayersContainerAsset>().players = {character};
        CreateRunnerTemplates(assets);
    }
    TestCourse(const TestCourse&) = delete;
    TestCourse& operator=(const TestCourse&) = delete;

    // A slab of `length` units of surface, rising `degrees` (negative: falling), from the current end.
    GameObject& AddSlab(float degrees, float length, const std::string& tag = "Untagged") {
        const float a = glm::radians(degrees);
        const glm::vec3 along{0.0f, std::sin(a), std::cos(a)};
        const glm::vec3 normal{0.0f, std::cos(a), -std::sin(a)};
        GameObject& slab = scene.CreateGameObject(tag == "Untagged" ? "Slab" : tag);
        slab.tag = tag;
        slab.layer = GameLayers::Default;
        slab.transform().SetPosition(end_ + along * (length * 0.5f) - normal * (kThickness * 0.5f));
        slab.transform().SetEulerAngles({-degrees, 0.0f, 0.0f});
        slab.AddComponent<BoxCollider>().SetSize({kWidth, kThickness, length});
        end_ += along * length;
        slabs.push_back(&slab);
        return slab;
    }
    GameObject& AddFlat(float length) { return AddSlab(0.0f, length); }
    GameObject& AddRamp(float degrees, float length) { return AddSlab(degrees, length); }
    GameObject& AddMud(float length) { return AddSlab(0.0f, length, std::string(Tags::Mud)); }

    // Where the next slab starts: the end of the last one's top surface on the centre line.
    [[nodiscard]] glm::vec3 end() const { return end_; }
    // Moves the start of the course (before any slab is added).
    void StartAt(glm::vec3 start) { end_ = start; }

    // A clone of the character's runner template standing with its feet at `feet`.
    Runner& SpawnRunner(glm::vec3 feet) {
        GameObject& root = scene.Instantiate(*character->template_);
        root.transform().SetPosition(feet);
        runner.root = &root;
        runner.controller = root.GetComponent<CharacterController>();
        runner.movement = root.GetComponent<CharacterMovement>();
        runner.slope = root.GetComponent<CharacterSlopeHandler>();
        runner.stamina = root.GetComponent<CharacterStamina>();
        runner.model = &root.transform().Find(RunnerParts::Model)->gameObject();
        runner.cameraRig = &root.transform().Find(RunnerParts::CameraRig)->gameObject();
        return runner;
    }

    void StartRun() { assets.single<GameStatesAsset>().SetGamePlayState(); }
    [[nodiscard]] GameStatesAsset& gameState() { return assets.single<GameStatesAsset>(); }
    [[nodiscard]] PlayerCredentialsClass& live() { return character->playerCredentials; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrameTime))); }
    // Steps until `done` holds or `maxSeconds` pass; returns the frames stepped, or -1 on time-out.
    template <class Done>
    int FramesUntil(Done done, float maxSeconds = 30.0f) {
        const int limit = static_cast<int>(std::lround(maxSeconds / kFrameTime));
        for (int i = 1; i <= limit; ++i) {
            engine.StepFixed();
            if (done()) return i;
        }
        return -1;
    }

    // Declared first: the engine's scenes unload while the assets they refer to still exist.
    Assets assets;
    PlayerCredentialsAsset* character = nullptr;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("TestCourse");
    std::vector<GameObject*> slabs;
    Runner runner;

  private:
    glm::vec3 end_{0.0f, 0.0f, -2.0f};
};

}  // namespace hh::testing
