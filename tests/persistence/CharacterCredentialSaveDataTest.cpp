/*
 * Checks the saved record of a character: its exact JSON text, the copy from and to the character
 * asset, the correction of values out of range, and the refusal of text that cannot be read. Data
 * goes from the asset through SaveData into the record, through ToJson into text, and back through
 * FromJson and ApplyTo. KeepWithinRange works on a record already read and needs the asset for its
 * limits. Unreadable text yields no record at all, whereas a readable record with odd values is
 * corrected.
 */
#include <gtest/gtest.h>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "persistence/CharacterCredentialSaveData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace hh {
namespace {

// Pins the member names, their order, the defaults and the number format, since changing any of
// them changes what is written to players' stores. Whole floats keep their ".0" while integers
// have none. The adjacent raw strings join into one line without breaks.
TEST(CharacterCredentialSaveDataTest, AFreshRecordHasTheDocumentedText) {
    EXPECT_EQ(ToJson(CharacterCredentialSaveData{}),
              R"({"OriginalSpeed":4.0,"OriginalStamina":40.0,"OrginalStrengthOfHoldingCoins":10,)"
              R"("OriginalMudSpeed":1.0,"OriginalJumpSpeed":3.5,"HatIdentity":-1,"ShoeIdentity":-1,)"
              R"("GloveIdentity":-1,"BackpackIdentity":-1,"BeltIdentity":-1,"totalEnergy":3,"Energy":3,)"
              R"("SpeedUpgradePrice":10,"StaminaUpgradePrice":10,"StrengthOfHoldingCoinUpgradePrice":10,)"
              R"("JumpPrice":10})");
}

// Every saved value is given a number other than its default, so a field that is forgotten on
// either side is noticed.
TEST(CharacterCredentialSaveDataTest, SavingAndApplyingAreInverseOverTheElevenValues) {
    PlayerCredentialsAsset source;
    source.OriginalSpeed = 5.5f;
    source.OriginalStamina = 62.0f;
    source.OrginalStrengthOfHoldingCoins = 17;
    source.OriginalMudSpeed = 1.25f;
    source.OriginalJumpSpeed = 4.1f;
    source.playerCredentials.totalEnergy = 4;
    source.playerCredentials.Energy = 2;
    source.playerCredentials.SpeedUpgradePrice = 30;
    source.playerCredentials.StaminaUpgradePrice = 40;
    source.playerCredentials.StrengthOfHoldingCoinUpgradePrice = 50;
    source.playerCredentials.JumpPrice = 60;
    source.playerCredentials.HatIdentity = 3;  // equipment is not part of what is saved

    CharacterCredentialSaveData record;
    // Set beforehand to show that SaveData leaves the identity members alone: 7 stays, and the hat
    // stays -1 although the source wears 3.
    record.BeltIdentity = 7;
    record.SaveData(source);
    EXPECT_EQ(record.BeltIdentity, 7);
    EXPECT_EQ(record.HatIdentity, -1);

    const auto text = ToJson(record);
    // Goes through the text instead of copying the record, so the writer and the reader are tested
    // together.
    const auto reread = FromJson<CharacterCredentialSaveData>(text);
    ASSERT_TRUE(reread);
    PlayerCredentialsAsset target;
    // Differs from both the source's 3 and the record's -1, so the final check can tell where a
    // wrong value came from.
    target.playerCredentials.HatIdentity = 2;
    target.playerCredentials.totalEnergy = 5;  // authored; the record's 4 does not replace it
    reread->ApplyTo(target);
    EXPECT_EQ(target.OriginalSpeed, 5.5f);
    EXPECT_EQ(target.OriginalStamina, 62.0f);
    EXPECT_EQ(target.OrginalStrengthOfHoldingCoins, 17);
    EXPECT_EQ(target.OriginalMudSpeed, 1.25f);
    // 4.1 has no exact binary form, so the text must carry enough digits to give back the same
    // float; the comparison allows no tolerance.
    EXPECT_EQ(target.OriginalJumpSpeed, 4.1f);  // bit for bit through the text
    EXPECT_EQ(target.playerCredentials.totalEnergy, 5);
    EXPECT_EQ(target.playerCredentials.Energy, 2);
    EXPECT_EQ(target.playerCredentials.SpeedUpgradePrice, 30);
    EXPECT_EQ(target.playerCredentials.StaminaUpgradePrice, 40);
    EXPECT_EQ(target.playerCredentials.StrengthOfHoldingCoinUpgradePrice, 50);
    EXPECT_EQ(target.playerCredentials.JumpPrice, 60);
    EXPECT_EQ(target.playerCredentials.HatIdentity, 2);  // identity members are ignored on load
}

// Each value out of what the character allows goes to the nearest allowed one; the others stay.
TEST(CharacterCredentialSaveDataTest, KeepWithinRangeTakesEachValueToTheNearestAllowedOne) {
    // The limits come from this asset and not from the record, so a stored value cannot widen its
    // own range.
    PlayerCredentialsAsset p;  // speed 3-10, stamina 40-150, carry 0-50, jump 3.5-5
    p.InitialMudSpeed = 1.5f;
    // Differs from the record's default of 3, so a capacity taken from the default instead of the
    // asset would be caught.
    p.playerCredentials.totalEnergy = 4;  // the authored capacity
    using R = CharacterCredentialSaveData;
    struct Case {
        const char* what;
        // Plain function pointers suffice because none of the lambdas captures anything.
        void (*change)(R&);
        void (*expect)(R&);  // sets what the result must be
    };
    const Case cases[] = {
        {"energy below 0", [](R& r) { r.Energy = -3; }, [](R& r) { r.Energy = 0; }},
        {"energy above the capacity", [](R& r) { r.Energy = 9; }, [](R& r) { r.Energy = 4; }},
        {"a capacity above the authored one", [](R& r) { r.totalEnergy = 1'000'000, r.Energy = 1'000'000; },
         [](R& r) { r.totalEnergy = 4, r.Energy = 4; }},
        {"a capacity below the authored one", [](R& r) { r.totalEnergy = 2, r.Energy = 3; },
         [](R& r) { r.totalEnergy = 4; }},
        {"no capacity", [](R& r) { r.totalEnergy = -2, r.Energy = 3; }, [](R& r) { r.totalEnergy = 4; }},
        {"negative prices",
         [](R& r) {
             r.SpeedUpgradePrice = -1, r.StaminaUpgradePrice = -10, r.StrengthOfHoldingCoinUpgradePrice = -5,
             r.JumpPrice = -100;
         },
         [](R& r) {
             r.SpeedUpgradePrice = r.StaminaUpgradePrice = r.StrengthOfHoldingCoinUpgradePrice = r.JumpPrice =
                 0;
         }},
        {"a price that would overflow", [](R& r) { r.JumpPrice = 2147483647; },
         [](R& r) { r.JumpPrice = R::kMaxUpgradePrice; }},
        {"speed above its range", [](R& r) { r.OriginalSpeed = 99.0f; },
         [](R& r) { r.OriginalSpeed = 10.0f; }},
        {"speed below its range", [](R& r) { r.OriginalSpeed = -4.0f; },
         [](R& r) { r.OriginalSpeed = 3.0f; }},
        {"huge stamina", [](R& r) { r.OriginalStamina = 1e30f; }, [](R& r) { r.OriginalStamina = 150.0f; }},
        {"negative carry", [](R& r) { r.OrginalStrengthOfHoldingCoins = -7; },
         [](R& r) { r.OrginalStrengthOfHoldingCoins = 0; }},
        {"carry above its range", [](R& r) { r.OrginalStrengthOfHoldingCoins = 500; },
         [](R& r) { r.OrginalStrengthOfHoldingCoins = 50; }},
        {"no jump", [](R& r) { r.OriginalJumpSpeed = 0.0f; }, [](R& r) { r.OriginalJumpSpeed = 3.5f; }},
        {"mud speed not above 0", [](R& r) { r.OriginalMudSpeed = -1.0f; },
         [](R& r) { r.OriginalMudSpeed = 1.5f; }},
    };
    // Each case starts from a fresh record, changes a few members and states the result for those
    // that must move. The rest are expected to stay as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R record;
        record.OriginalSpeed = 6.0f;  // upgraded values within range stay
        record.totalEnergy = 4;
        record.Energy = 2;
        c.change(record);
        // Copied after the change, so a member the case does not mention is expected to keep its
        // changed value. With a stored capacity of 2 and energy 3, the capacity becomes 4 and the
        // energy stays 3.
        R expected = record;
        c.expect(expected);
        // Energy is held against the authored capacity of 4 and not the stored one; otherwise the
        // case with a capacity of -2 would lose its energy of 3.
        record.KeepWithinRange(p);
        // Comparing the text covers all written members at once, including ones a case never
        // names.
        EXPECT_EQ(ToJson(record), ToJson(expected));
    }
    // A record whose values are all allowed must come through unchanged; energy 0 sits right on
    // the lower bound and is valid.
    R sound;
    sound.totalEnergy = 4;
    sound.OriginalSpeed = 7.5f;
    sound.Energy = 0;
    sound.JumpPrice = 120;
    R kept = sound;
    kept.KeepWithinRange(p);
    EXPECT_EQ(ToJson(kept), ToJson(sound));
}

// A float may be written as 6 and an integer as 2.0, as long as the value fits the member. Members
// absent from the text do not make the record unreadable.
TEST(CharacterCredentialSaveDataTest, NumbersReadWithOrWithoutFraction) {
    const auto record =
        FromJson<CharacterCredentialSaveData>(R"({"OriginalSpeed":6,"Energy":2.0,"JumpPrice":15})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OriginalSpeed, 6.0f);
    EXPECT_EQ(record->Energy, 2);
    EXPECT_EQ(record->JumpPrice, 15);
}

// Presence and readability are separate questions: the key is reported as there while the getter
// returns nothing, so callers have to check the result itself.
TEST(CharacterCredentialSaveDataTest, UnsoundStoredTextGivesNoRecord) {
    MemoryPreferenceStore store;
    GameKeysAsset keys;
    keys.SetStore(&store);
    // Covers empty text, text that is not JSON, valid JSON that is not an object, a wrong type, a
    // fraction in an integer member and a missing closing brace. 2.5 is refused here although 2.0
    // is accepted above.
    for (const char* text : {"", "not json", "[1, 2]", R"({"OriginalSpeed":"fast"})", R"({"Energy":2.5})",
                             R"({"OriginalSpeed":4.0)", "null"}) {
        // The trailing 1 in the key is the id passed to the getters below.
        store.SetString("CharacterCredentialSaveData1", text);
        EXPECT_TRUE(keys.HasKeyCharacterCredentialSaveData(1));
        EXPECT_FALSE(keys.GetCharacterCredentialSaveData(1).has_value()) << text;
    }
    store.SetInt("CharacterCredentialSaveData1", 5);  // a value of the wrong kind altogether
    EXPECT_FALSE(keys.GetCharacterCredentialSaveData(1).has_value());
    // A sound record of a size no record has is not read at all.
    std::string huge = R"({"Energy":2)";
    while (huge.size() <= GameKeysAsset::kMaxRecordBytes) huge += R"(,"padding":0)";
    store.SetString("CharacterCredentialSaveData1", huge + "}");
    std::string why;
    EXPECT_FALSE(keys.GetCharacterCredentialSaveData(1, {}, &why).has_value());
    // The reason is checked too, because an empty result alone could also come from a parse
    // failure.
    EXPECT_EQ(why, "it is far longer than a record");
}

}  // namespace
}  // namespace hh
