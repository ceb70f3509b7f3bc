// The UI holds in any window: laid out at 540 x 960, 1080 x 1920, 390 x 844 and 1280 x 720, every drawn
// rectangle of the menu, the shop and its dialogue, the panels (settings, daily bests, pause), the run
// HUD and the pop-ups stays within the portrait safe area (the reference width, centred, at the window's
// UI scale), no two buttons overlap and no two texts are drawn over each other. The game is played at
// that size: its taps land where that layout puts the buttons.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Random.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "support/HeadlessGame.h"
#include "support/OutcomeCards.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"
#include "track/DailyCourseAsset.h"

namespace hh {
namespace {

using testing::HeadlessGame;

struct Window {
    int width, height;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x + a.width > b.x + 0.5f && b.x + b.width > a.x + 0.5f && a.y + a.height > b.y + 0.5f &&
           b.y + b.height > a.y + 0.5f;
}

// True when `inner` lies in `outer`'s hierarchy (a label inside its button, a text over its panel).
bool Within(const GameObject& inner, const GameObject& outer) {
    for (const Transform* t = &inner.transform(); t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &outer) return true;
    }
    return false;
}

struct Drawn {
    std::string name;
    const GameObject* object;
    PixelRect rect;
};

bool Related(const GameObject& a, const GameObject& b) { return Within(a, b) || Within(b, a); }

// The game's font, read once for every case.
FontAtlas& Font() {
    static std::unique_ptr<FontAtlas> font = [] {
        std::string error;
        auto loaded = FontAtlas::Load({}, error);
        EXPECT_NE(loaded, nullptr) << error;
        return loaded;
    }();
    return *font;
}

// Where a text's glyphs are inked, as the render system lays them out: the union of its glyphs less
// the distance field's margin round each.
std::optional<PixelRect> InkOf(const Text& text, const UiElement& e) {
    TextStyle style;
    style.pixelSize = text.fontSize * e.pixelsPerUnit;
    style.horizontal = text.alignment == TextAlignment::Left    ? HorizontalAlign::Left
                       : text.alignment == TextAlignment::Right ? HorizontalAlign::Right
                                                                : HorizontalAlign::Center;
    style.vertical = text.verticalAlignment == TextVerticalAlignment::Top      ? VerticalAlign::Top
                     : text.verticalAlignment == TextVerticalAlignment::Bottom ? VerticalAlign::Bottom
                                                                               : VerticalAlign::Middle;
    style.weight = text.bold ? FontWeight::Bold : FontWeight::Regular;
    style.wrap = text.wrap;
    std::vector<GlyphQuad> glyphs;
    (void)LayoutText(Font(), text.text, e.rect, style, &glyphs);
    const float margin = static_cast<float>(FontSettings{}.padding) * style.pixelSize /
                         static_cast<float>(Font().bakePixelSize());
    std::optional<PixelRect> ink;
    for (const GlyphQuad& g : glyphs) {
        const float x0 = g.rect.x + margin, y0 = g.rect.y + margin;
        const float x1 = g.rect.x + g.rect.width - margin, y1 = g.rect.y + g.rect.height - margin;
        if (x1 <= x0 || y1 <= y0) continue;
        if (!ink) {
            ink = PixelRect{x0, y0, x1 - x0, y1 - y0};
            continue;
        }
        const float left = std::min(ink->x, x0), top = std::min(ink->y, y0);
        const float right = std::max(ink->x + ink->width, x1), bottom = std::max(ink->y + ink->height, y1);
        ink = PixelRect{left, top, right - left, bottom - top};
    }
    return ink;
}

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

class SafeAreaLayoutTest : public ::testing::TestWithParam<Window> {
  protected:
    void SetUp() override { Random::Shared().Seed(7); }

    glm::vec2 Size() const {
        return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    }

    // A game whose pointer lands on the screen of the window under test.
    void Sized(HeadlessGame& game) const { game.input->ui().screenSize = Size(); }

    void ExpectHeld(HeadlessGame& game, const char* screen) {
        const glm::vec2 size = Size();
        const float scale = std::min(size.x / 1080.0f, size.y / 1920.0f);
        const float safeWidth = std::min(size.x, 1080.0f * scale);
        const float left = (size.x - safeWidth) * 0.5f, right = left + safeWidth;
        UiLayout layout;
        layout.Build(game.scene(), size);
        const std::vector<UiElement>& elements = layout.elements();
        ASSERT_GT(elements.size(), 10u) << screen;
        for (const UiElement& e : elements) {
            if (e.colour.w < 0.01f) continue;
            const std::string what = fmt::format("{} {}", screen, e.graphic->gameObject().name);
            EXPECT_GE(e.rect.x, left - 1.0f) << what;
            EXPECT_LE(e.rect.x + e.rect.width, right + 1.0f) << what;
            EXPECT_GE(e.rect.y, -1.0f) << what;
            EXPECT_LE(e.rect.y + e.rect.height, size.y + 1.0f) << what;
        }
        // What a modal panel leaves in play: a modal's backdrop over the whole safe area puts everything
        // drawn before it out of reach, and an opaque surface hides what it covers whole.
        size_t inPlay = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            const UiElement& e = elements[i];
            if (dynamic_cast<const Image*>(e.graphic) != nullptr && e.graphic->raycastTarget &&
                e.colour.w > 0.01f && e.rect.width >= safeWidth - 1.0f && e.rect.height >= size.y - 1.0f)
                inPlay = i + 1;
        }
        auto hidden = [&](size_t i) {
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const UiElement& cover = elements[j];
                if (dynamic_cast<const Image*>(cover.graphic) == nullptr || cover.colour.w < 0.9f) continue;
                if (Related(cover.graphic->gameObject(), elements[i].graphic->gameObject())) continue;
                if (Contains(cover.rect, elements[i].rect)) return true;
            }
            return false;
        };
        std::vector<Drawn> texts;
        std::vector<Drawn> buttons;
        for (size_t i = inPlay; i < elements.size(); ++i) {
            const UiElement& e = elements[i];
            if (e.colour.w < 0.01f || hidden(i)) continue;
            const auto* text = dynamic_cast<const Text*>(e.graphic);
            if (text != nullptr && !text->text.empty()) {
                if (const std::optional<PixelRect> ink = InkOf(*text, e))
                    texts.push_back({"\"" + text->text + "\"", &e.graphic->gameObject(), *ink});
            }
            for (const Button* button : game.scene().FindObjectsOfType<Button>()) {
                if (button->isActiveAndEnabled() && button->graphic() == e.graphic)
                    buttons.push_back({button->gameObject().name, &button->gameObject(), e.rect});
            }
        }
        // A panel's buttons may stand on it, and a button's label in it: only pieces of separate
        // hierarchies are compared.
        auto expectApart = [&](const std::vector<Drawn>& pieces, const char* kind) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                for (size_t j = i + 1; j < pieces.size(); ++j) {
                    const Drawn& a = pieces[i];
                    const Drawn& b = pieces[j];
                    if (Related(*a.object, *b.object)) continue;
                    EXPECT_FALSE(Overlap(a.rect, b.rect))
                        << screen << ": " << kind << " " << a.name << " overlaps " << b.name;
                }
            }
        };
        expectApart(buttons, "button");
        expectApart(texts, "text");
    }

    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
};

TEST_P(SafeAreaLayoutTest, MenuRunHudPauseAndPopUpsStayInTheSafeAreaWithoutOverlaps) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    Sized(game);
    ExpectHeld(game, "menu");
    game.PressKey(Key::Right);  // a character not owned: its price and its buy button
    ExpectHeld(game, "menu, a locked character");
    game.PressKey(Key::Left);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(4 * HeadlessGame::kFps);
    ExpectHeld(game, "run");
    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step(HeadlessGame::kFps / 2);
    ExpectHeld(game, "pause");
    ASSERT_TRUE(game.Tap("ResumeButton"));
    ASSERT_NO_FATAL_FAILURE(testing::TurnBackToTheCompletionCard(game));
    ExpectHeld(game, "completed");
    ASSERT_NO_FATAL_FAILURE(testing::RetryIntoTheFailureCard(game));
    ExpectHeld(game, "failed");
}

TEST_P(SafeAreaLayoutTest, ShopDialogueSettingsAndDailyBestsStayInTheSafeArea) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    Sized(game);
    const int eased = HeadlessGame::kFps / 2;  // every panel stands whole
    game.keys().SetCoins("60");
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(eased);
    ExpectHeld(game, "settings");
    ASSERT_TRUE(game.Tap("CloseButton"));
    // The daily bests with both columns full: thirty days up to today.
    std::string table = "{";
    for (int back = 0; back < DailyCourseAsset::kDaysKept; ++back)
        table += (back == 0 ? "\"" : ",\"") + DailyCourseAsset::UtcDate(1768435200 - int64_t{86400} * back) +
                 "\":" + std::to_string(100 + back);
    game.assets.single<DailyCourseAsset>().today = "2026-01-15";
    game.store->SetString(DailyCourseAsset::kBestKey, table + "}");
    ASSERT_TRUE(game.Tap("DailyTableButton"));
    game.Step(eased);
    ASSERT_NE(game.FindActive("DailyTableRow29"), nullptr);
    ExpectHeld(game, "daily bests");
    ASSERT_TRUE(game.Tap("DailyTableCloseButton"));
    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(eased);
    ExpectHeld(game, "shop");
    game.PressKey(Key::Right);
    game.PressKey(Key::Right);
    game.PressKey(Key::Enter);
    ASSERT_NE(game.FindActive("BuyAndSellDialogue"), nullptr);
    game.Step(eased);
    ExpectHeld(game, "dialogue");
    game.PressKey(Key::Escape);
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    game.Step(eased);
    ExpectHeld(game, "shop, the owned page");
}

INSTANTIATE_TEST_SUITE_P(Windows, SafeAreaLayoutTest,
                         ::testing::Values(Window{540, 960}, Window{1080, 1920}, Window{390, 844},
                                           Window{1280, 720}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return fmt::format("w{}x{}", info.param.width, info.param.height);
                         });

}  // namespace
}  // namespace hh
