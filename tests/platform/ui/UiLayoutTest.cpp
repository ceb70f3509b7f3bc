// Rectangles from anchors, pivots and sizes, through the hierarchy and the canvas scale, to pixels.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/UiLayout.h"

namespace hh::test {
namespace {

void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// One row of the table: the inputs of RectTransform::Place, the parent rectangle and the rectangle
// expected from them. `name` labels a failing row.
struct RectCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    UiRect parent;
    UiRect expected;
};

TEST(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheRectangle) {
    const UiRect parent{{0.0f, 0.0f}, {400.0f, 300.0f}};
    // The size is the anchors' span of the parent plus sizeDelta, and the pivot point sits at
    // position from the matching point between the anchors. In the last row the anchors span x 100
    // to 300 and y 0 to 300, so the size is 200 by 300 - 100 = 200. Pivot (0, 1) picks (100, 300),
    // moved by (5, 0) to (105, 300), which is the top-left corner. The rectangle therefore runs
    // from (105, 100) to (305, 300).
    const RectCase cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10.0f, -20.0f},
         {100.0f, 50.0f},
         parent,
         {{160.0f, 105.0f}, {260.0f, 155.0f}}},
        {"stretched and inset",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {-20.0f, -20.0f},
         parent,
         {{10.0f, 10.0f}, {390.0f, 290.0f}}},
        {"top-right corner",
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {-5.0f, -5.0f},
         {50.0f, 40.0f},
         parent,
         {{345.0f, 255.0f}, {395.0f, 295.0f}}},
        {"bar along the bottom",
         {0.0f, 0.0f},
         {1.0f, 0.0f},
         {0.5f, 0.0f},
         {0.0f, 30.0f},
         {0.0f, 60.0f},
         parent,
         {{0.0f, 30.0f}, {400.0f, 90.0f}}},
        {"parent away from the origin",
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {10.0f, 10.0f},
         {{100.0f, 50.0f}, {500.0f, 350.0f}},
         {{100.0f, 50.0f}, {110.0f, 60.0f}}},
        {"stretched with a pivot off centre",
         {0.25f, 0.0f},
         {0.75f, 1.0f},
         {0.0f, 1.0f},
         {5.0f, 0.0f},
         {0.0f, -100.0f},
         parent,
         {{105.0f, 100.0f}, {305.0f, 300.0f}}},
    };
    for (const RectCase& c : cases) {
        RectTransform t;
        t.Place(c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        // The parent rectangle is passed in directly, so these cases need no scene or canvas.
        const UiRect r = t.RectIn(c.parent);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 1e-4f) << c.name;
        EXPECT_NEAR(r.min.y, c.expected.min.y, 1e-4f) << c.name;
        EXPECT_NEAR(r.max.x, c.expected.max.x, 1e-4f) << c.name;
        EXPECT_NEAR(r.max.y, c.expected.max.y, 1e-4f) << c.name;
    }
}

class UiLayoutTest : public UiFixture {
  protected:
    // Finds the element drawn for a graphic in the latest Build, or null if that Build left it
    // out. Look it up again after each Build rather than keeping the pointer.
    [[nodiscard]] const UiElement* ElementOf(const Graphic& g) const {
        for (const UiElement& e : layout.elements()) {
            if (e.graphic == &g) return &e;
        }
        return nullptr;
    }
    UiLayout layout;
};

TEST_F(UiLayoutTest, NestedRectanglesLandInScreenPixelsWithYDown) {
    GameObject& panel = Rect("Panel", {100.0f, 200.0f}, {300.0f, 400.0f});
    // The offsets add up through the parent: left 100 + 10 = 110, bottom 200 + 20 = 220, top 220 +
    // 60 = 280, which is row 960 - 280 = 680.
    Image& child = ImageRect("Child", {10.0f, 20.0f}, {50.0f, 60.0f}, &panel);
    layout.Build(scene, {540.0f, 960.0f});
    const UiElement* e = ElementOf(child);
    ASSERT_NE(e, nullptr);
    // Canvas units are pixels without a scaler; the child's top edge is 280 units up.
    ExpectRect(e->rect, 110.0f, 680.0f, 50.0f, 60.0f);
}

TEST_F(UiLayoutTest, ScaleAndLocalPositionApplyAboutThePivotAndCarryToChildren) {
    GameObject& panel = Rect("Panel", {100.0f, 200.0f}, {300.0f, 400.0f});
    Image& panelImage = panel.AddComponent<Image>();
    Image& child = ImageRect("Child", {10.0f, 20.0f}, {50.0f, 60.0f}, &panel);
    panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f});  // pivot at the panel's bottom-left corner
    layout.Build(scene, {540.0f, 960.0f});
    // The top lies 200 + 2 * 400 = 1000 units up, so y is -40: rectangles are not clipped to the
    // screen.
    ExpectRect(ElementOf(panelImage)->rect, 100.0f, 960.0f - 1000.0f, 600.0f, 800.0f);
    // The parent's scale doubles the child's offset as well as its size: left 100 + 2 * 10 = 120,
    // bottom 200 + 2 * 20 = 240, top 240 + 2 * 60 = 360.
    ExpectRect(ElementOf(child)->rect, 120.0f, 960.0f - 360.0f, 100.0f, 120.0f);
    EXPECT_FLOAT_EQ(ElementOf(child)->pixelsPerUnit, 2.0f);

    panel.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The local position adds to the placed position instead of replacing it. The panel's corner
    // moves from (100, 200) to (60, 215), so the child starts at (70, 235) and its top is at 295.
    panel.transform().SetLocalPosition({-40.0f, 15.0f, 0.0f});
    layout.Build(scene, {540.0f, 960.0f});
    ExpectRect(ElementOf(child)->rect, 70.0f, 960.0f - 295.0f, 50.0f, 60.0f);
}

TEST_F(UiLayoutTest, TheCanvasScalerFitsTheReferenceLayoutToTwoWindowSizes) {
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.0f;  // keep the reference width
    GameObject& corner = Rect("Corner", {-20.0f, 20.0f}, {200.0f, 100.0f});
    // Both anchors move to the parent's bottom-right corner. The position given to Rect stays and
    // now counts from there, so -20 is a margin from the right edge.
    rect(corner).anchorMin = rect(corner).anchorMax = {1.0f, 0.0f};
    rect(corner).pivot = {1.0f, 0.0f};
    Image& image = corner.AddComponent<Image>();

    layout.Build(scene, {540.0f, 960.0f});  // half the reference: 0.5 pixels a unit
    // Right edge 540 - 20 * 0.5 = 530, less a width of 100 gives 430. The top is (20 + 100) * 0.5
    // = 60 pixels up, so row 900.
    ExpectRect(ElementOf(image)->rect, 430.0f, 900.0f, 100.0f, 50.0f);
    EXPECT_FLOAT_EQ(ElementOf(image)->pixelsPerUnit, 0.5f);

    layout.Build(scene, {1080.0f, 1080.0f});  // the reference width: 1 pixel a unit, canvas 1080 tall
    ExpectRect(ElementOf(image)->rect, 860.0f, 960.0f, 200.0f, 100.0f);

    // Expand takes the smaller of 1080 / 1080 and 1080 / 1920. The canvas becomes 1920 units wide,
    // yet the corner keeps its scaled margin from the screen's right edge.
    scaler.screenMatchMode = ScreenMatchMode::Expand;  // the whole 1080 x 1920 must fit: 0.5625
    layout.Build(scene, {1080.0f, 1080.0f});
    ExpectRect(ElementOf(image)->rect, 1080.0f - 20.0f * 0.5625f - 112.5f, 1080.0f - 120.0f * 0.5625f, 112.5f,
               56.25f);
}

TEST(CanvasScalerTest, ScaleFactorPerMode) {
    struct Case {
        CanvasScaleMode scale;
        ScreenMatchMode match;
        float matchValue;
        glm::vec2 screen;
        float expected;
    };
    // On a 1080 x 960 screen the width ratio is 1 and the height ratio 0.5. A match value of 0
    // takes the width, 1 the height, and 0.5 gives sqrt(1 * 0.5). Expand takes the smaller ratio
    // and Shrink the larger.
    const Case cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {540, 960}, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {1080, 960}, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {1080, 960}, 0.5f},
        // Halfway in log space: the geometric mean of the two ratios.
        {CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {1080, 960},
         0.70710678f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {1080, 960}, 0.5f},
        {CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {1080, 960}, 1.0f},
        {CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0.0f, {1080, 960}, 2.0f},
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.uiScaleMode = c.scale;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchValue;
        // Set for every row, though only ConstantPixelSize returns it. The other rows would be off
        // if it leaked into the screen-size modes.
        scaler.scaleFactor = 2.0f;
        EXPECT_NEAR(scaler.ScaleFor(c.screen), c.expected, 1e-5f)
            << static_cast<int>(c.match) << " " << c.matchValue << " " << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(UiLayoutTest, DrawOrderFollowsTheHierarchyAndCanvasOrderSkippingWhatIsOff) {
    Image& back = ImageRect("Back", {0, 0}, {10, 10});
    GameObject& group = Rect("Group", {0, 0}, {10, 10});
    // The group has a graphic of its own, which must come before its child's and after that of the
    // earlier sibling.
    Image& inGroup = group.AddComponent<Image>();
    Image& child = ImageRect("Child", {0, 0}, {10, 10}, &group);
    Image& hidden = ImageRect("Hidden", {0, 0}, {10, 10});
    hidden.gameObject().SetActive(false);
    Image& disabled = ImageRect("Disabled", {0, 0}, {10, 10});
    // Switches off only the component while its object stays active, unlike Hidden above. Either
    // way the graphic gets no element.
    disabled.SetEnabled(false);
    Image& front = ImageRect("Front", {0, 0}, {10, 10});
    // A canvas made later but sorted lower is drawn first.
    GameObject& other = scene.CreateGameObjectWith<RectTransform>("Under");
    // Sorts below the fixture's canvas, which keeps its default order.
    other.AddComponent<Canvas>().sortingOrder = -1;
    GameObject& underObject = scene.CreateGameObjectWith<RectTransform>("UnderImage", &other.transform());
    Image& under = underObject.AddComponent<Image>();

    layout.Build(scene, {540.0f, 960.0f});
    std::vector<const Graphic*> order;
    for (const UiElement& e : layout.elements()) order.push_back(e.graphic);
    const std::vector<const Graphic*> expected = {&under, &back, &inGroup, &child, &front};
    // Compares the whole list, so an element for a hidden or disabled image would fail it too.
    EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace hh::test
