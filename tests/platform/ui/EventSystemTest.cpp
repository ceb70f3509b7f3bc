// Pointer presses through the UI: which element takes a press, and a button's press, release and click.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace hh::test {
namespace {

// Canvas units are pixels here (no scaler) on a 540 x 960 screen: a rectangle at (x, y) from the
// bottom-left covers screen rows 960 - y - h to 960 - y.
class EventSystemTest : public UiFixture {
  protected:
    // Records what happens to a button, in order.
    void Watch(Button& button, const std::string& name) {
        button.onPressed.AddListener([this, name] { log.push_back(name + " pressed"); });
        button.onReleased.AddListener([this, name] { log.push_back(name + " released"); });
        button.onClick.AddListener([this, name] { log.push_back(name + " click"); });
    }
    // A press and release at the same screen point.
    void Tap(glm::vec2 p, int64_t id = kPointer) {
        events.PointerDown(scene, id, p);
        events.PointerUp(scene, id, p);
    }
    [[nodiscard]] Button* PressGoesTo(glm::vec2 p) {
        events.PointerDown(scene, kPointer, p);
        Button* held = events.HeldBy(kPointer);
        events.CancelAll();
        return held;
    }

    static constexpr int64_t kPointer = 7;
    EventSystem events;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostGraphicUnderThePointerDecides) {
    Button& lower = ButtonRect("Lower", {100, 100}, {200, 200});
    Button& upper = ButtonRect("Upper", {150, 150}, {200, 200});  // later sibling: drawn over Lower
    EXPECT_EQ(PressGoesTo({200, 960 - 200}), &upper) << "where both overlap";
    EXPECT_EQ(PressGoesTo({120, 960 - 120}), &lower) << "only Lower is there";
    EXPECT_EQ(PressGoesTo({10, 10}), nullptr) << "nothing there";

    // A panel (no button) over Upper covers it; an overlay that is not a raycast target does not.
    Image& label = ImageRect("Glow", {150, 150}, {200, 200});
    label.raycastTarget = false;
    EXPECT_EQ(PressGoesTo({300, 960 - 300}), &upper);
    Image& panel = ImageRect("Panel", {250, 250}, {100, 100});
    EXPECT_EQ(PressGoesTo({300, 960 - 300}), nullptr);
    panel.gameObject().SetActive(false);
    EXPECT_EQ(PressGoesTo({300, 960 - 300}), &upper) << "an inactive panel covers nothing";
}

TEST_F(EventSystemTest, APressOnAChildGoesUpToItsButton) {
    Button& button = ButtonRect("Button", {100, 100}, {300, 100});
    GameObject& icon = Rect("Icon", {10, 10}, {80, 80}, &button.gameObject());
    icon.AddComponent<Image>();
    GameObject& deep = Rect("Badge", {0, 0}, {20, 20}, &icon);
    deep.AddComponent<Text>().text = "2";
    EXPECT_EQ(PressGoesTo({115, 960 - 115}), &button) << "on the badge, two levels down";
    EXPECT_EQ(PressGoesTo({150, 960 - 150}), &button) << "on the icon";

    // A disabled button passes the press on to a button above it in the hierarchy.
    Button& inner = icon.AddComponent<Button>();
    EXPECT_EQ(PressGoesTo({150, 960 - 150}), &inner);
    inner.SetEnabled(false);
    EXPECT_EQ(PressGoesTo({150, 960 - 150}), &button);
}

TEST_F(EventSystemTest, AHigherCanvasTakesThePressOverALowerOne) {
    Button& below = ButtonRect("Below", {0, 0}, {540, 960});
    GameObject& top = scene.CreateGameObjectWith<RectTransform>("Dialogue");
    top.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& close = scene.CreateGameObjectWith<RectTransform>("Close", &top.transform());
    rect(close).Place({0, 0}, {0, 0}, {0, 0}, {400, 800}, {100, 100});
    close.AddComponent<Image>();
    Button& closeButton = close.AddComponent<Button>();
    EXPECT_EQ(PressGoesTo({450, 960 - 850}), &closeButton);
    EXPECT_EQ(PressGoesTo({100, 500}), &below);
}

TEST_F(EventSystemTest, PressAndReleaseOverTheButtonClicks) {
    Button& button = ButtonRect("Jump", {100, 100}, {200, 100});
    Watch(button, "jump");
    events.PointerDown(scene, kPointer, {150, 960 - 150});
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(button.tint(), button.pressedColor);
    EXPECT_EQ(log, (std::vector<std::string>{"jump pressed"}));
    events.PointerUp(scene, kPointer, {250, 960 - 120});
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(button.tint(), button.normalColor);
    EXPECT_EQ(log, (std::vector<std::string>{"jump pressed", "jump released", "jump click"}));
}

TEST_F(EventSystemTest, LettingGoElsewhereReleasesWithoutAClick) {
    Button& button = ButtonRect("Play", {100, 100}, {200, 100});
    Button& other = ButtonRect("Shop", {100, 300}, {200, 100});
    Watch(button, "play");
    Watch(other, "shop");
    events.PointerDown(scene, kPointer, {150, 960 - 150});
    events.PointerUp(scene, kPointer, {150, 960 - 350});  // over the other button
    EXPECT_EQ(log, (std::vector<std::string>{"play pressed", "play released"}));
    log.clear();
    events.PointerUp(scene, kPointer, {150, 960 - 150});  // a second release of the same pointer: nothing
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ButtonsThatCannotTakeAPressIgnoreIt) {
    Button& off = ButtonRect("Off", {100, 100}, {200, 100});
    off.interactable = false;
    Watch(off, "off");
    Tap({150, 960 - 150});
    EXPECT_TRUE(log.empty());

    // A second finger on a button already held does not press it again, and does not end the hold.
    Button& held = ButtonRect("Held", {100, 300}, {200, 100});
    Watch(held, "held");
    events.PointerDown(scene, 1, {150, 960 - 350});
    Tap({160, 960 - 350}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"held pressed"}));
    EXPECT_TRUE(held.isPressed());
}

TEST_F(EventSystemTest, AGroupThatTakesNoInputLetsTapsThroughAndItsButtonsRefuse) {
    Button& below = ButtonRect("Below", {0, 0}, {540, 960});
    GameObject& panel = Rect("Panel", {100, 100}, {300, 300});
    panel.AddComponent<Image>();
    GameObject& close = Rect("Close", {50, 50}, {100, 100}, &panel);
    close.AddComponent<Image>();
    Button& closeButton = close.AddComponent<Button>();
    Watch(closeButton, "close");
    auto& group = panel.AddComponent<CanvasGroup>();
    EXPECT_EQ(PressGoesTo({200, 960 - 200}), &closeButton) << "a group that takes input changes nothing";

    group.blocksRaycasts = false;
    group.interactable = false;
    EXPECT_EQ(PressGoesTo({200, 960 - 200}), &below) << "the tap falls through the panel and its button";
    EXPECT_EQ(PressGoesTo({120, 960 - 120}), &below) << "and through the panel's own picture";
    EXPECT_FALSE(closeButton.Press()) << "a key acting as a finger is refused too";

    // Held before the group went deaf: let go over it, it ends without a click.
    group.blocksRaycasts = true;
    group.interactable = true;
    log.clear();
    events.PointerDown(scene, kPointer, {200, 960 - 200});
    group.interactable = false;
    events.PointerUp(scene, kPointer, {200, 960 - 200});
    EXPECT_EQ(log, (std::vector<std::string>{"close pressed", "close released"}));

    // A disabled group switches nothing off.
    group.SetEnabled(false);
    group.blocksRaycasts = false;
    EXPECT_EQ(PressGoesTo({200, 960 - 200}), &closeButton);
}

TEST_F(EventSystemTest, AButtonHiddenWhileHeldIsReleasedWithoutAClick) {
    Button& button = ButtonRect("TurnBack", {100, 100}, {200, 100});
    Watch(button, "turn");
    events.PointerDown(scene, kPointer, {150, 960 - 150});
    button.gameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"turn pressed", "turn released"}));
    button.gameObject().SetActive(true);
    events.PointerUp(scene, kPointer, {150, 960 - 150});
    EXPECT_EQ(log.size(), 2u) << "the hold ended when the button went away";

    // Destroyed while held (its scene going, say): nobody is called, the listeners may be gone.
    events.PointerDown(scene, kPointer, {150, 960 - 150});
    log.clear();
    scene.Destroy(button.gameObject());
    engine.StepFixed();
    EXPECT_TRUE(log.empty());
    events.PointerUp(scene, kPointer, {150, 960 - 150});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ThePressedTintColoursTheTargetGraphicAtDrawTimeOnly) {
    Button& button = ButtonRect("Tinted", {100, 100}, {200, 100});
    Image& image = *button.gameObject().GetComponent<Image>();
    image.color = {0.5f, 1.0f, 1.0f, 1.0f};
    button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    events.PointerDown(scene, kPointer, {150, 960 - 150});
    UiLayout layout;
    layout.Build(scene, events.screenSize);
    ASSERT_EQ(layout.elements().size(), 1u);
    EXPECT_EQ(layout.elements()[0].colour, glm::vec4(0.25f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(image.color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace hh::test
