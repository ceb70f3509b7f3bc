// Dressing and the backpack drop on a real Engine with physics, with a small body of plain anchors
// and accessories whose models are named one-part recipes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/BeltInfo.h"
#include "run/BottleInfo.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"

namespace hh {
namespace {

// The recipe runs on the root of each clone, so the child it adds shows that a clone was really
// built and is not just an empty object with the right name.
Prefab Model(const std::string& name) {
    return Prefab{name, [](GameObject& root) { root.CreateChild("Part"); }};
}

// A belt with two stamina slots and one boost slot.
Prefab BeltModel(const std::string& name) {
    return Prefab{
        name, [](GameObject& root) {
            // The slots are made inside the recipe, so each cloned belt points at its own children
            // and never at those of another clone.
            auto& info = root.AddComponent<BeltInfo>();
            info.StaminaPositions = {&root.CreateChild("StaminaSlot0"), &root.CreateChild("StaminaSlot1")};
            info.BoastPositions = {&root.CreateChild("BoastSlot0")};
        }};
}

Prefab Bottle(const std::string& name) {
    return Prefab{name, [](GameObject& root) {
                      // Never drunk here: its links only have to be there.
                      static UniqueIdentityAsset type;
                      // Static, so that what the links refer to is made once, is shared by the
                      // bottles and outlives each of them.
                      static DelegateEventAsset boost;
                      static SoundDataAsset sounds;
                      root.AddComponent<BottleInfo>(BottleInfo::Links{type, boost, sounds});
                  }};
}

// What an anchor holds, in order: "name" for an active child, "(name)" for a hidden one.
std::vector<std::string> Shown(const GameObject& anchor) {
    // Reads activeSelf, the child's own flag, so the answer stays the same when the whole
    // character is inactive. Hidden models remain in the list, which lets the tests tell hiding
    // from removal.
    std::vector<std::string> out;
    for (const Transform* child : anchor.transform().children()) {
        const GameObject& o = child->gameObject();
        out.push_back(o.activeSelf() ? o.name : "(" + o.name + ")");
    }
    return out;
}
using Names = std::vector<std::string>;

// Holds a small wardrobe, a key store that says what is worn, and the engine. A test picks
// equipment through keys, calls MakeBody, and steps a frame for the first dressing; after that,
// raising bodyReset makes the body read the keys and dress again at once.
class CharacterBodyTest : public ::testing::Test {
  protected:
    // Only wires up data; no scene object is made here. Ids start at 1, so hat 1 is HatA and hat 2
    // is HatB. The containers keep pointers to the fixture's own members, which stay at their
    // addresses for the whole test.
    CharacterBodyTest() {
        // The keys write to memory, so each test starts with nothing worn and leaves nothing
        // behind.
        keys.SetStore(&store);
        for (int i = 0; i < 2; ++i) {
            hatIds[i].Id = i + 1;
            hats[i].Identity = &hatIds[i];
            hatsContainer.items.push_back(&hats[i]);
        }
        hats[0].Object = &hatA;
        hats[1].Object = &hatB;
        gloveId.Id = 1;
        glove.Identity = &gloveId;
        glove.Object = &gloveRight;
        glove.LeftObject = &gloveLeft;
        gloves.items = {&glove};
        shoeId.Id = 1;
        shoe.Identity = &shoeId;
        shoe.Object = &shoeRight;
        shoe.LeftObject = &shoeLeft;
        shoes.items = {&shoe};
        packId.Id = 1;
        pack.Identity = &packId;
        pack.Object = &packModel;
        packs.items = {&pack};
        beltId.Id = 1;
        belt.Identity = &beltId;
        belt.Object = &beltModel;
        bigBeltId.Id = 2;
        bigBelt.Identity = &bigBeltId;
        bigBelt.Object = &bigBeltModel;
        // One more stamina bottle than the model has slots, so filling the belt has to deal with
        // the surplus.
        bigBelt.totalStaminaBottles = 3;
        bigBelt.totalBoastBottles = 1;
        belts.items = {&belt, &bigBelt};
        character.container = &container;
        character.GameKeys = &keys;
        skin.colour = {0.1f, 0.2f, 0.3f, 1.0f};
        character.characterSkinMaterial = &skin;
    }

    // Builds the body; its Start (the first dressing) runs on the next frame.
    void MakeBody() {
        // The batch keeps the components from waking until the anchors, the skin, the asset and
        // the bottle manager are all set.
        scene.BeginBatch();
        root = &scene.CreateGameObject("Character");
        // The height gives the dropped backpack room to fall.
        root->transform().SetPosition({0.0f, 3.0f, 0.0f});
        GameObject& spine = root->CreateChild("Spine");
        // The turn and the scale are inherited by the hat and backpack anchors. A clone that kept
        // its world placement when attached would then show a local rotation and scale other than
        // identity.
        spine.transform().SetLocalEulerAngles({0.0f, 90.0f, 20.0f});
        spine.transform().SetLocalScale(glm::vec3(2.0f));
        auto anchor = [&](const char* name, GameObject& parent) -> GameObject& {
            GameObject& a = parent.CreateChild(name);
            a.transform().SetLocalPosition({0.1f, 0.2f, -0.1f});
            return a;
        };
        body = &root->AddComponent<CharacterBody>(
            CharacterBody::Links{.GameOverEvent = gameOver, .CharacterBodyResetEvent = bodyReset});
        body->HatPosition = &anchor("HatPosition", spine);
        body->BackPackPosition = &anchor("BackPackPosition", spine);
        body->RightShoePosition = &anchor("RightShoePosition", *root);
        body->LeftShoePosition = &anchor("LeftShoePosition", *root);
        body->RightGlovePosition = &anchor("RightGlovePosition", *root);
        body->LeftGlovePosition = &anchor("LeftGlovePosition", *root);
        body->BeltPosition = &anchor("BeltPosition", *root);
        auto& skinMesh = root->AddComponent<SkinnedMeshRenderer>();
        // The painted part sits on the spine and is reached only through the skin mesh's list, so
        // its colour shows that the body goes through that list.
        skinPart = &spine.AddComponent<MeshRenderer>();
        skinMesh.parts.emplace_back(skinPart);
        body->skinMesh = &skinMesh;
        body->playerCredentialsAsset = &character;
        bottles = &root->AddComponent<CharacterBottleManager>(
            CharacterBottleManager::LinksOf(character.channels(), sounds));
        bottles->bottleStaminaTemplate = &staminaBottle;
        bottles->bottleBoastTemplate = &boastBottle;
        body->characterBottleManager = bottles;
        scene.EndBatch();
    }

    // Everything down to the sounds is declared before the engine and so destroyed after it: the
    // scene's components refer to these assets, channels and prefabs and must go first.
    MemoryPreferenceStore store;
    GameKeysAsset keys;
    UniqueIdentityAsset hatIds[2], gloveId, shoeId, packId, beltId, bigBeltId;
    Prefab hatA = Model("HatA"), hatB = Model("HatB"), gloveRight = Model("GloveR"),
           gloveLeft = Model("GloveL"), shoeRight = Model("ShoeR"), shoeLeft = Model("ShoeL"),
           packModel = Model("Pack"), beltModel = Model("Belt"), bigBeltModel = BeltModel("BigBelt"),
           staminaBottle = Bottle("Stamina"), boastBottle = Bottle("Boast");
    AccessoryStatsAsset hats[2];
    AccessoryStatsAsset glove;
    AccessoryStatsAsset shoe;
    AccessoryStatsAsset pack;
    AccessoryStatsAsset belt, bigBelt;
    ContainerAsset container;
    // These are references into the container and not copies, so items added through them are what
    // the body finds. The container has to be declared above them.
    AccessoryContainer& hatsContainer = container[AccessoryKind::Hat];
    AccessoryContainer& gloves = container[AccessoryKind::Glove];
    AccessoryContainer& shoes = container[AccessoryKind::Shoe];
    AccessoryContainer& packs = container[AccessoryKind::Backpack];
    AccessoryContainer& belts = container[AccessoryKind::Belt];
    Material skin;
    PlayerCredentialsAsset character;
    DelegateWithTimeEventAsset gameOver;
    DelegateEventAsset bodyReset;
    SoundDataAsset sounds;

    Engine engine;
    // Physics is installed before the scene is created; the backpack test needs it to simulate the
    // fall.
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject* root = nullptr;
    CharacterBody* body = nullptr;
    MeshRenderer* skinPart = nullptr;
    CharacterBottleManager* bottles = nullptr;
};

// One frame dresses every kind at once. Gloves and shoes are the paired kinds: Object goes to the
// right anchor and LeftObject to the left.
TEST_F(CharacterBodyTest, StartPaintsTheSkinAndPutsEveryEquippedModelOnItsAnchor) {
    keys.SetWorn(AccessoryKind::Hat, 2);
    keys.SetWorn(AccessoryKind::Glove, 1);
    keys.SetWorn(AccessoryKind::Shoe, 1);
    keys.SetWorn(AccessoryKind::Backpack, 1);
    keys.SetWorn(AccessoryKind::Belt, 1);
    MakeBody();
    EXPECT_TRUE(body->HatPosition->transform().children().empty()) << "dressing waits for Start";
    engine.StepFixed();

    EXPECT_EQ(skinPart->color, skin.colour);
    EXPECT_EQ(character.playerCredentials.HatIdentity, 2) << "the equipment is read from the key store";
    EXPECT_EQ(Shown(*body->HatPosition), Names{"HatB"});
    EXPECT_EQ(Shown(*body->RightGlovePosition), Names{"GloveR"});
    EXPECT_EQ(Shown(*body->LeftGlovePosition), Names{"GloveL"});
    EXPECT_EQ(Shown(*body->RightShoePosition), Names{"ShoeR"});
    EXPECT_EQ(Shown(*body->LeftShoePosition), Names{"ShoeL"});
    EXPECT_EQ(Shown(*body->BackPackPosition), Names{"Pack"});
    EXPECT_EQ(Shown(*body->BeltPosition), Names{"Belt"});

    // Placed on the anchor: identity local placement, whatever the anchor's own rotation and scale.
    const Transform& worn = body->HatPosition->transform().GetChild(0);
    EXPECT_EQ(worn.localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::abs(worn.localRotation().w), 1.0f, 1e-6f);
    EXPECT_EQ(worn.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(worn.position(), body->HatPosition->transform().position());
    EXPECT_EQ(worn.childCount(), 1u) << "the clone is built from its recipe";
}

// A change never removes or reuses a clone. The old one is hidden and a new one added at the end,
// so an anchor gains a child each time it is dressed, even when an earlier clone of the same hat
// is there.
TEST_F(CharacterBodyTest, AHatAfterAnotherHidesTheOldOneAndClonesTheNew) {
    keys.SetWorn(AccessoryKind::Hat, 1);
    MakeBody();
    engine.StepFixed();
    ASSERT_EQ(Shown(*body->HatPosition), Names{"HatA"});

    keys.SetWorn(AccessoryKind::Hat, 2);
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "HatB"}));

    // Going back clones anew; earlier models stay, hidden.
    keys.SetWorn(AccessoryKind::Hat, 1);
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "(HatB)", "HatA"}));
}

// A reset with the same gloves worn still dresses again, so each side ends up with a hidden clone
// and a fresh one.
TEST_F(CharacterBodyTest, GlovesAndShoesHideBothSidesAndCloneTheRightOneFirst) {
    keys.SetWorn(AccessoryKind::Glove, 1);
    MakeBody();
    engine.StepFixed();
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->RightGlovePosition), (Names{"(GloveR)", "GloveR"}));
    EXPECT_EQ(Shown(*body->LeftGlovePosition), (Names{"(GloveL)", "GloveL"}));

    // The scene's object list serves as the order of creation: the newer right glove has to stand
    // before the newer left one.
    const auto& objects = scene.objects();
    auto index = [&](const GameObject* o) {
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i].get() == o) return i;
        // Stands for "not found". It is larger than any real index, so a missing right glove fails
        // the comparison below.
        return objects.size();
    };
    EXPECT_LT(index(&body->RightGlovePosition->transform().GetChild(1).gameObject()),
              index(&body->LeftGlovePosition->transform().GetChild(1).gameObject()));
}

// The anchors get models of their own before the first dressing. With no selection, or an id that
// no item has, the body must neither clone anything nor hide what is already there.
TEST_F(CharacterBodyTest, NothingEquippedOrAnUnknownIdLeavesTheAnchorAsItWas) {
    MakeBody();
    body->HatPosition->CreateChild("OwnHair");
    body->BeltPosition->CreateChild("OwnBelt");
    keys.SetWorn(AccessoryKind::Belt, 9);  // no belt has that id
    engine.StepFixed();
    EXPECT_EQ(character.playerCredentials.HatIdentity, -1);
    EXPECT_EQ(Shown(*body->HatPosition), Names{"OwnHair"});
    EXPECT_EQ(Shown(*body->BeltPosition), Names{"OwnBelt"});
    EXPECT_TRUE(body->RightShoePosition->transform().children().empty());
}

// What a kind's anchor loses depends on whether the body has put something on it. The test dresses
// twice, clears the selections, and then checks that a model added afterwards is left alone.
TEST_F(CharacterBodyTest, NothingEquippedAnyMoreTakesOffWhatTheBodyPutOnAndOnlyThat) {
    // A sold item clears its kind's selection: the body must not go on showing it.
    keys.SetWorn(AccessoryKind::Hat, 1);
    keys.SetWorn(AccessoryKind::Glove, 1);
    keys.SetWorn(AccessoryKind::Belt, 2);
    MakeBody();
    body->BeltPosition->CreateChild("OwnBelt");
    engine.StepFixed();
    ASSERT_EQ(Shown(*body->HatPosition), Names{"HatA"});
    // Only the hat changes, but the reset dresses every kind again, which is where the second
    // glove and belt clones come from.
    keys.SetWorn(AccessoryKind::Hat, 2);
    bodyReset.Raise();
    ASSERT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "HatB"}));

    // Here -1 means that nothing is worn, the same value the credentials hold when no selection
    // was ever made.
    keys.SetWorn(AccessoryKind::Hat, -1);
    keys.SetWorn(AccessoryKind::Glove, -1);
    keys.SetWorn(AccessoryKind::Belt, -1);
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "(HatB)"}));
    // Each dressing put the gloves and the belt on anew: twice each.
    EXPECT_EQ(Shown(*body->RightGlovePosition), (Names{"(GloveR)", "(GloveR)"}));
    EXPECT_EQ(Shown(*body->LeftGlovePosition), (Names{"(GloveL)", "(GloveL)"}));
    // The belt's first dressing hid the anchor's own model, and clearing the selection does not
    // bring it back.
    EXPECT_EQ(Shown(*body->BeltPosition), (Names{"(OwnBelt)", "(BigBelt)", "(BigBelt)"}))
        << "the anchor's own model was hidden by the belt, not taken off";

    // Nothing put on for a kind: its anchor's own models stay as they are.
    body->HatPosition->CreateChild("OwnHair");
    // The hat was already taken off by the previous reset, so this one has nothing to undo and
    // OwnHair stays visible.
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "(HatB)", "OwnHair"}));
    // Worn again, the item comes back on.
    keys.SetWorn(AccessoryKind::Hat, 2);
    bodyReset.Raise();
    // Putting a hat on hides whatever the anchor holds, OwnHair included, and adds a new HatB
    // instead of showing the hidden one.
    EXPECT_EQ(Shown(*body->HatPosition), (Names{"(HatA)", "(HatB)", "(OwnHair)", "HatB"}));
}

// The counts come from the accessory's totals, the places from the model's BeltInfo. Three stamina
// bottles over two slots put one on the first slot and two on the last.
TEST_F(CharacterBodyTest, ABeltHandsItsBottleCountsToTheBottleManager) {
    keys.SetWorn(AccessoryKind::Belt, 2);  // 3 stamina bottles, 1 boost bottle
    MakeBody();
    engine.StepFixed();
    EXPECT_EQ(bottles->ReturnRemainingStaminaBottleCount(), 3);
    EXPECT_EQ(bottles->ReturnRemainingBoastBottleCount(), 1);
    const Transform& worn = body->BeltPosition->transform().GetChild(0);
    ASSERT_EQ(worn.gameObject().name, "BigBelt");
    EXPECT_EQ(worn.Find("StaminaSlot0")->childCount(), 1u);
    EXPECT_EQ(worn.Find("StaminaSlot1")->childCount(), 2u) << "bottles beyond the slots share the last";
    EXPECT_EQ(worn.Find("BoastSlot0")->childCount(), 1u);

    // A belt without slots of its own (no BeltInfo) fills nothing: the stacks stay as they were.
    keys.SetWorn(AccessoryKind::Belt, 1);
    bodyReset.Raise();
    EXPECT_EQ(Shown(*body->BeltPosition), (Names{"(BigBelt)", "Belt"}));
    // The count still comes from the big belt, although that belt is now hidden.
    EXPECT_EQ(bottles->ReturnRemainingStaminaBottleCount(), 3);
}

// While the root is inactive the body reacts to neither channel: hat 2 is not put on, and the
// backpack anchor gets no rigidbody.
TEST_F(CharacterBodyTest, AnInactiveBodyIgnoresEquipmentChangesAndTheRunsEnd) {
    keys.SetWorn(AccessoryKind::Hat, 1);
    MakeBody();
    engine.StepFixed();
    root->SetActive(false);
    keys.SetWorn(AccessoryKind::Hat, 2);
    bodyReset.Raise();
    gameOver.Raise(5.0f);
    EXPECT_EQ(Shown(*body->HatPosition), Names{"HatA"});
    EXPECT_EQ(body->BackPackPosition->GetComponent<Rigidbody>(), nullptr);
}

// The whole anchor is dropped, not just the model on it. At the end of the run it leaves the
// skeleton, gets a rigidbody and a box collider, and falls with the worn backpack as its child.
TEST_F(CharacterBodyTest, TheBackpackFallsOffAsAWholeWhenTheRunFails) {
    GameObject& ground = scene.CreateGameObject("Ground");
    // A box one unit high centred at y = -0.5 has its top at y = 0, the level the landing check
    // relies on.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    keys.SetWorn(AccessoryKind::Backpack, 1);
    MakeBody();
    engine.StepFixed();
    GameObject& anchor = *body->BackPackPosition;
    const glm::vec3 before = anchor.transform().position();

    gameOver.Raise(5.0f);
    // With no parent the anchor no longer follows the character, so physics alone moves it. Its
    // world position has to be kept, or it would jump at the moment of detaching.
    EXPECT_EQ(anchor.transform().parent(), nullptr);
    EXPECT_EQ(anchor.transform().position(), before) << "detached where it was";
    auto* rigidbody = anchor.GetComponent<Rigidbody>();
    ASSERT_NE(rigidbody, nullptr);
    EXPECT_TRUE(rigidbody->useGravity());
    EXPECT_FALSE(rigidbody->isKinematic());
    auto* box = anchor.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(0.33f, 0.44f, 0.2f));
    EXPECT_EQ(Shown(anchor), Names{"Pack"}) << "the worn backpack goes with it";

    // Two seconds of frames, enough for the fall of about three units and the landing.
    for (int i = 0; i < 120; ++i) engine.StepFixed();
    const float y = anchor.transform().position().y;
    EXPECT_LT(y, before.y - 2.0f) << "it fell";
    // The anchor's centre must rest above the ground's top; falling through would leave it below
    // 0.
    EXPECT_GT(y, 0.0f) << "and landed on the ground";

    // A repeated end of the run must not add a second rigidbody or collider to the anchor.
    gameOver.Raise(5.0f);
    EXPECT_EQ(anchor.GetComponents<Rigidbody>().size(), 1u);
    EXPECT_EQ(anchor.GetComponents<BoxCollider>().size(), 1u);
}

}  // namespace
}  // namespace hh
