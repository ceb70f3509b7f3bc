// The desktop toast: drawn by the render phase over every canvas near the bottom centre, for 2.5 s of
// unscaled time with a fade over the last 0.4 s; a new message replaces the old; and the real pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "content/art/SpriteId.h"
#include "platform/app/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/gl/RenderTestContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/ScreenToast.h"

namespace hh {
namespace {

// The toast is drawn as an overlay of the render system and timed by the engine's clock. Tests
// show a message, step the engine and search the recorded draw lists for the panel and the text.
class ScreenToastTest : public ::testing::Test {
  protected:
    ScreenToastTest() { system.AddOverlay(toast); }
    // Runs before any member is destroyed, so the system and the toast both still exist when the
    // overlay is taken out.
    ~ScreenToastTest() override { system.RemoveOverlay(toast); }

    // Frames of 0.05 s until `seconds` of unscaled time have passed since the start.
    void RunUntil(double seconds) {
        while (engine.clock.unscaledTime + 1e-6 < seconds) engine.Step(0.05f);
    }

    // A canvas with one image over the whole screen.
    Image& FullScreenImage(int sortingOrder, glm::vec4 colour) {
        GameObject& canvas = scene.CreateGameObjectWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
        canvas.AddComponent<CanvasScaler>();
        GameObject& object = scene.CreateGameObjectWith<RectTransform>("Cover", &canvas.transform());
        // Anchors at opposite corners with no extra size stretch the image over its whole canvas,
        // whatever the viewport.
        static_cast<RectTransform&>(object.transform()).Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image& image = object.AddComponent<Image>();
        image.color = colour;
        return image;
    }

    // The toast's panel and text in the last frame's draw list, or null.
    [[nodiscard]] const SpriteDraw* Panel() const {
        // The panel is recognised by its sprite alone, which works because the cover images do not
        // use RoundedPanel. The pointer leads into the renderer's list, so tests fetch it again
        // after each step.
        for (const SpriteDraw& s : null.sprites()) {
            if (s.sprite == SpriteId::RoundedPanel) return &s;
        }
        return nullptr;
    }
    // These scenes hold no text of their own, so the last recorded text, if there is one, is the
    // toast's.
    [[nodiscard]] const RecordedText* Message() const {
        return null.texts().empty() ? nullptr : &null.texts().back();
    }

    Engine engine;
    NullRenderer null;
    glm::ivec2 viewport{540, 960};
    // The callback reads the member each time it is called, so a test can change the viewport
    // before it steps the engine.
    RenderSystem& system = engine.AddSystem<RenderSystem>(null, [this] { return viewport; });
    Scene& scene = engine.scenes.CreateEmptyActive("Toast");
    // Built from the engine's clock, so it must be declared after the engine.
    ScreenToast toast{engine.clock};
};

// The canvas with order 10 is created before the one with order -3, so drawing in creation order
// would fail. The expected sequence is blue, green, then the toast.
TEST_F(ScreenToastTest, TheMessageIsDrawnOverEveryCanvasNearTheBottomCentre) {
    FullScreenImage(10, {0.0f, 1.0f, 0.0f, 1.0f});
    FullScreenImage(-3, {0.0f, 0.0f, 1.0f, 1.0f});
    engine.StepFixed();
    EXPECT_EQ(Panel(), nullptr) << "nothing before a message";
    EXPECT_EQ(null.texts().size(), 0u);

    toast.Show("Saved");
    engine.StepFixed();
    // Two covers and one panel. The size is checked first because the lines below index the list.
    ASSERT_EQ(null.sprites().size(), 3u);
    EXPECT_EQ(null.sprites().back().sprite, SpriteId::RoundedPanel) << "after the topmost canvas";
    EXPECT_EQ(null.sprites()[1].colour, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f)) << "the canvases drew first";
    const SpriteDraw& panel = null.sprites().back();
    ASSERT_NE(Message(), nullptr);
    const RecordedText& text = *Message();
    EXPECT_EQ(text.text, "Saved");

    // Half the reference size on a 540 x 960 screen.
    const ScreenToastSettings& s = toast.settings;
    EXPECT_EQ(panel.colour, s.panelColour);
    EXPECT_FLOAT_EQ(panel.borderScale, 0.5f);
    EXPECT_FLOAT_EQ(panel.rect.x + panel.rect.width * 0.5f, 270.0f);
    // The panel is fixed by its bottom edge: half the margin, in screen pixels, lies between it
    // and the lower end of the screen.
    EXPECT_FLOAT_EQ(panel.rect.y + panel.rect.height, 960.0f - s.bottomMargin * 0.5f);
    EXPECT_GT(panel.rect.y, 960.0f * 0.6f) << "near the bottom";
    // Measured with the recorded style, which is already in screen pixels. The text size therefore
    // needs no further scaling below, while the padding, counted once for each side, is still
    // halved.
    const glm::vec2 measured = null.MeasureText("Saved", text.style);
    EXPECT_FLOAT_EQ(panel.rect.width, measured.x + 2.0f * s.padding.x * 0.5f);
    EXPECT_FLOAT_EQ(panel.rect.height, measured.y + 2.0f * s.padding.y * 0.5f);

    EXPECT_FLOAT_EQ(text.style.pixelSize, s.fontSize * 0.5f);
    EXPECT_EQ(text.style.colour, s.textColour);
    EXPECT_EQ(text.style.horizontal, HorizontalAlign::Center);
    EXPECT_EQ(text.style.vertical, VerticalAlign::Middle);
    EXPECT_TRUE(text.style.wrap);
    EXPECT_FLOAT_EQ(text.rect.x + text.rect.width * 0.5f, 270.0f);
    // The text rectangle may differ in size from the panel, so only their centres are compared.
    EXPECT_FLOAT_EQ(text.rect.y + text.rect.height * 0.5f, panel.rect.y + panel.rect.height * 0.5f);
}

// The times are counted from the start of the clock, which equals the message's own time because
// the test shows it before the first step.
struct FadeCase {
    double seconds;  // after the message came
    float opacity;   // 0: gone
};

// GoogleTest finds this overload by argument lookup and uses it for PrintToString, so a failing
// case is named in the trace.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.seconds << " s: opacity " << c.opacity; }

// The fade runs from 2.1 s to 2.5 s. At 2.3 s the opacity is (2.5 - 2.3) / 0.4 = 0.5 and at 2.4 s
// it is 0.25. The cases must stay in rising order, since RunUntil can only move time forward.
TEST_F(ScreenToastTest, ItShowsInFullThenFadesOverTheLastPartAndGoes) {
    toast.Show("Saved");
    for (const FadeCase& c : {FadeCase{0.05, 1.0f}, FadeCase{2.05, 1.0f}, FadeCase{2.3, 0.5f},
                              FadeCase{2.4, 0.25f}, FadeCase{2.55, 0.0f}, FadeCase{4.0, 0.0f}}) {
        SCOPED_TRACE(::testing::PrintToString(c));
        RunUntil(c.seconds);
        EXPECT_NEAR(toast.opacity(), c.opacity, 1e-3f);
        // The exact comparison is sound because the zero is a literal from the table. It marks the
        // cases where nothing at all may be drawn, not even a fully transparent panel.
        if (c.opacity == 0.0f) {
            EXPECT_EQ(Panel(), nullptr);
            EXPECT_EQ(Message(), nullptr);
            EXPECT_FALSE(toast.showing());
            continue;
        }
        ASSERT_NE(Panel(), nullptr);
        ASSERT_NE(Message(), nullptr);
        // Fading multiplies the panel's own alpha, so a panel that is translucent to begin with
        // keeps its proportion.
        EXPECT_NEAR(Panel()->colour.w, toast.settings.panelColour.w * c.opacity, 1e-3f);
        EXPECT_NEAR(Message()->style.colour.w, c.opacity, 1e-3f);
        EXPECT_EQ(Message()->text, "Saved");
    }
    EXPECT_EQ(toast.message(), "Saved") << "the latest message is kept after it has gone";
}

TEST_F(ScreenToastTest, ANewMessageReplacesTheOneShowingAndStartsItsOwnTime) {
    toast.Show("first");
    RunUntil(2.0);
    toast.Show("second");
    // This step of 1/60 s shifts the clock off the 0.05 s grid. RunUntil(4.05) then stops at about
    // 4.07, still before the fade at 4.1, and RunUntil(4.55) stops after the end at 4.5.
    engine.StepFixed();
    ASSERT_EQ(null.texts().size(), 1u);
    EXPECT_EQ(null.texts()[0].text, "second");
    int panels = 0;
    // Counts all panels, because Panel() returns the first match and would not notice a second
    // one.
    for (const SpriteDraw& s : null.sprites()) panels += s.sprite == SpriteId::RoundedPanel ? 1 : 0;
    EXPECT_EQ(panels, 1) << "one panel, not one per message";

    RunUntil(4.05);  // the first would have gone at 2.5; the second fades from 4.1
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(Message()->text, "second");
    EXPECT_FLOAT_EQ(Message()->style.colour.w, 1.0f);
    RunUntil(4.55);
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(ScreenToastTest, APausedGameDoesNotHoldIt) {
    // Set before the first step, so the scaled time can be compared with exactly 0. RunUntil still
    // finishes because it waits on unscaled time.
    Time::SetTimeScale(0.0f);
    toast.Show("Paused");
    RunUntil(1.0);
    ASSERT_NE(Message(), nullptr);
    EXPECT_EQ(engine.clock.time, 0.0) << "game time stands still";
    RunUntil(2.55);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(ScreenToastTest, AnEmptyMessageShowsNothingAndEndsTheOneShowing) {
    toast.Show("Saved");
    engine.StepFixed();
    // Makes sure the toast was visible, so that its absence below is the work of the empty
    // message.
    ASSERT_NE(Panel(), nullptr);
    toast.Show("");
    engine.StepFixed();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Message(), nullptr);
}

// The scale is the smaller of width / 1080 and height / 1920. For 1920 x 1080 these are 1.78 and
// 0.5625, so the height decides; for 540 x 1600 they are 0.5 and 0.83, so the width does.
struct ScreenCase {
    glm::ivec2 viewport;
    float scale;  // screen pixels per reference unit: the whole 1080 x 1920 reference kept in view
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.viewport.x << " x " << c.viewport.y << " (scale " << c.scale << ")";
}

class ScreenToastScaleTest : public ScreenToastTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenToastScaleTest, ItScalesWithTheScreenLikeTheUi) {
    const ScreenCase c = GetParam();
    // Must come before the step, since the layout is worked out from the viewport of the frame
    // being drawn.
    viewport = c.viewport;
    toast.Show("Saved");
    engine.StepFixed();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(Message(), nullptr);
    const ScreenToastSettings& s = toast.settings;
    const glm::vec2 size(c.viewport);
    EXPECT_FLOAT_EQ(Message()->style.pixelSize, s.fontSize * c.scale);
    EXPECT_FLOAT_EQ(Panel()->borderScale, c.scale);
    EXPECT_FLOAT_EQ(Panel()->rect.x + Panel()->rect.width * 0.5f, size.x * 0.5f);
    EXPECT_FLOAT_EQ(Panel()->rect.y + Panel()->rect.height, size.y - s.bottomMargin * c.scale);
    // Only the padding is multiplied by the scale; the measured height already contains it through
    // the style's pixel size.
    EXPECT_FLOAT_EQ(Panel()->rect.height,
                    null.MeasureText("Saved", Message()->style).y + s.padding.y * 2.0f * c.scale);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenToastScaleTest,
                         ::testing::Values(ScreenCase{{540, 960}, 0.5f}, ScreenCase{{1080, 1920}, 1.0f},
                                           ScreenCase{{1920, 1080}, 0.5625f}, ScreenCase{{540, 1600}, 0.5f}));

}  // namespace

namespace test {
namespace {

// Colours are compared on the 0 to 255 scale of the pixels read back, not on the 0 to 1 scale used
// for drawing.
constexpr glm::vec3 kRedBytes(255, 0, 0);
constexpr glm::vec3 kWhiteBytes(255, 255, 255);

// The real pixels: a red "canvas" over the whole screen, then the toast.
class ScreenToastPixelTest : public GlRendererTest {
  protected:
    // Calls DrawOverlay directly, with no engine or render system. The red sprite has to be drawn
    // first, so that any red left inside the panel means the toast failed to cover it.
    RgbaImage RenderToast(const std::string& message) {
        toast.Show(message);
        return Render(PlainFrame(), [&](Renderer& r) {
            r.DrawSprite({0.0f, 0.0f, 540.0f, 960.0f}, SpriteId::WhiteSquare, {1.0f, 0.0f, 0.0f, 1.0f});
            toast.DrawOverlay(r, {540.0f, 960.0f});
        });
    }

    // Counts the pixels of `rect` near `colour` (bytes).
    static int Count(const RgbaImage& image, const PixelRect& rect, const glm::vec3& colour, int tolerance) {
        // The bounds are truncated to whole pixels and the far edges are left out. Nothing is
        // clipped to the image, so the rectangle must lie within it.
        int count = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
                if (ColourDistance(image.At(x, y), colour) <= tolerance) ++count;
            }
        }
        return count;
    }

    // No test here advances this clock, so a message stays at the start of its time and is drawn
    // at full opacity. The toast is built from it and so comes after it.
    Clock clock;
    ScreenToast toast{clock};
};

TEST_F(ScreenToastPixelTest, AWhiteTextOnADarkPanelCoversTheCanvas) {
    const RgbaImage image = RenderToast("Saved to the cloud");
    // Asks for the layout with the same message, renderer and screen size as the drawing, so the
    // rectangles match the pixels in the image.
    const ScreenToastLayout layout = toast.Layout(*renderer_, {540.0f, 960.0f});
    const PixelRect& panel = layout.panel;
    const glm::vec4 c = toast.settings.panelColour;
    // The expected colour is the panel blended over red by its alpha, which is what normal alpha
    // blending leaves on the screen.
    const glm::vec3 dark = ToBytes(glm::mix(glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(c), c.w));

    // The panel's middle band, short of its rounded corners: dark wherever there is no ink.
    const PixelRect inside{panel.x + 4.0f, panel.y + panel.height * 0.5f - 2.0f, panel.width - 8.0f, 4.0f};
    EXPECT_EQ(Count(image, inside, kRedBytes, 40), 0) << "the canvas does not show through";
    // The band is four rows high, so more pixels than its width means over a quarter of it is bare
    // panel; the letters may take the rest.
    EXPECT_GT(Count(image, inside, dark, 6), static_cast<int>(inside.width));
    EXPECT_GT(Count(image, layout.text, kWhiteBytes, 30), 100) << "the message's ink";
    // Outside the panel the canvas is untouched.
    EXPECT_LE(ColourDistance(image.At(270, static_cast<int>(panel.y) - 4), kRedBytes), 2);
    EXPECT_LE(ColourDistance(image.At(270, static_cast<int>(panel.y + panel.height) + 4), kRedBytes), 2);
    EXPECT_LE(ColourDistance(image.At(static_cast<int>(panel.x) - 4, 850), kRedBytes), 2);
}

TEST_F(ScreenToastPixelTest, ALongMessageWrapsWithinTheWidestPanelAndGrowsUpwards) {
    toast.Show("Saved");
    // Taken before RenderToast replaces the message, because Layout works on the message currently
    // held.
    const ScreenToastLayout shortOne = toast.Layout(*renderer_, {540.0f, 960.0f});
    const RgbaImage image =
        RenderToast("This message is far too long to fit on one line of the toast, so it wraps");
    const ScreenToastLayout longOne = toast.Layout(*renderer_, {540.0f, 960.0f});
    EXPECT_LE(longOne.panel.width, toast.settings.maxWidth * 0.5f + 0.01f);
    EXPECT_GT(longOne.panel.height - shortOne.panel.height, longOne.style.pixelSize) << "two lines or more";
    // Equal bottom edges together with a greater height mean that the extra lines push the top
    // edge up.
    EXPECT_FLOAT_EQ(longOne.panel.y + longOne.panel.height, shortOne.panel.y + shortOne.panel.height);

    // The ink stays within the panel, on more than one line.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    // Finds the box around all nearly white pixels. The minima start huge and the maxima at -1, so
    // an image without ink leaves maxX at -1 and the assertion after the loop stops the test.
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (ColourDistance(image.At(x, y), kWhiteBytes) > 30) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    ASSERT_GE(maxX, 0) << "no ink";
    EXPECT_GE(static_cast<float>(minX), longOne.panel.x);
    EXPECT_LE(static_cast<float>(maxX), longOne.panel.x + longOne.panel.width);
    EXPECT_GE(static_cast<float>(minY), longOne.panel.y);
    EXPECT_LE(static_cast<float>(maxY), longOne.panel.y + longOne.panel.height);
    // Ink taller than 1.5 times the font size cannot come from a single line.
    EXPECT_GT(static_cast<float>(maxY - minY), longOne.style.pixelSize * 1.5f);
}

}  // namespace
}  // namespace test
}  // namespace hh
