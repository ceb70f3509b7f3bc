// The shop boxes of all five kinds: their label texts, the open request they send, and equipping and
// unequipping through their select operations for the character the provider names.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TestShop.h"

namespace hh {
namespace {

using testing::OpenRecorder;
using testing::ShopKindFacts;
using testing::TestShop;
using testing::TestShopKind;
using Lines = std::vector<std::string>;

// The box lines and the dialogue's prices are built from these texts, so the number format is
// settled here before the boxes are looked at.
TEST(ShopTextsTest, FloatsReadInTheGeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 4.0999994f needs more than seven digits and is cut to 4.099999, while 0.1f rounds to 0.1
    // with its trailing zeros dropped. 1234567 and 9999999 fill all seven digits and must still
    // read without an exponent.
    const Case cases[] = {
        {5.0f, "5"},   {0.1f, "0.1"},           {4.0999994f, "4.099999"},
        {2.5f, "2.5"}, {1234567.0f, "1234567"}, {9999999.0f, "9999999"},
        {0.0f, "0"},   {250.0f, "250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopTexts::Line("SPEED BOOST : ", c.value), std::string("SPEED BOOST : ") + c.text)
            << c.text;
        EXPECT_EQ(ShopTexts::PriceCoins(c.value), c.text);
    }
    // A whole number goes through Line as well and keeps its sign.
    EXPECT_EQ(ShopTexts::Line("BOOST BOTTLES : ", int32_t{-3}), "BOOST BOTTLES : -3");
    EXPECT_EQ(ShopTexts::BoxPrice(250.0f), "PRICE : 250");
    EXPECT_EQ(ShopTexts::DialoguePrice(250.0f), "$ 250");
}

// Per kind: two items' values and the lines their boxes show, bonus lines first, then the price.
template <class Kind>
struct LabelCase {
    // Writes the values into an item's stats; the tests run it before the shop is built.
    std::function<void(typename Kind::Stats&)> set;
    Lines lines;
};

// Declared without a body, so a kind added to the list of types but given no cases of its own
// fails to build instead of passing untested.
template <class Kind>
std::vector<LabelCase<Kind>> LabelCases();

template <>
std::vector<LabelCase<HatKind>> LabelCases() {
    return {{[](HatStatsAsset& s) {
                 s.Stamina = 4.0999994f;
                 s.price = 250.0f;
             },
             {"STAMINA BOOST : 4.099999", "PRICE : 250"}},
            {[](HatStatsAsset& s) {
                 // A whole float shows no decimal point, and the seven-digit price no exponent.
                 s.Stamina = 30.0f;
                 s.price = 1234567.0f;
             },
             {"STAMINA BOOST : 30", "PRICE : 1234567"}}};
}
template <>
std::vector<LabelCase<ShoeKind>> LabelCases() {
    return {{[](ShoeStatsAsset& s) {
                 s.Speed = 2.0f;
                 s.price = 250.0f;
             },
             {"SPEED BOOST : 2", "PRICE : 250"}},
            {[](ShoeStatsAsset& s) {
                 s.Speed = 0.1f;
                 s.price = 40.0f;
             },
             {"SPEED BOOST : 0.1", "PRICE : 40"}}};
}
template <>
std::vector<LabelCase<GloveKind>> LabelCases() {
    return {{[](GloveStatsAsset& s) {
                 s.MudSpeed = 1.75f;
                 s.price = 90.0f;
             },
             {"MUD BOOST : 1.75", "PRICE : 90"}},
            {[](GloveStatsAsset& s) {
                 // Zero is shown like any other value: neither the bonus line nor the price line
                 // is left out.
                 s.MudSpeed = 0.0f;
                 s.price = 0.0f;
             },
             {"MUD BOOST : 0", "PRICE : 0"}}};
}
template <>
std::vector<LabelCase<BackpackKind>> LabelCases() {
    return {{[](BackpackStatsAsset& s) {
                 // The carry bonus is a whole number, unlike the float bonuses of the hat, shoe
                 // and glove.
                 s.StrengthOfHoldingCoins = 16;
                 s.price = 1000.0f;
             },
             {"CARRY BOOST : 16", "PRICE : 1000"}},
            {[](BackpackStatsAsset& s) {
                 s.StrengthOfHoldingCoins = 3;
                 s.price = 50.0f;
             },
             {"CARRY BOOST : 3", "PRICE : 50"}}};
}
template <>
std::vector<LabelCase<BeltKind>> LabelCases() {
    // Two lines of bonus: the boost bottles first.
    return {{[](BeltStatsAsset& s) {
                 s.totalBoastBottles = 2;
                 s.totalStaminaBottles = 3;
                 s.price = 550.0f;
             },
             {"BOOST BOTTLES : 2", "STAMINA BOTTLES : 3", "PRICE : 550"}},
            {[](BeltStatsAsset& s) {
                 // A count of 0 keeps its line, so a belt box has two bonus lines whatever the
                 // counts are.
                 s.totalBoastBottles = 0;
                 s.totalStaminaBottles = 1;
                 s.price = 60.0f;
             },
             {"BOOST BOTTLES : 0", "STAMINA BOTTLES : 1", "PRICE : 60"}}};
}

template <class Kind>
class AccessoryBoxUIInfoTest : public ::testing::Test {
  protected:
    using Facts = ShopKindFacts<Kind>;

    // Kind::kWorn is a pointer to a member, which picks this kind's field out of the character's
    // credentials. The value -1 means that nothing of the kind is worn.
    [[nodiscard]] int32_t Worn() const { return shop.character.playerCredentials.*Kind::kWorn; }

    TestShop shop;
    // A reference into the shop, so it has to be declared after it: members are initialised in the
    // order of their declaration.
    TestShopKind<Kind>& k = shop.kind<Kind>();
};

// Gives each typed test its kind's name in the output instead of a bare index.
struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return ShopKindFacts<Kind>::kName;
    }
};

using Kinds = ::testing::Types<HatKind, ShoeKind, GloveKind, BackpackKind, BeltKind>;
TYPED_TEST_SUITE(AccessoryBoxUIInfoTest, Kinds, KindNames);

TYPED_TEST(AccessoryBoxUIInfoTest, BoxesShowTheirItemsBonusAndPriceAndPicture) {
    auto& k = this->k;
    const auto cases = LabelCases<TypeParam>();
    // Only the first two of the shop's three items get values here, and they get them before Build
    // makes the boxes.
    for (size_t i = 0; i < cases.size(); ++i) cases[i].set(k.items[i]);
    this->shop.Build();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto* box = k.BoxAt(i);
        ASSERT_NE(box, nullptr);
        Lines shown = TestFixture::Facts::BonusLines(*box);
        // The price comes last, matching the order in which the expected lines are written.
        shown.push_back(box->PriceText->text);
        EXPECT_EQ(shown, cases[i].lines) << i;
        // Compared by address: the box must show the very sprite of its item, not one that looks
        // the same.
        EXPECT_EQ(box->ItemImage->sprite, &k.sprites[i]) << i;
    }
}

TYPED_TEST(AccessoryBoxUIInfoTest, APressAsksTheDialogueToOpenWithTheKindIdAndTheBoxObject) {
    auto& k = this->k;
    this->shop.Build();
    // The word template is needed because the shop's type depends on the test's type parameter
    // here.
    auto& recorder = this->shop.scene.CreateGameObject("OpenRecorder").template AddComponent<OpenRecorder>();
    recorder.channel = &this->shop.open;
    this->shop.open.Subscribe(&recorder, &OpenRecorder::On);

    // The third box is pressed, so a request that always named the first one would fail.
    k.BoxAt(2)->BtnClick();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, TestFixture::Facts::kTypeId);
    EXPECT_EQ(recorder.calls[0].second, &k.BoxAt(2)->gameObject());
    // The dialogue listens on the same channel, and has opened for the box.
    EXPECT_EQ(this->shop.dialogue->CurrentSelectedObject.get(), &k.BoxAt(2)->gameObject());
    EXPECT_EQ(this->shop.dialogue->CurrentSelectedId, TestFixture::Facts::kTypeId);
}

TYPED_TEST(AccessoryBoxUIInfoTest, SelectingEquipsForTheCurrentCharacterAndUnselectingOnlyTakesItOff) {
    auto& k = this->k;
    this->shop.Build();
    auto* box = k.BoxAt(2);
    // Equipping writes two places, the stored selection and the character's worn field, and then
    // tells the panel and the body once each.
    TestFixture::Facts::Select(*box, true);
    EXPECT_EQ(k.Selected(), k.Id(2));
    EXPECT_EQ(this->Worn(), k.Id(2));
    EXPECT_EQ(this->shop.panel->shown, (std::vector<PlayerCredentialsAsset*>{&this->shop.character}));
    EXPECT_EQ(this->shop.body->count(), 1u);
    // The panel is redrawn before the body redresses.
    EXPECT_EQ(this->shop.log, (Lines{"Panel", "Body"}));

    // Unselecting clears only the worn field. Whoever needs the selection cleared too, as a sale
    // does, has to do that separately.
    TestFixture::Facts::Select(*box, false);
    EXPECT_EQ(this->Worn(), -1);
    EXPECT_EQ(k.Selected(), k.Id(2));  // the global selection stays
    // Taking off redraws the panel as well, so that the stats lose the item's bonus at once.
    EXPECT_EQ(this->shop.panel->shown.size(), 2u);
    EXPECT_EQ(this->shop.body->count(), 2u);
    EXPECT_EQ(this->shop.log, (Lines{"Panel", "Body", "Panel", "Body"}));
}

// There are two ways to have no character, and both are tried: a provider that answers null, and
// no provider at all.
TYPED_TEST(AccessoryBoxUIInfoTest, WithoutACurrentCharacterSelectingDoesNothing) {
    auto& k = this->k;
    this->shop.Build();
    auto* box = k.BoxAt(0);
    this->shop.currentProbe->answer = nullptr;
    TestFixture::Facts::Select(*box, true);
    // With the event itself gone, the box must check it before asking; both selecting and
    // unselecting pass through that check.
    box->GetCurrentPlayerCredentialsEvent = nullptr;
    TestFixture::Facts::Select(*box, true);
    TestFixture::Facts::Select(*box, false);
    EXPECT_EQ(k.Selected(), -1);
    EXPECT_EQ(this->Worn(), -1);
    // An empty log shows that neither the panel nor the body was told of a change that never
    // happened.
    EXPECT_TRUE(this->shop.log.empty());
}

}  // namespace
}  // namespace hh
