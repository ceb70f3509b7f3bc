// The shop boxes of all five kinds: their label texts, the open request they send, and equipping and
// unequipping through their select operations for the character the provider names.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "support/TestShop.h"

namespace hh {
namespace {

using testing::KindName;
using testing::OpenRecorder;
using Lines = std::vector<std::string>;

// These tests check the shop's number texts on their own and then the boxes that show them, run
// once per accessory kind. LabelCases supplies item values with the lines they must give; the
// values go into the shop's items, Build makes the boxes, and the shown texts are compared line by
// line. The later tests drive a box through BtnClick and SelectItem and read the outcome from the
// open channel, the store's selection, the character's worn items and the shared log, whose order
// of entries is part of what is checked.
TEST(ShopTextsTest, FloatsReadInTheGeneralFormatWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 4.0999994 has more digits than are shown: seven significant ones give 4.099999, where six
    // would have given 4.1. The two seven-digit whole numbers are the longest that still fit
    // without an exponent.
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
    // A whole number goes in as int32_t, and its sign is kept.
    EXPECT_EQ(ShopTexts::Line("BOOST BOTTLES : ", int32_t{-3}), "BOOST BOTTLES : -3");
    EXPECT_EQ(ShopTexts::BoxPrice(250.0f), "PRICE : 250");
    EXPECT_EQ(ShopTexts::DialoguePrice(250.0f), "$ 250");
}

// Per kind: two items' values and the lines their boxes show, bonus lines first, then the price.
struct LabelCase {
    // Writes the bonus and the price into an item of the test shop; it has to run before the shop
    // is built.
    std::function<void(AccessoryStatsAsset&)> set;
    Lines lines;
};

// Gives two cases per kind, and case i belongs to item i of the shop. A new kind needs its own
// branch here: without one it gets the empty list, and the box test would loop over nothing.
std::vector<LabelCase> LabelCases(AccessoryKind kind) {
    switch (kind) {
        case AccessoryKind::Hat:
            return {{[](AccessoryStatsAsset& s) {
                         s.Stamina = 4.0999994f;
                         s.price = 250.0f;
                     },
                     {"STAMINA BOOST : 4.099999", "PRICE : 250"}},
                    {[](AccessoryStatsAsset& s) {
                         s.Stamina = 30.0f;
                         s.price = 1234567.0f;
                     },
                     {"STAMINA BOOST : 30", "PRICE : 1234567"}}};
        case AccessoryKind::Shoe:
            return {{[](AccessoryStatsAsset& s) {
                         s.Speed = 2.0f;
                         s.price = 250.0f;
                     },
                     {"SPEED BOOST : 2", "PRICE : 250"}},
                    {[](AccessoryStatsAsset& s) {
                         s.Speed = 0.1f;
                         s.price = 40.0f;
                     },
                     {"SPEED BOOST : 0.1", "PRICE : 40"}}};
        case AccessoryKind::Glove:
            return {{[](AccessoryStatsAsset& s) {
                         s.MudSpeed = 1.75f;
                         s.price = 90.0f;
                     },
                     {"MUD BOOST : 1.75", "PRICE : 90"}},
                    {[](AccessoryStatsAsset& s) {
                         // A bonus of zero still gets its line, and a price of zero is shown as 0.
                         s.MudSpeed = 0.0f;
                         s.price = 0.0f;
                     },
                     {"MUD BOOST : 0", "PRICE : 0"}}};
        case AccessoryKind::Backpack:
            return {{[](AccessoryStatsAsset& s) {
                         s.StrengthOfHoldingCoins = 16;
                         s.price = 1000.0f;
                     },
                     {"CARRY BOOST : 16", "PRICE : 1000"}},
                    {[](AccessoryStatsAsset& s) {
                         s.StrengthOfHoldingCoins = 3;
                         s.price = 50.0f;
                     },
                     {"CARRY BOOST : 3", "PRICE : 50"}}};
        case AccessoryKind::Belt:
            // Two lines of bonus: the boost bottles first.
            return {{[](AccessoryStatsAsset& s) {
                         s.totalBoastBottles = 2;
                         s.totalStaminaBottles = 3;
                         s.price = 550.0f;
                     },
                     {"BOOST BOTTLES : 2", "STAMINA BOTTLES : 3", "PRICE : 550"}},
                    {[](AccessoryStatsAsset& s) {
                         s.totalBoastBottles = 0;
                         s.totalStaminaBottles = 1;
                         s.price = 60.0f;
                     },
                     {"BOOST BOTTLES : 0", "STAMINA BOTTLES : 1", "PRICE : 60"}}};
    }
    return {};
}

// The empty subclass gives the shared fixture a suite name of its own here, under which it is
// instantiated for the kinds.
class AccessoryBoxUIInfoTest : public testing::ShopKindTest<> {};

INSTANTIATE_TEST_SUITE_P(Kinds, AccessoryBoxUIInfoTest, ::testing::ValuesIn(kAccessoryKinds), KindName<>);

TEST_P(AccessoryBoxUIInfoTest, BoxesShowTheirItemsBonusAndPriceAndPicture) {
    const std::vector<LabelCase> cases = LabelCases(GetParam());
    // The values go in before Build, so the boxes are made from items that already hold them.
    for (size_t i = 0; i < cases.size(); ++i) cases[i].set(k.items[i]);
    shop.Build();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto* box = k.BoxAt(i);
        ASSERT_NE(box, nullptr);
        // The bonus lines come first and the price is appended, which matches the order in
        // LabelCase. A belt therefore compares three lines, the other kinds two.
        Lines shown = k.BonusLines(i);
        shown.push_back(box->PriceText->text);
        EXPECT_EQ(shown, cases[i].lines) << i;
        EXPECT_EQ(box->ItemImage->sprite, &k.sprites[i]) << i;
    }
}

TEST_P(AccessoryBoxUIInfoTest, APressAsksTheDialogueToOpenWithTheKindIdAndTheBoxObject) {
    shop.Build();
    auto& recorder = shop.scene.CreateGameObject("OpenRecorder").AddComponent<OpenRecorder>();
    recorder.channel = &shop.open;
    shop.open.Subscribe(&recorder, &OpenRecorder::On);

    k.BoxAt(2)->BtnClick();
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, k.TypeId());
    // The request carries the box's own GameObject, not the item; the dialogue gets from it to the
    // box.
    EXPECT_EQ(recorder.calls[0].second, &k.BoxAt(2)->gameObject());
    // The dialogue listens on the same channel, and has opened for the box.
    EXPECT_EQ(shop.dialogue->CurrentSelectedObject.get(), &k.BoxAt(2)->gameObject());
    EXPECT_EQ(shop.dialogue->CurrentSelectedId, k.TypeId());
}

TEST_P(AccessoryBoxUIInfoTest, SelectingEquipsForTheCurrentCharacterAndUnselectingOnlyTakesItOff) {
    shop.Build();
    auto* box = k.BoxAt(2);
    box->SelectItem(true);
    // Two separate places are checked: the selection, which is global, and what the current
    // character wears. Selecting sets both, while unselecting further down clears only the second.
    EXPECT_EQ(k.Selected(), k.Id(2));
    EXPECT_EQ(Worn(), k.Id(2));
    // Only this kind is worn.
    for (AccessoryKind other : kAccessoryKinds) {
        if (other != GetParam()) {
            // -1 stands for nothing worn.
            EXPECT_EQ(WornItem(shop.character.playerCredentials, other), -1);
        }
    }
    // One redraw, and it is for the character the provider named.
    EXPECT_EQ(shop.panel->shown, (std::vector<PlayerCredentialsAsset*>{&shop.character}));
    EXPECT_EQ(shop.body->count(), 1u);
    // The panel is redrawn before the body redresses.
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body"}));

    box->SelectItem(false);
    EXPECT_EQ(Worn(), -1);
    EXPECT_EQ(k.Selected(), k.Id(2));  // the global selection stays
    // Taking off redraws the panel as well, so that the stats lose the item's bonus at once.
    EXPECT_EQ(shop.panel->shown.size(), 2u);
    EXPECT_EQ(shop.body->count(), 2u);
    EXPECT_EQ(shop.log, (Lines{"Panel", "Body", "Panel", "Body"}));
}

TEST_P(AccessoryBoxUIInfoTest, WithoutACurrentCharacterSelectingDoesNothing) {
    shop.Build();
    auto* box = k.BoxAt(0);
    // The first way to have no current character: the provider is still subscribed but answers
    // null.
    shop.currentProbe->answer = nullptr;
    box->SelectItem(true);
    // And with no one left to answer who is current.
    using Probe = std::remove_pointer_t<decltype(shop.currentProbe)>;
    // The handler is named through the probe's own type, taken from the declaration of
    // currentProbe. With it gone the channel has no subscriber at all, which is the second way.
    shop.current.Unsubscribe(shop.currentProbe, &Probe::On);
    ASSERT_FALSE(shop.current.HasSubscribers());
    box->SelectItem(true);
    box->SelectItem(false);
    EXPECT_EQ(k.Selected(), -1);
    EXPECT_EQ(Worn(), -1);
    // Neither the panel nor the body was told, so the presses stopped before any redraw.
    EXPECT_TRUE(shop.log.empty());
}

}  // namespace
}  // namespace hh
