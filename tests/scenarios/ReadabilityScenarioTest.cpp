// What makes the game's screens read, through the built game: key hints stay hidden from a player on
// the mouse or a finger and show, large enough, after a key or a controller button; the settings' detail
// lines are as large and fit their rows; the headers of the
// panels and pop-ups are ribbons, not buttons; modal cards are opaque; the shop's open page is plainly
// the selected one and an empty page says so; the settings' speaker follows the sound setting.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/art/SpriteId.h"
#include "platform/device/Random.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiLayout.h"
#include "presentation/KeyHintReveal.h"
#include "support/HeadlessGame.h"
#include "support/OutcomeCards.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;

// Half a second of frames. The tests step this long after opening a panel and before measuring it,
// since a panel still easing in would give sizes and positions that are not its final ones.
constexpr int kEased = HeadlessGame::kFps / 2;  // a panel stands whole

// The atlas index is cast straight to SpriteId, so the two numberings must agree. An image without
// a sprite reads as WhiteSquare, so a comparison with Ribbon or PillOff fails cleanly instead of
// following a null pointer.
SpriteId SpriteOf(const Image& image) {
    return image.sprite != nullptr ? static_cast<SpriteId>(image.sprite->atlasSprite.index)
                                   : SpriteId::WhiteSquare;
}

// The active object of this name under an active object named `under`.
GameObject* FindUnder(HeadlessGame& game, const std::string& under, const std::string& name) {
    // Walks up from the parent of each candidate, so an object never counts as being under itself,
    // and the ancestor may be at any depth. The first match in scene order wins. Naming the
    // ancestor matters because names repeat: each settings row has its own "Detail", and
    // "SoundRow" or "GhostRow" picks the right one.
    for (const auto& object : game.scene().objects()) {
        if (object->name != name || !object->activeInHierarchy()) continue;
        for (const Transform* t = object->transform().parent(); t != nullptr; t = t->parent()) {
            if (t->gameObject().name == under) return object.get();
        }
    }
    return nullptr;
}

// Starts at the object itself, so a Button on the header counts as well as one on an ancestor.
bool UnderAButton(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Button>() != nullptr) return true;
    }
    return false;
}

class ReadabilityScenarioTest : public ::testing::Test {
  protected:
    // A fixed seed makes the random draws repeat from one execution to the next, which matters for
    // the tests that play a run.
    void SetUp() override { Random::Shared().Seed(7); }

    // The key hints of the screen on show: how many are shown, and the smallest text among them in
    // pixels of the default window.
    struct Hints {
        int placed = 0;  // hint holders in the active hierarchy
        int shown = 0;
        // Starts above any real text size so that the first measured text replaces it. It keeps
        // this value when no shown strip has text, so read it together with `shown`.
        float smallestPixels = 1e9f;
    };
    // Lays the scene out at 540 by 960 and counts each active KeyHintReveal, then measures the
    // texts beneath its strip. The layout is built afresh on each call, so a result describes only
    // the moment of the call.
    static Hints HintsOf(HeadlessGame& game) {
        Hints out;
        UiLayout layout;
        layout.Build(game.scene(), {540.0f, 960.0f});
        for (const KeyHintReveal* reveal : game.scene().FindObjectsOfType<KeyHintReveal>()) {
            if (!reveal->gameObject().activeInHierarchy()) continue;
            // Counted before the strip is looked at, so a hidden hint is still placed. That lets a
            // test tell "hidden" from "not there at all".
            ++out.placed;
            const GameObject* strip = reveal->hint.get();
            if (strip == nullptr || !strip->activeInHierarchy()) continue;
            ++out.shown;
            for (const UiElement& e : layout.elements()) {
                const auto* text = dynamic_cast<const Text*>(e.graphic);
                if (text == nullptr || text->text.empty()) continue;
                // A text belongs to the hint when the strip is the text's own object or any
                // ancestor of it. Its size on screen is the font size times the element's scale:
                // size 24 at 0.75 pixels per unit gives 18.
                for (const Transform* t = &e.graphic->gameObject().transform(); t != nullptr;
                     t = t->parent()) {
                    if (&t->gameObject() == strip) {
                        out.smallestPixels = std::min(out.smallestPixels, text->fontSize * e.pixelsPerUnit);
                        break;
                    }
                }
            }
        }
        return out;
    }

    testing::ScopedWallClock wallClock{638396640000000000};
    // The folder belongs to the fixture and outlives the games, which are locals of the test
    // bodies. A test can therefore start a second game on the data the first one left.
    testing::TempFolder folder;
};

// A press of each kind, after the menu was used by pointer only.
struct Press {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores; `name` is the free wording for failure messages.
    const char* id;
    const char* name;
    // A plain function pointer, so the lambdas given for it must not capture anything.
    void (*press)(HeadlessGame&);
};

class KeyHintTest : public ReadabilityScenarioTest, public ::testing::WithParamInterface<Press> {};

TEST_P(KeyHintTest, HintsShowOnlyAfterAKeyOrControllerPressAndAreAtLeastEighteenPixels) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(kEased);
    Hints hints = HintsOf(game);
    // Without this the next check would also pass on a screen that has no hints at all.
    ASSERT_GE(hints.placed, 2) << "the menu's and the settings' hints";
    EXPECT_EQ(hints.shown, 0) << "a pointer alone reveals no hint";
    ASSERT_TRUE(game.Tap("CloseButton"));
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(kEased);
    EXPECT_EQ(HintsOf(game).shown, 0);

    // The press is made in the shop, after taps alone have opened and closed panels, so it is the
    // only thing that can have revealed the hints.
    GetParam().press(game);
    game.Step(2);
    hints = HintsOf(game);
    EXPECT_EQ(hints.shown, hints.placed) << GetParam().name << " reveals every hint on show";
    EXPECT_GE(hints.smallestPixels, 18.0f);
    // They stay for the session, on every screen.
    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Step(kEased);
    hints = HintsOf(game);
    // Keeps the equality below from holding as 0 == 0 once the shop is closed.
    EXPECT_GE(hints.placed, 1);
    EXPECT_EQ(hints.shown, hints.placed);
    EXPECT_GE(hints.smallestPixels, 18.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, KeyHintTest,
    ::testing::Values(Press{"Key", "a key", [](HeadlessGame& g) { g.PressKey(Key::Down); }},
                      Press{"Controller", "a controller button",
                            [](HeadlessGame& g) { g.PressPad(PadButton::DPadDown); }}),
    [](const ::testing::TestParamInfo<Press>& info) { return std::string(info.param.id); });

// Each setting's detail line ("Every sound of the game") reads at 18 px or more in the default window,
// on one line that fits its box, within its row and clear of its ON / OFF toggle.
TEST_F(ReadabilityScenarioTest, SettingDetailLinesAreAtLeastEighteenPixelsAndFitTheirRows) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(kEased);
    std::string error;
    // A font loaded just for measuring; the game's own layout supplies the rectangles and the
    // scale.
    const std::unique_ptr<FontAtlas> font = FontAtlas::Load({}, error);
    ASSERT_NE(font, nullptr) << error;
    UiLayout layout;
    layout.Build(game.scene(), {540.0f, 960.0f});
    // Finds the rectangle through an object's graphic, so an object that draws nothing gives
    // nullopt. The row and the toggle must each have a graphic in the layout for the checks below.
    auto rectOf = [&](const GameObject& object) -> std::optional<PixelRect> {
        for (const UiElement& e : layout.elements()) {
            if (&e.graphic->gameObject() == &object) return e.rect;
        }
        return std::nullopt;
    };
    // Each entry is the stem of the object names: "Sound" leads to "SoundRow" and "SoundToggle". A
    // new setting is checked only once its stem is added here.
    const char* const kRows[] = {"Sound", "Vibration", "AutoPause", "Ghost"};
    for (const char* name : kRows) {
        SCOPED_TRACE(name);
        GameObject* row = FindUnder(game, "SettingsDialogue", std::string(name) + "Row");
        GameObject* detail = FindUnder(game, std::string(name) + "Row", "Detail");
        GameObject* toggle = FindUnder(game, std::string(name) + "Row", std::string(name) + "Toggle");
        ASSERT_NE(row, nullptr);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(toggle, nullptr);
        const auto* text = detail->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->text.empty());
        const UiElement* drawn = nullptr;
        for (const UiElement& e : layout.elements())
            if (e.graphic == text) drawn = &e;
        ASSERT_NE(drawn, nullptr);
        const float pixels = text->fontSize * drawn->pixelsPerUnit;
        EXPECT_GE(pixels, 18.0f) << "\"" << text->text << "\"";
        // Size and weight must be those the line is drawn with, because bold or larger text is
        // wider and the measured width would otherwise belong to a different line.
        TextStyle style;
        style.pixelSize = pixels;
        style.weight = text->bold ? FontWeight::Bold : FontWeight::Regular;
        const glm::vec2 size = MeasureText(*font, text->text, style);
        // Half a pixel is allowed for rounding: in a box 200 wide, a text of 200.4 passes and one
        // of 200.6 fails.
        EXPECT_LE(size.x, drawn->rect.width + 0.5f) << "\"" << text->text << "\" fits its box on one line";
        const std::optional<PixelRect> rowRect = rectOf(*row);
        const std::optional<PixelRect> toggleRect = rectOf(*toggle);
        ASSERT_TRUE(rowRect.has_value());
        ASSERT_TRUE(toggleRect.has_value());
        // Left, top and bottom are held against the row, but the right edge against the toggle's
        // left edge, which is the tighter limit for a toggle standing at the right.
        const PixelRect& box = drawn->rect;
        EXPECT_GE(box.x, rowRect->x);
        EXPECT_GE(box.y, rowRect->y);
        EXPECT_LE(box.y + box.height, rowRect->y + rowRect->height + 0.5f);
        EXPECT_LE(box.x + box.width, toggleRect->x + 0.5f) << "clear of the toggle";
    }
}

TEST_F(ReadabilityScenarioTest, HeadersAreRibbonsAndModalCardsAreOpaque) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    // The header's title, the panel it stands on, and the card's colour.
    auto expectRibbonOnOpaqueCard = [&](const std::string& panel, const std::string& title) {
        // An ASSERT in this lambda leaves only the lambda, so after a failure on one panel the
        // test still goes on to the next.
        GameObject* card = FindUnder(game, panel, "Card");
        ASSERT_NE(card, nullptr) << panel;
        const auto* cardImage = card->GetComponent<Image>();
        ASSERT_NE(cardImage, nullptr) << panel;
        EXPECT_GE(cardImage->color.w, 0.999f) << panel << ": the card hides what lies behind it";
        GameObject* header = FindUnder(game, panel, "Header");
        ASSERT_NE(header, nullptr) << panel;
        const auto* band = header->GetComponent<Image>();
        ASSERT_NE(band, nullptr) << panel;
        EXPECT_EQ(SpriteOf(*band), SpriteId::Ribbon) << panel;
        EXPECT_FALSE(band->raycastTarget) << panel << ": a header takes no taps";
        EXPECT_FALSE(UnderAButton(*header)) << panel << ": a header is no button";
        bool titled = false;
        // An empty title accepts any text that is not empty, for a panel whose heading is not
        // fixed here, such as BuyAndSellDialogue.
        for (const Text* text : header->GetComponentsInChildren<Text>())
            titled = titled || text->text == title || (title.empty() && !text->text.empty());
        EXPECT_TRUE(titled) << panel << " is headed \"" << title << "\"";
    };

    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(kEased);
    expectRibbonOnOpaqueCard("SettingsDialogue", "SETTINGS");
    ASSERT_TRUE(game.Tap("CloseButton"));
    game.Settle();

    game.keys().SetCoins("60");
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(kEased);
    const GameObject* shopPanel = game.FindActive("ShopPanel");
    ASSERT_NE(shopPanel, nullptr);
    EXPECT_GE(shopPanel->GetComponent<Image>()->color.w, 0.999f) << "the shop hides the menu";
    game.PressKey(Key::Right);
    game.PressKey(Key::Enter);
    game.Step(kEased);
    expectRibbonOnOpaqueCard("BuyAndSellDialogue", "");
    // The dialogue is closed and given time to leave before the shop's own close button is tapped.
    game.PressKey(Key::Escape);
    game.Settle();
    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Settle();

    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(2 * HeadlessGame::kFps);
    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step(kEased);
    expectRibbonOnOpaqueCard("PauseDialogue", "PAUSED");
    ASSERT_TRUE(game.Tap("ResumeButton"));
    // A fatal failure inside the helper returns only from the helper; this wrapper stops the test
    // too, so the card is not examined when it was never reached.
    ASSERT_NO_FATAL_FAILURE(testing::TurnBackToTheCompletionCard(game));
    expectRibbonOnOpaqueCard("LevelCompletePopUp", "HOME SAFE");
    ASSERT_NO_FATAL_FAILURE(testing::RetryIntoTheFailureCard(game));
    expectRibbonOnOpaqueCard("GameOverPopUp", "OUT OF STAMINA");
}

TEST_F(ReadabilityScenarioTest, TheOpenShopPageIsPlainlySelectedAndAnEmptyPageSaysSo) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(kEased);
    // The open page's button: the raised button, larger; the other a rimmed pill.
    auto looks = [&](const char* button) {
        // EXPECT is used because ASSERT cannot return from a lambda that yields a value. A missing
        // button gives WhiteSquare, which matches neither expected look.
        const GameObject* object = game.FindActive(button);
        EXPECT_NE(object, nullptr) << button;
        return object != nullptr ? SpriteOf(*object->GetComponent<Image>()) : SpriteId::WhiteSquare;
    };
    auto width = [&](const char* button) { return game.RectOf(button).value_or(PixelRect{}).width; };
    EXPECT_EQ(looks("BuyPageButton"), SpriteId::RoundedButton);
    EXPECT_EQ(looks("OwnedPageButton"), SpriteId::PillOff);
    EXPECT_GT(width("BuyPageButton"), width("OwnedPageButton"));
    // Absent on the buy page, so finding the note later shows that it came with the page switch.
    EXPECT_EQ(game.FindActive("EmptyOwnedNote"), nullptr);

    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    game.Step(kEased);
    EXPECT_EQ(looks("OwnedPageButton"), SpriteId::RoundedButton);
    EXPECT_EQ(looks("BuyPageButton"), SpriteId::PillOff);
    EXPECT_GT(width("OwnedPageButton"), width("BuyPageButton"));
    const GameObject* note = game.FindActive("EmptyOwnedNote");
    ASSERT_NE(note, nullptr) << "nothing owned: the page says so";
    bool says = false;
    for (const Text* text : note->GetComponentsInChildren<Text>())
        says = says || text->text == "NOTHING OWNED YET";
    EXPECT_TRUE(says);
}

TEST_F(ReadabilityScenarioTest, TheSpeakerIsCrossedOutWhileSoundIsOffAndComesBackSo) {
    auto speaker = [](HeadlessGame& game) {
        const GameObject* row = game.FindActive("SoundRow");
        EXPECT_NE(row, nullptr);
        // The row may hold other images, so those with any other sprite are passed over.
        for (const Image* image : row->GetComponentsInChildren<Image>()) {
            const SpriteId id = SpriteOf(*image);
            if (id == SpriteId::Speaker || id == SpriteId::SpeakerOff) return id;
        }
        ADD_FAILURE() << "no speaker in the sound row";
        return SpriteId::WhiteSquare;
    };
    {
        // The inner scope destroys this game before the second one opens the same folder.
        HeadlessGame game(folder.Path());
        game.ToMenu();
        ASSERT_TRUE(game.Tap("SettingsButton"));
        game.Step(kEased);
        EXPECT_EQ(speaker(game), SpriteId::Speaker);
        ASSERT_TRUE(game.Tap("SoundToggle"));
        EXPECT_EQ(speaker(game), SpriteId::SpeakerOff);
        ASSERT_TRUE(game.Tap("SoundToggle"));
        EXPECT_EQ(speaker(game), SpriteId::Speaker);
        // Sound starts on, so an odd number of taps leaves it off: off, on, off. Ending on the
        // non-default state matters, since a fresh start with nothing stored would show the plain
        // speaker.
        ASSERT_TRUE(game.Tap("SoundToggle"));
        EXPECT_EQ(speaker(game), SpriteId::SpeakerOff);
    }
    // The next start shows the setting as kept.
    HeadlessGame game(folder.Path());
    game.ToMenu();
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(kEased);
    EXPECT_EQ(speaker(game), SpriteId::SpeakerOff);
}

}  // namespace
}  // namespace hh
