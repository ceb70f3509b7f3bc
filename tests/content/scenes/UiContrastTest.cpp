// Every text and icon of the built menu, run HUD, shop, dialogue, panels and pop-ups reads against what it is
// drawn on: a contrast ratio of at least 4.5:1 (relative luminance, sRGB), for normal vision and the two
// common red-green deficiencies. An icon's colour is its sprite's fill (the atlas texels brighter than the
// ink outline) times its tint; its background is the nearest surface drawn before it under its centre (a
// panel, button or disc), composited over the world's sky and its grass when see-through, the worse counting;
// an outlined text is measured against its own outline. An item's picture in the shop and its dialogue
// reads by its fill or by its silhouette's rim (the outermost opaque texels), whichever stands out more.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "character/AccessoryKindInfo.h"
#include "content/art/SpriteId.h"
#include "content/models/AccessoryModels.h"
#include "platform/device/Random.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiLayout.h"
#include "support/ColourVision.h"
#include "support/HeadlessGame.h"
#include "support/OutcomeCards.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::ColourVision;
using testing::HeadlessGame;

constexpr glm::vec3 kSky{0.40f, 0.64f, 0.95f};
constexpr glm::vec3 kGrass{0.55f, 0.78f, 0.35f};
constexpr float kMinimum = 4.5f;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(glm::vec3 c) { return 0.2126f * Linear(c.x) + 0.7152f * Linear(c.y) + 0.0722f * Linear(c.z); }
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(glm::clamp(a, 0.0f, 1.0f)), lb = Luminance(glm::clamp(b, 0.0f, 1.0f));
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The game's name of the sprite an image is drawn with (its handle is its SpriteId).
SpriteId GameSprite(const Image* image) {
    return image->sprite != nullptr ? static_cast<SpriteId>(image->sprite->atlasSprite.index)
                                    : SpriteId::WhiteSquare;
}

bool IsSurface(SpriteId id) {
    switch (id) {
        case SpriteId::WhiteSquare:
        case SpriteId::RoundedPanel:
        case SpriteId::RoundedButton:
        case SpriteId::Circle:
        case SpriteId::UpgradeButton:
        case SpriteId::UpgradeButtonOff:
        case SpriteId::Ribbon:
        case SpriteId::PillOff:
            return true;
        default:
            return false;
    }
}

class UiContrastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::Shared().Seed(7);
        atlas_ = SpriteAtlas::Build();
        for (AccessoryPart part :
             {AccessoryPart::Hat, AccessoryPart::Backpack, AccessoryPart::RightShoe, AccessoryPart::LeftShoe,
              AccessoryPart::RightGlove, AccessoryPart::LeftGlove, AccessoryPart::Belt}) {
            for (std::string_view model : AccessoryModels::Names(part))
                pictures_.insert(
                    static_cast<SpriteId>(AccessoryModels::Picture(part, model)->atlasSprite.index));
        }
    }

    // The mean colour of a sprite's fill: its opaque texels, less the ink outline and its soft edge
    // (those darker than a third of the brightest).
    glm::vec3 FillOf(SpriteId id) {
        const AtlasRegion& r = atlas_.Region(id);
        std::vector<glm::vec3> opaque;
        float brightest = 0.0f;
        for (int y = 0; y < r.size.y; ++y) {
            for (int x = 0; x < r.size.x; ++x) {
                const glm::u8vec4 p = atlas_.image().At(r.origin.x + x, r.origin.y + y);
                if (p.w < 230) continue;
                const glm::vec3 c = glm::vec3(p) / 255.0f / (static_cast<float>(p.w) / 255.0f);
                opaque.push_back(c);
                brightest = std::max(brightest, Luminance(c));
            }
        }
        glm::vec3 sum{0.0f};
        int n = 0;
        for (const glm::vec3 c : opaque) {
            if (Luminance(c) < brightest / 3.0f) continue;
            sum += c;
            ++n;
        }
        return n > 0 ? sum / static_cast<float>(n) : glm::vec3(1.0f);
    }

    // The mean colour of a sprite's rim: the opaque texels next to a see-through one.
    glm::vec3 RimOf(SpriteId id) {
        const AtlasRegion& r = atlas_.Region(id);
        auto alpha = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= r.size.x || y >= r.size.y) return 0;
            return static_cast<int>(atlas_.image().At(r.origin.x + x, r.origin.y + y).w);
        };
        glm::vec3 sum{0.0f};
        int n = 0;
        for (int y = 0; y < r.size.y; ++y) {
            for (int x = 0; x < r.size.x; ++x) {
                if (alpha(x, y) < 230) continue;
                if (std::min({alpha(x - 1, y), alpha(x + 1, y), alpha(x, y - 1), alpha(x, y + 1)}) >= 64)
                    continue;
                const glm::u8vec4 p = atlas_.image().At(r.origin.x + x, r.origin.y + y);
                sum += glm::vec3(p) / 255.0f / (static_cast<float>(p.w) / 255.0f);
                ++n;
            }
        }
        return n > 0 ? sum / static_cast<float>(n) : glm::vec3(1.0f);
    }

    // The colour a surface shows where things are drawn on it: its fill, but the dark inside of a rimmed
    // pill, whose rim is the brighter part.
    glm::vec3 SurfaceOf(SpriteId id) {
        if (id != SpriteId::PillOff) return FillOf(id);
        const AtlasRegion& r = atlas_.Region(id);
        const glm::u8vec4 p = atlas_.image().At(r.origin.x + r.size.x / 2, r.origin.y + r.size.y / 2);
        return glm::vec3(p) / 255.0f / std::max(static_cast<float>(p.w) / 255.0f, 1e-3f);
    }

    // Every failure on the screen as it stands, for one way of seeing.
    std::vector<std::string> Failures(HeadlessGame& game, const char* screen, const ColourVision& vision) {
        UiLayout layout;
        layout.Build(game.scene(), {540.0f, 960.0f});
        const auto& elements = layout.elements();
        std::vector<std::string> out;
        for (size_t i = 0; i < elements.size(); ++i) {
            const UiElement& e = elements[i];
            if (e.colour.w < 0.05f || e.rect.width < 1.0f || e.rect.height < 1.0f) continue;
            glm::vec3 fg;
            std::optional<glm::vec3> rim;  // a picture's silhouette
            std::optional<glm::vec3> own;  // an outline
            std::string what;
            if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
                if (text->text.empty()) continue;
                fg = glm::vec3(e.colour);
                if (text->outline > 0.0f) own = glm::vec3(text->outlineColour);
                what = "\"" + text->text + "\"";
            } else if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
                const SpriteId id = GameSprite(image);
                if (IsSurface(id) || image->filled) continue;
                fg = FillOf(id) * glm::vec3(e.colour);
                if (pictures_.count(id) != 0) rim = RimOf(id) * glm::vec3(e.colour);
                what = fmt::format("{} {}", rim ? "picture" : "icon", GetSpriteInfo(id).name);
            } else {
                continue;
            }
            what += " (" + e.graphic->gameObject().name + ")";
            // A focus frame is drawn round a button, not over its middle: it reads against what lies
            // just outside it.
            const auto* frameImage = dynamic_cast<const Image*>(e.graphic);
            const bool frame = frameImage != nullptr && frameImage->sprite != nullptr &&
                               frameImage->sprite->atlasSprite == SpriteId::FocusFrame;
            const glm::vec2 centre{frame ? e.rect.x - 2.0f : e.rect.x + e.rect.width * 0.5f,
                                   e.rect.y + e.rect.height * 0.5f};
            // The surfaces under the centre, from the world up: each composited over what lies below.
            std::vector<glm::vec3> under{kSky, kGrass};
            for (size_t j = 0; j < i; ++j) {
                const UiElement& s = elements[j];
                const auto* surface = dynamic_cast<const Image*>(s.graphic);
                if (surface == nullptr || surface->filled) continue;
                const SpriteId id = GameSprite(surface);
                if (!IsSurface(id) || s.colour.w < 0.05f) continue;
                if (centre.x < s.rect.x || centre.x > s.rect.x + s.rect.width || centre.y < s.rect.y ||
                    centre.y > s.rect.y + s.rect.height)
                    continue;
                const glm::vec3 colour = SurfaceOf(id) * glm::vec3(s.colour);
                for (glm::vec3& u : under) u = glm::mix(u, colour, s.colour.w);
            }
            float worst = 100.0f;
            for (const glm::vec3 u : under) {
                const glm::vec3 back = own.value_or(u);
                const glm::vec3 shown = glm::mix(back, fg, e.colour.w);
                float contrast = Contrast(vision.Seen(shown), vision.Seen(back));
                if (rim)
                    contrast = std::max(
                        contrast, Contrast(vision.Seen(glm::mix(back, *rim, e.colour.w)), vision.Seen(back)));
                worst = std::min(worst, contrast);
            }
            if (worst < kMinimum) out.push_back(fmt::format("{} {}: {:.2f}:1", screen, what, worst));
        }
        return out;
    }

    void ExpectReadable(HeadlessGame& game, const char* screen) {
        for (const ColourVision* vision :
             {&ColourVision::Normal, &ColourVision::Protanopia, &ColourVision::Deuteranopia}) {
            const std::vector<std::string> failures = Failures(game, screen, *vision);
            std::string all;
            for (const std::string& f : failures) all += "\n  " + f;
            EXPECT_TRUE(failures.empty()) << vision->name << ":" << all;
        }
    }

    SpriteAtlas atlas_;
    std::set<SpriteId> pictures_;
    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
};

TEST_F(UiContrastTest, EveryTextAndIconOfTheMenuAndTheRunHudReads) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    game.keys().SetCoins("15");
    ExpectReadable(game, "menu");
    game.PressKey(Key::Right);  // a character not owned: its price and buy button
    ExpectReadable(game, "menu, a locked character");
    game.PressKey(Key::Left);
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(4 * HeadlessGame::kFps);
    ExpectReadable(game, "run");
}

TEST_F(UiContrastTest, EveryTextAndIconOfTheShopTheDialogueThePanelsAndThePopUpsReads) {
    HeadlessGame game(folder.Path());
    game.ToMenu();
    const int eased = HeadlessGame::kFps / 2;  // every panel stands whole
    game.keys().SetCoins("60");                // some items covered, some not
    ASSERT_TRUE(game.Tap("SettingsButton"));
    game.Step(eased);
    ExpectReadable(game, "settings");
    ASSERT_TRUE(game.Tap("CloseButton"));

    ASSERT_TRUE(game.Tap("ShopButton"));
    game.Step(eased);
    // Every kind's page, with every item's picture in its box.
    for (const AccessoryKind kind : kAccessoryKinds) {
        const std::string word(Info(kind).word);
        ASSERT_TRUE(game.Tap(word + "Tab")) << word;
        game.Step(eased);
        ExpectReadable(game, ("shop, " + word).c_str());
    }
    ASSERT_TRUE(game.Tap("HatTab"));
    game.Step(eased);
    // The top hat (120 coins) through the keys: with the wallet short, then covered.
    game.PressKey(Key::Right);
    game.PressKey(Key::Right);
    game.PressKey(Key::Enter);
    ASSERT_NE(game.FindActive("BuyAndSellDialogue"), nullptr);
    game.Step(eased);
    ExpectReadable(game, "dialogue, short");
    game.keys().SetCoins("500");
    game.Step(2);
    ExpectReadable(game, "dialogue, covered");
    game.PressKey(Key::Escape);
    game.Settle();  // panels come and go with their motion
    ASSERT_EQ(game.FindActive("BuyAndSellDialogue"), nullptr);
    ASSERT_TRUE(game.Tap("OwnedPageButton"));
    ExpectReadable(game, "shop, the empty owned page");
    ASSERT_TRUE(game.Tap("ShopCloseButton"));
    game.Settle();  // the menu slides back before Play is pressed

    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(2 * HeadlessGame::kFps);
    ASSERT_TRUE(game.Tap("PauseButton"));
    game.Step(eased);
    ExpectReadable(game, "pause");
    ASSERT_TRUE(game.Tap("ResumeButton"));
    // Home at once: the turn back, the line behind the start, and the completion's pop-up.
    ASSERT_NO_FATAL_FAILURE(testing::TurnBackToTheCompletionCard(game));
    ExpectReadable(game, "completed");

    ASSERT_NO_FATAL_FAILURE(testing::RetryIntoTheFailureCard(game));
    ExpectReadable(game, "failed");
}

}  // namespace
}  // namespace hh
