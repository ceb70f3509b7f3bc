/*
 * Checks that a belt fills its slots one after another, with a counter for each kind of bottle,
 * and piles the surplus into the last slot. The fixture builds a belt with the wanted slots and
 * bottles that stand elsewhere with their own rotation and scale; a test hands the bottles over
 * and reads back parents, local placement and counters. Because the belt is turned and the bottles
 * are scaled, a bottle that kept its world placement would fail the local checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Scene.h"
#include "run/BeltInfo.h"

namespace hh {
namespace {

class BeltInfoTest : public ::testing::Test {
  protected:
    BeltInfo& MakeBelt(int staminaSlots, int boastSlots) {
        GameObject& beltObject = scene.CreateGameObject("Belt");
        beltObject.transform().SetPosition({1.0f, 2.0f, 3.0f});
        beltObject.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        auto& belt = beltObject.AddComponent<BeltInfo>();
        for (int i = 0; i < staminaSlots; ++i) {
            GameObject& slot = beltObject.CreateChild("StaminaSlot");
            slot.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
            belt.StaminaPositions.emplace_back(&slot);
        }
        for (int i = 0; i < boastSlots; ++i)
            belt.BoastPositions.emplace_back(&beltObject.CreateChild("BoastSlot"));
        return belt;
    }
    GameObject& MakeBottle() {
        GameObject& bottle = scene.CreateGameObject("Bottle");
        bottle.transform().SetPosition({5.0f, 5.0f, 5.0f});
        bottle.transform().SetEulerAngles({10.0f, 20.0f, 30.0f});
        bottle.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        return bottle;
    }

    Scene scene{"BeltInfoTest"};
};

TEST_F(BeltInfoTest, BottlesBeyondTheSlotsAllGoIntoTheLastSlot) {
    BeltInfo& belt = MakeBelt(3, 1);
    std::vector<GameObject*> bottles;
    for (int i = 0; i < 5; ++i) {
        bottles.push_back(&MakeBottle());
        belt.SetStaminaBottle(bottles.back());
    }
    const std::vector<size_t> expectedSlot = {0, 1, 2, 2, 2};
    for (size_t i = 0; i < bottles.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& t = bottles[i]->transform();
        EXPECT_EQ(t.parent(), &belt.StaminaPositions[expectedSlot[i]]->transform());
        EXPECT_EQ(t.localPosition(), glm::vec3(0.0f));
        // The angles are compared with a tolerance, unlike position and scale, because they are
        // worked out from the stored rotation and may carry rounding.
        EXPECT_NEAR(glm::length(t.localEulerAngles()), 0.0f, 1e-4f);
        EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    }
    // The counter is the index of the slot to fill and not a number of bottles: with three slots
    // it runs 0, 1, 2 and then stays at 2 for the fourth and fifth bottle.
    EXPECT_EQ(belt.staminaBottleCount, 2);
    EXPECT_EQ(belt.boastBottleCount, 0) << "the kinds count apart";
}

TEST_F(BeltInfoTest, BoostBottlesUseTheirOwnSlots) {
    BeltInfo& belt = MakeBelt(2, 2);
    GameObject& first = MakeBottle();
    GameObject& second = MakeBottle();
    belt.SetBoastBottle(&first);
    belt.SetBoastBottle(&second);
    EXPECT_EQ(first.transform().parent(), &belt.BoastPositions[0]->transform());
    EXPECT_EQ(second.transform().parent(), &belt.BoastPositions[1]->transform());
    EXPECT_EQ(belt.staminaBottleCount, 0);
}

TEST_F(BeltInfoTest, ABeltWithoutSlotsOfAKindLeavesTheBottleWhereItIs) {
    BeltInfo& belt = MakeBelt(1, 0);
    GameObject& bottle = MakeBottle();
    belt.SetBoastBottle(&bottle);
    EXPECT_EQ(bottle.transform().parent(), nullptr);
    belt.SetStaminaBottle(nullptr);
    EXPECT_EQ(belt.staminaBottleCount, 0);
}

}  // namespace
}  // namespace hh
