/*
 * Checks what a coin does when it is picked up. Grabed removes the spin effect, pauses the mesh's
 * tweens, turns the mesh to zero rotation and plays a collect sound through the coin's audio
 * source. One test has all the parts in place; the other takes away the sounds and then the mesh.
 */
#include <gtest/gtest.h>

#include "core/SoundDataAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/TweenAnimationSystem.h"
#include "run/CoinInfo.h"

namespace hh {
namespace {

class CoinInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& root = scene.CreateGameObject("Coin");
        GameObject& meshObject = root.CreateChild("Mesh");
        // The tilt gives Grabed something to undo, so a zero rotation afterwards is its work.
        meshObject.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        coin = &root.AddComponent<CoinInfo>(CoinInfo::Links{sounds});
        coin->mesh_ = &meshObject.AddComponent<MeshRenderer>();
        coin->AS = &root.AddComponent<AudioSource>();
        // With a single clip in the list, the test knows which sound must be chosen.
        sounds.CoinsCollectSounds = {&clip};
    }
    Transform& mesh() { return coin->mesh_->transform(); }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    SoundDataAsset sounds;
    AudioClip clip{"coin", 0.3f};
    CoinInfo* coin = nullptr;
};

TEST_F(CoinInfoTest, GrabedRemovesTheIdleSpinLaysTheMeshFlatAndPlaysTheSound) {
    // The batch holds back the effect's waking until its fields are set.
    scene.BeginBatch();
    auto& spin = mesh().gameObject().AddComponent<TweenAnimationSystem>();
    spin.enableRotationAnimation = true;
    spin.LocalRotation = true;
    spin.Rotation_ = {90.0f, 180.0f, 0.0f};
    scene.EndBatch();
    // This loop never ends by itself, so a mesh that stands still after the pickup was stopped by
    // Grabed.
    Tween::LocalMove(mesh(), {0.0f, 0.1f, 0.0f}, 1.0f).SetLoops(-1, LoopType::Yoyo);  // any other motion
    for (int i = 0; i < 10; ++i) engine.StepFixed();
    ASSERT_GT(mesh().localEulerAngles().y, 1.0f) << "the spin runs before the pickup";

    coin->Grabed();
    const glm::vec3 bob = mesh().localPosition();
    for (int i = 0; i < 10; ++i) engine.StepFixed();
    EXPECT_EQ(mesh().gameObject().GetComponent<TweenAnimationSystem>(), nullptr) << "the effect is gone";
    EXPECT_NEAR(glm::length(mesh().localEulerAngles()), 0.0f, 1e-4f);
    EXPECT_EQ(mesh().localPosition(), bob) << "every tween of the mesh is paused";
    EXPECT_EQ(coin->AS->playCount(), 1u);
    EXPECT_EQ(coin->AS->clip, &clip);
}

TEST_F(CoinInfoTest, GrabedWithoutSoundsOrMeshStillWorks) {
    sounds.CoinsCollectSounds.clear();
    coin->Grabed();
    EXPECT_EQ(coin->AS->playCount(), 0u);
    EXPECT_NEAR(glm::length(mesh().localEulerAngles()), 0.0f, 1e-4f);
    // From here on mesh() must not be called, because it dereferences this pointer. The second
    // Grabed has to get by without it.
    coin->mesh_ = nullptr;
    coin->Grabed();
}

}  // namespace
}  // namespace hh
