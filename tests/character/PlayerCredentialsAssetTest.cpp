/*
 * Checks how a character's run values are derived from its base values and the accessories worn. A
 * test stores a selection per accessory kind in the keys, and Reset looks those ids up in the
 * shared container, adds the bonuses of the matching items to the base values and refills the
 * current values from the new maxima. Selections live in the store and not in the character, so a
 * change shows only after the next Reset. ResetEveryThing first puts the authored values back and
 * then derives again. The last test stands apart from the fixture and covers copying a character
 * while something listens to its channels.
 */
#include <gtest/gtest.h>

#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

// A character with the defaults of a new asset, and one accessory of each kind (id 1) with the
// defaults of a new accessory asset; a belt with id 2 carries bottles of both kinds.
class StatModelTest : public ::testing::Test {
  protected:
    StatModelTest() {
        keys.SetStore(&store);
        // All five kinds share id 1, so an id means something only within its own kind: wearing
        // hat 1 must not bring in shoe 1.
        for (UniqueIdentityAsset* id : {&hatId, &shoeId, &gloveId, &backpackId, &beltId}) id->Id = 1;
        bigBeltId.Id = 2;
        hat.Identity = &hatId;
        shoe.Identity = &shoeId;
        glove.Identity = &gloveId;
        backpack.Identity = &backpackId;
        belt.Identity = &beltId;
        bigBelt.Identity = &bigBeltId;
        // Different counts for the two kinds, so a mix-up would show; together they weigh 3 + 2 =
        // 5 in the coin load.
        bigBelt.totalStaminaBottles = 3;
        bigBelt.totalBoastBottles = 2;
        hats.items = {&hat};
        shoes.items = {&shoe};
        gloves.items = {&glove};
        backpacks.items = {&backpack};
        belts.items = {&belt, &bigBelt};
        Wire(character);
        Wire(other);
    }
    // Both characters get the same container and the same keys, which is what lets one see a
    // selection made while the other is shown.
    void Wire(PlayerCredentialsAsset& p) {
        p.container = &container;
        p.GameKeys = &keys;
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    UniqueIdentityAsset hatId, shoeId, gloveId, backpackId, beltId, bigBeltId;
    AccessoryStatsAsset hat;
    AccessoryStatsAsset shoe;
    AccessoryStatsAsset glove;
    AccessoryStatsAsset backpack;
    AccessoryStatsAsset belt, bigBelt;
    ContainerAsset container;
    // These references point into the container, so they must be declared after it: members are
    // initialised in the order of declaration.
    AccessoryContainer& hats = container[AccessoryKind::Hat];
    AccessoryContainer& shoes = container[AccessoryKind::Shoe];
    AccessoryContainer& gloves = container[AccessoryKind::Glove];
    AccessoryContainer& backpacks = container[AccessoryKind::Backpack];
    AccessoryContainer& belts = container[AccessoryKind::Belt];
    PlayerCredentialsAsset character;
    PlayerCredentialsAsset other;
};

// Four kinds are worn and the glove is left out, so the example also shows what an unset selection
// gives.
TEST_F(StatModelTest, WorkedExampleWithHatBackpackShoesAndBelt) {
    keys.SetWorn(AccessoryKind::Hat, 1);
    keys.SetWorn(AccessoryKind::Backpack, 1);
    keys.SetWorn(AccessoryKind::Shoe, 1);
    keys.SetWorn(AccessoryKind::Belt, 1);
    character.playerCredentials.SpeedController = 1.5f;  // run-time values the derivation leaves alone
    character.playerCredentials.Energy = 1;
    character.SpeedFactor = 0.7f;

    character.Reset();

    const PlayerCredentialsClass& pc = character.playerCredentials;
    EXPECT_EQ(pc.HatIdentity, 1);
    // -1 stands for no selection stored for that kind.
    EXPECT_EQ(pc.GloveIdentity, -1);
    // The default base of 40 plus the hat's 10; the other worn items add no stamina.
    EXPECT_FLOAT_EQ(pc.TotalStamina, 50.0f);
    EXPECT_FLOAT_EQ(pc.Stamina, 50.0f);
    EXPECT_EQ(pc.TotalStrengthOfHoldingCoins, 20);
    EXPECT_FLOAT_EQ(pc.TotalSpeed, 14.0f);
    EXPECT_FLOAT_EQ(pc.Speed, 14.0f);
    EXPECT_FLOAT_EQ(pc.TotalMudSpeed, 1.0f);
    EXPECT_FLOAT_EQ(pc.MudSpeed, 1.0f);
    EXPECT_FLOAT_EQ(pc.TotalJumpSpeed, 3.5f);
    EXPECT_FLOAT_EQ(pc.JumpSpeed, 3.5f);
    EXPECT_EQ(character.TotalStaminaBottles, 1);
    EXPECT_EQ(character.TotalBoastBottles, 0);
    // The load does not start at 0: each bottle on the belt counts as one held coin, here 1 + 0.
    EXPECT_EQ(pc.StrengthOfHoldingCoins, 1);
    EXPECT_FALSE(pc.OutOfStamina);
    EXPECT_FLOAT_EQ(pc.SpeedController, 1.5f);
    EXPECT_EQ(pc.Energy, 1);
    EXPECT_FLOAT_EQ(character.SpeedFactor, 0.7f);
}

// Nothing is stored as worn, so each maximum must equal the base value set here, with no bonus on
// top.
TEST_F(StatModelTest, WithoutAccessoriesTheMaximaAreTheUpgradedBaseValues) {
    character.OriginalSpeed = 6.0f;
    character.OriginalStamina = 55.0f;
    character.OrginalStrengthOfHoldingCoins = 14;
    character.OriginalMudSpeed = 1.5f;
    character.OriginalJumpSpeed = 4.0f;
    // Leftovers of an earlier run: Reset must clear the flag and replace the 9 by the bottle
    // count, which is 0 without a belt.
    character.playerCredentials.OutOfStamina = true;
    character.playerCredentials.StrengthOfHoldingCoins = 9;  // coins of an earlier run
    character.Reset();
    const PlayerCredentialsClass& pc = character.playerCredentials;
    EXPECT_FLOAT_EQ(pc.TotalSpeed, 6.0f);
    EXPECT_FLOAT_EQ(pc.Speed, 6.0f);
    EXPECT_FLOAT_EQ(pc.TotalStamina, 55.0f);
    EXPECT_FLOAT_EQ(pc.Stamina, 55.0f);
    EXPECT_EQ(pc.TotalStrengthOfHoldingCoins, 14);
    EXPECT_FLOAT_EQ(pc.MudSpeed, 1.5f);
    EXPECT_FLOAT_EQ(pc.JumpSpeed, 4.0f);
    EXPECT_EQ(pc.StrengthOfHoldingCoins, 0);
    EXPECT_FALSE(pc.OutOfStamina);
}

TEST_F(StatModelTest, TakingTheBeltOffLeavesNoPhantomBottles) {
    keys.SetWorn(AccessoryKind::Belt, 2);
    character.Reset();
    // 3 stamina and 2 boast bottles of belt 2. This is the state the loop below must get rid of.
    EXPECT_EQ(character.playerCredentials.StrengthOfHoldingCoins, 5);
    ASSERT_TRUE(character.isBeltUnlock());

    // The bottle counts must be set anew on each Reset and not only when a belt matches; otherwise
    // the 3 and 2 from above would stay.
    for (int32_t selection : {-1, 9}) {  // none, and an id no belt has
        keys.SetWorn(AccessoryKind::Belt, selection);
        character.Reset();
        EXPECT_EQ(character.TotalStaminaBottles, 0) << selection;
        EXPECT_EQ(character.TotalBoastBottles, 0) << selection;
        EXPECT_EQ(character.playerCredentials.StrengthOfHoldingCoins, 0) << selection;
    }
}

TEST_F(StatModelTest, EveryMatchingItemAddsItsBonus) {
    AccessoryStatsAsset twin;
    // Shares the hat's identity object, so both items match the worn id 1.
    twin.Identity = &hatId;
    twin.Stamina = 7.0f;
    AccessoryStatsAsset stranger;
    UniqueIdentityAsset strangerId;
    strangerId.Id = 5;
    stranger.Identity = &strangerId;
    // The stranger stands between the two matches, so the search must neither stop at the first
    // match nor give up at a mismatch. The list points at locals of this test, so it must not be
    // read once the test body has ended.
    hats.items = {&hat, &stranger, &twin};
    keys.SetWorn(AccessoryKind::Hat, 1);
    character.Reset();
    // Base 40, hat 10 and twin 7. Counting the stranger's default bonus as well would give 67.
    EXPECT_FLOAT_EQ(character.playerCredentials.TotalStamina, 57.0f);
    EXPECT_FLOAT_EQ(character.playerCredentials.Stamina, 57.0f);
}

TEST_F(StatModelTest, SelectionsAreSharedByEveryCharacter) {
    character.Reset();
    keys.SetWorn(AccessoryKind::Shoe, 1);  // equipped while `character` is shown
    other.OriginalSpeed = 5.0f;
    other.Reset();
    EXPECT_EQ(other.playerCredentials.ShoeIdentity, 1);
    // Its own base of 5 plus the shoe's 10, though the shoe was put on while the other character
    // was shown.
    EXPECT_FLOAT_EQ(other.playerCredentials.TotalSpeed, 15.0f);
}

TEST_F(StatModelTest, BeltIsUnlockedExactlyWhenABeltIsEquipped) {
    // Only -1 means no belt. Zero and other negative ids count as equipped, so a test for a
    // positive id would be wrong. The identity is set directly, without a Reset, because the
    // answer depends on that field alone.
    for (auto [identity, unlocked] : {std::pair{-1, false}, {0, true}, {1, true}, {-2, true}}) {
        character.playerCredentials.BeltIdentity = identity;
        EXPECT_EQ(character.isBeltUnlock(), unlocked) << identity;
    }
}

TEST_F(StatModelTest, ResetEveryThingRestoresTheAuthoredState) {
    character.InitialSpeed = 4.5f;
    character.InitialStamina = 45.0f;
    character.InitialStrengthOfHoldingCoins = 12;
    character.InitialMudSpeed = 1.25f;
    character.InitialJumpSpeed = 3.6f;
    // Four different prices, so that restoring one from another's initial value would fail below.
    character.InitialSpeedUpgradePrice = 20;
    character.InitialStaminaUpgradePrice = 21;
    character.InitialStrengthOfHoldingCoinUpgradePrice = 22;
    character.InitialJumpUpgradePrice = 23;
    // Upgraded and partly spent.
    character.OriginalSpeed = 7.0f;
    character.OriginalStamina = 80.0f;
    character.OrginalStrengthOfHoldingCoins = 30;
    character.OriginalJumpSpeed = 4.5f;
    PlayerCredentialsClass& pc = character.playerCredentials;
    pc.SpeedUpgradePrice = 90;
    pc.StaminaUpgradePrice = 60;
    pc.StrengthOfHoldingCoinUpgradePrice = 70;
    pc.JumpPrice = 50;
    pc.SpeedUpgradeMax = pc.StaminaUpgradeMax = pc.StrengthOfHoldingCoinUpgradeMax = pc.JumpUpgradeMax = true;
    // Energy is refilled from totalEnergy, which is why 4 is expected and not a fixed amount.
    pc.totalEnergy = 4;
    pc.Energy = 1;
    character.TotalStaminaBottles = 3;
    character.TotalBoastBottles = 2;
    // The selection is not part of what gets restored: the hat stays worn and counts in the final
    // stamina.
    keys.SetWorn(AccessoryKind::Hat, 1);

    character.ResetEveryThing();

    EXPECT_FLOAT_EQ(character.OriginalSpeed, 4.5f);
    EXPECT_FLOAT_EQ(character.OriginalStamina, 45.0f);
    EXPECT_EQ(character.OrginalStrengthOfHoldingCoins, 12);
    EXPECT_FLOAT_EQ(character.OriginalMudSpeed, 1.25f);
    EXPECT_FLOAT_EQ(character.OriginalJumpSpeed, 3.6f);
    EXPECT_EQ(pc.SpeedUpgradePrice, 20);
    EXPECT_EQ(pc.StaminaUpgradePrice, 21);
    EXPECT_EQ(pc.StrengthOfHoldingCoinUpgradePrice, 22);
    EXPECT_EQ(pc.JumpPrice, 23);
    EXPECT_FALSE(pc.SpeedUpgradeMax || pc.StaminaUpgradeMax || pc.StrengthOfHoldingCoinUpgradeMax ||
                 pc.JumpUpgradeMax);
    EXPECT_EQ(pc.Energy, 4);
    EXPECT_EQ(character.TotalStaminaBottles, 0);
    EXPECT_EQ(character.TotalBoastBottles, 0);
    // The closing derivation reads the stored selections again.
    EXPECT_EQ(pc.HatIdentity, 1);
    EXPECT_EQ(pc.BeltIdentity, -1);
    // The restored 45 plus the hat's 10, and not the upgraded 80 plus 10; speed stays at 4.5
    // because the hat adds none.
    EXPECT_FLOAT_EQ(pc.TotalStamina, 55.0f);
    EXPECT_FLOAT_EQ(pc.TotalSpeed, 4.5f);
}

// The shop puts a character's values back from a copy when the store refuses a purchase; the body and
// bottle manager subscribed to the character's own channels must still hear them afterwards.
TEST(PlayerCredentialsAssetChannelsTest, EachCharacterOwnsItsChannelsAndACopyPutBackKeepsThem) {
    PlayerCredentialsAsset character;
    PlayerCredentialsAsset other;
    EXPECT_NE(&character.channels(), &other.channels());

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    auto& resets = testing::ListenTo(scene, character.channels().CharacterBodyResetEvent);
    // Copied after the listener was attached, so putting the copy back is tried on a character
    // that already has a subscriber.
    const PlayerCredentialsAsset before = character;
    character.OriginalSpeed = 9.0f;
    // The assignment must bring back the values but leave the character's own channels in place;
    // replacing them would cut off the listener.
    character = before;
    EXPECT_FLOAT_EQ(character.OriginalSpeed, before.OriginalSpeed);
    character.channels().CharacterBodyResetEvent.Raise();
    EXPECT_EQ(resets.count(), 1u);
}

}  // namespace
}  // namespace hh
