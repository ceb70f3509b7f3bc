// The coin, hurdle and bottle templates as built from the shipped content, and belt slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "content/data/HurdleKinds.h"
#include "content/loader/ContentLoader.h"
#include "content/models/AccessoryModels.h"
#include "content/prefabs/RunTemplates.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "presentation/TweenAnimationSystem.h"
#include "run/BeltInfo.h"
#include "run/BottleInfo.h"
#include "run/CoinInfo.h"
#include "run/HurdleInfo.h"

namespace hh {
namespace {

// Builds the coin, hurdle and bottle templates from the shipped content folder and checks live
// clones of them. SetUp works in a fixed order: the shared assets are created, the content is
// loaded into the same registry, and the templates are made last from what it then holds. A failed
// load ends SetUp before any template is made, and the test body is skipped. The tests then
// instantiate a template in an empty scene and compare the clone's links with the registry by
// address, so an equal copy would not pass. Belt slots are tested on a hand-made object tree
// instead.
class RunTemplatesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateSharedAssets(assets);
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, assets, error)) << error;
        CreateRunTemplates(assets);
    }
    RunTemplates& templates() { return assets.single<RunTemplates>(); }

    // Declaration order matters here: the physics system is installed into the engine and the
    // scene is created by it, so the engine must come first. Destruction runs backwards, so the
    // engine goes before the registry whose assets the clones refer to.
    Assets assets;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("T");
};

TEST_F(RunTemplatesTest, CoinIsASmallGoldDiscWithATriggerAndItsPickupParts) {
    ASSERT_NE(templates().coin, nullptr);
    GameObject& coin = scene.Instantiate(*templates().coin);
    EXPECT_EQ(coin.tag, "Coin");
    auto* box = coin.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // A trigger reports the touch without pushing back, so a coin does not block whoever runs into
    // it.
    EXPECT_TRUE(box->isTrigger());
    auto* info = coin.GetComponent<CoinInfo>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->mesh_);
    EXPECT_EQ(info->mesh_->shape, PrimitiveShape::Cylinder);
    EXPECT_NEAR(info->mesh_->size.x, 0.3f, 0.05f) << "about 0.3 wide";
    EXPECT_LT(info->mesh_->size.y, 0.069f) << "thinner than the pile's step";
    // An unrotated cylinder lies flat, so zero angles here would mean a coin lying on its face.
    EXPECT_NE(info->mesh_->transform().localEulerAngles(), glm::vec3(0.0f))
        << "stands on its edge on the course";
    EXPECT_EQ(&info->links.soundData, &assets.single<SoundDataAsset>());
    EXPECT_TRUE(info->AS);
}

TEST_F(RunTemplatesTest, CoinSpinsOnItsEdgeOnTheCourseUntilPickedUp) {
    GameObject& coin = scene.Instantiate(*templates().coin);
    auto* info = coin.GetComponent<CoinInfo>();
    Transform& mesh = info->mesh_->transform();
    ASSERT_NE(mesh.gameObject().GetComponent<TweenAnimationSystem>(), nullptr);
    // The disc's face points along its local up axis: horizontal while it stands on its edge.
    auto heading = [&] {
        const glm::vec3 face = mesh.localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(face.y, 0.0f, 1e-4f) << "on its edge";
        return glm::degrees(std::atan2(face.x, face.z));
    };
    // The first reading only seeds the comparison; the steps between later readings are what get
    // added up.
    const float start = heading();
    float turned = 0.0f;
    float last = start;
    for (int i = 0; i < 120; ++i) {
        engine.StepFixed();
        const float now = heading();
        // The heading jumps from 180 to -180 degrees once a turn, and the remainder brings the
        // difference back to the short way round: from 179 to -178 the plain difference is -357,
        // which becomes 3. This holds as long as a single step stays under half a turn.
        const float step = std::remainder(now - last, 360.0f);
        EXPECT_GT(step, 0.5f) << "keeps turning the same way, frame " << i;
        turned += step;
        last = now;
    }
    // Over 120 steps this needs an average of more than 3 degrees a step, well above the 0.5 asked
    // of each one.
    EXPECT_GT(turned, 360.0f) << "more than a whole turn in 2 s";

    info->Grabed();
    // The spin component and the tilt are checked only after these steps, so the change to a flat
    // coin has time to finish. The heading helper is not used from here on, because it expects a
    // disc on its edge.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_EQ(mesh.gameObject().GetComponent<TweenAnimationSystem>(), nullptr);
    EXPECT_NEAR(glm::length(mesh.localEulerAngles()), 0.0f, 1e-4f) << "lies flat in the pile";
}

// What a hurdle looks like: its colours, and its shapes with their sizes.
using Look =
    std::tuple<std::set<std::tuple<float, float, float>>, std::multiset<std::tuple<int, int, int, int>>>;
// Reduces a model to values that can be compared. Repeated colours collapse into one entry, while
// repeated shapes are kept, so two equal boxes differ from one. Sizes are rounded to hundredths of
// a unit, so 0.301 and 0.304 both count as 30 and tiny differences do not make a new look.
Look LookOf(const GameObject& model) {
    Look look;
    for (const MeshRenderer* mesh : model.GetComponentsInChildren<MeshRenderer>(true)) {
        std::get<0>(look).insert({mesh->color.x, mesh->color.y, mesh->color.z});
        const glm::ivec3 cm = glm::ivec3(glm::round(mesh->size * 100.0f));
        std::get<1>(look).insert({static_cast<int>(mesh->shape), cm.x, cm.y, cm.z});
    }
    return look;
}

TEST_F(RunTemplatesTest, EveryHurdleKindHasItsOwnLookHeightDamageAndPieces) {
    const std::vector<HurdleKind>& kinds = assets.single<HurdleKinds>().kinds;
    // The loop indexes both lists with the same k, so the lengths must match before it starts.
    ASSERT_EQ(templates().hurdles.size(), kinds.size());
    std::vector<Look> looks;
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k].model);
        GameObject& root = scene.Instantiate(*templates().hurdles[k]);
        auto* hurdle = root.GetComponent<HurdleInfo>();
        ASSERT_NE(hurdle, nullptr);
        EXPECT_EQ(hurdle->hurdleCredentialsAsset, kinds[k].credentials);
        EXPECT_EQ(&hurdle->links.IsSpeedBoastModeEvent, &GameChannels::Of(assets).IsSpeedBoastModeEvent);
        EXPECT_EQ(&hurdle->links.soundData, &assets.single<SoundDataAsset>());
        EXPECT_TRUE(hurdle->AS);
        EXPECT_FALSE(hurdle->done);

        auto* volume = root.GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        const float height = volume->size().y;
        EXPECT_GE(height, 0.2f);
        EXPECT_LE(height, 0.5f);
        // This goes by position in the loaded list, so reordering the kinds in the content changes
        // which ones must be low.
        if (k < 5) {
            EXPECT_LE(height, 0.25f) << "the first five can be cleared at the base jump";
        }
        // With the centre at half the height the box starts at the root's own level: a height of
        // 0.25 needs a centre at 0.125 and spans 0 to 0.25.
        EXPECT_NEAR(volume->center().y, height / 2.0f, 1e-5f) << "standing on the ground";

        ASSERT_TRUE(hurdle->OrignalMeshes);
        ASSERT_TRUE(hurdle->BrokenMeshes);
        EXPECT_TRUE(hurdle->OrignalMeshes->activeSelf());
        EXPECT_FALSE(hurdle->BrokenMeshes->activeSelf());
        EXPECT_GE(hurdle->OrignalMeshes->GetComponentsInChildren<MeshRenderer>().size(), 2u);
        ASSERT_GE(hurdle->rigs.size(), 4u);
        for (const Ref<Rigidbody>& piece : hurdle->rigs) {
            ASSERT_TRUE(piece);
            // Pieces under the broken model stay hidden with it until it is activated.
            EXPECT_TRUE(piece->transform().IsChildOf(hurdle->BrokenMeshes->transform()));
            auto* box = piece->gameObject().GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Unlike the hurdle's own volume, the pieces are solid, so they can come to rest on
            // things.
            EXPECT_FALSE(box->isTrigger());
            EXPECT_NE(piece->gameObject().GetComponent<MeshRenderer>(), nullptr);
        }
        // Only the intact model is compared. A failed ASSERT leaves the test, so the looks stay in
        // step with the kinds.
        looks.push_back(LookOf(*hurdle->OrignalMeshes));
    }
    for (size_t a = 0; a < looks.size(); ++a) {
        for (size_t b = a + 1; b < looks.size(); ++b) {
            // Whole sets are compared, so two kinds may share a colour as long as their sets are
            // not identical.
            EXPECT_NE(std::get<0>(looks[a]), std::get<0>(looks[b]))
                << kinds[a].model << " and " << kinds[b].model;
            EXPECT_NE(std::get<1>(looks[a]), std::get<1>(looks[b]))
                << kinds[a].model << " and " << kinds[b].model;
        }
    }
}

TEST_F(RunTemplatesTest, BottlesOfTheTwoKindsDifferInKindShapeAndColour) {
    ASSERT_NE(templates().staminaBottle, nullptr);
    ASSERT_NE(templates().boastBottle, nullptr);
    GameObject& stamina = scene.Instantiate(*templates().staminaBottle);
    GameObject& boast = scene.Instantiate(*templates().boastBottle);
    auto* s = stamina.GetComponent<BottleInfo>();
    auto* b = boast.GetComponent<BottleInfo>();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(s->links.Type.Id, 1);
    // The boost bottle is only required to have some other id than the stamina bottle's 1.
    EXPECT_NE(b->links.Type.Id, 1);
    for (const BottleInfo* bottle : {s, b}) {
        EXPECT_EQ(&bottle->links.ActivateSpeedBoastEvent, &GameChannels::Of(assets).ActivateSpeedBoastEvent);
        EXPECT_EQ(&bottle->links.soundData, &assets.single<SoundDataAsset>());
        EXPECT_TRUE(bottle->AS) << "its own audio emitter";
        EXPECT_FALSE(bottle->allowtrigger);
        EXPECT_EQ(bottle->gameObject().GetComponent<BoxCollider>(), nullptr) << "no collider until thrown";
    }
    const Look staminaLook = LookOf(stamina);
    const Look boastLook = LookOf(boast);
    EXPECT_NE(std::get<0>(staminaLook), std::get<0>(boastLook));
    EXPECT_NE(std::get<1>(staminaLook), std::get<1>(boastLook));
}

TEST_F(RunTemplatesTest, ABeltModelGetsItsSlotsInNameOrder) {
    GameObject& belt = scene.CreateGameObject("Belt");
    // Children out of order, and a gap after BoastSlot0: the slots are found by name, up to the gap.
    GameObject& s1 = belt.CreateChild("StaminaSlot1");
    GameObject& s0 = belt.CreateChild("StaminaSlot0");
    GameObject& b0 = belt.CreateChild("BoastSlot0");
    belt.CreateChild("BoastSlot2");
    // A child that is no slot at all, which must not end up in either list.
    belt.CreateChild("Buckle");
    BeltInfo& info = AttachBeltInfo(belt);
    ASSERT_EQ(info.StaminaPositions.size(), 2u);
    EXPECT_EQ(info.StaminaPositions[0].get(), &s0);
    EXPECT_EQ(info.StaminaPositions[1].get(), &s1);
    ASSERT_EQ(info.BoastPositions.size(), 1u);
    EXPECT_EQ(info.BoastPositions[0].get(), &b0);
    // The scale is on the slot itself, as no bottle exists in this test.
    EXPECT_LT(s0.transform().localScale().x, 1.0f) << "bottles on a belt are shown small";
}

}  // namespace
}  // namespace hh
