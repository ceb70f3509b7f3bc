// The key focus over a column of buttons, driven through the input system by scripted keys and
// controller buttons: Enter presses the home button before any move, the arrows walk the usable
// buttons round the list with the frame on the focused one, a button that goes away leaves the focus
// to its neighbour, and a press reaches the button it started on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/input/FocusRing.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiLayout.h"

namespace hh {
namespace {

class FocusRingTest : public test::UiFixture {
  protected:
    FocusRingTest() {
        GameObject& menu = Rect("Menu", {0, 0}, {540, 960});
        // A column like the main menu's: three upgrades, then Play and Buy sharing one place.
        for (const char* name : {"Speed", "Stamina", "Jump", "Play", "Buy"}) {
            Button& b =
                ButtonRect(name, {100, 800 - 120 * static_cast<float>(buttons.size())}, {300, 100}, &menu);
            const std::string n = name;
            b.onClick.AddListener([this, n] { clicks.push_back(n); });
            buttons.push_back(&b);
        }
        buttons[4]->gameObject().SetActive(false);
        frame = &Rect("Frame", {0, 0}, {10, 10}, &menu);
        rect(*frame).Stretch(-8.0f);  // round whichever button it is put on
        frame->AddComponent<Image>().raycastTarget = false;
        frame->SetActive(false);
        ring = &menu.AddComponent<FocusRing>();
        for (Button* b : buttons) (void)ring->Add(*b);
        ring->home = 3;
        ring->highlight = frame;
        shortcuts = &menu.AddComponent<KeyboardShortcuts>();
        ring->BindKeys(*shortcuts);
        Frame();
    }

    void Frame() { engine.StepFixed(); }
    void Key(hh::Key key) {
        script.PressKey(key);
        Frame();
        script.ReleaseKey(key);
        Frame();
    }
    void Pad(PadButton b) {
        script.Push(InputEvent::Pad(b, true));
        Frame();
        script.Push(InputEvent::Pad(b, false));
        Frame();
    }
    // The button the frame is drawn on; "" while it is hidden.
    [[nodiscard]] std::string Framed() const {
        if (!frame->activeInHierarchy()) return "";
        Transform* parent = frame->transform().parent();
        return parent != nullptr ? parent->gameObject().name : "?";
    }

    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
    GameObject* frame = nullptr;
    FocusRing* ring = nullptr;
    KeyboardShortcuts* shortcuts = nullptr;
};

TEST_F(FocusRingTest, BeforeAnyMoveEnterPressesTheHomeButtonAndNothingIsFramed) {
    EXPECT_EQ(ring->focused(), buttons[3]);
    Key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(Framed(), "");
    EXPECT_FALSE(ring->highlighted());
}

TEST_F(FocusRingTest, TheArrowsWalkTheUsableButtonsRoundTheListWithTheFrameOnTop) {
    buttons[1]->interactable = false;  // Stamina: passed over, as the hidden Buy is
    struct Step {
        hh::Key key;
        const char* framed;
    };
    const std::vector<Step> steps{
        {Key::Up, "Jump"},    {Key::Up, "Speed"},  {Key::Up, "Play"},  // round from the top to the bottom
        {Key::Down, "Speed"}, {Key::Down, "Jump"}, {Key::Down, "Play"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Framed(), s.framed);
        Transform& parent = *frame->transform().parent();
        EXPECT_EQ(&parent.GetChild(parent.childCount() - 1), &frame->transform()) << "drawn over the label";
    }
    // The frame follows its button's rectangle and takes no presses away from it.
    UiLayout layout;
    layout.Build(scene, {540, 960});
    const Graphic* hit = layout.HitTest({250, 960 - 490});  // Play's centre
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->gameObject(), &buttons[3]->gameObject());
    const auto framed = std::find_if(layout.elements().begin(), layout.elements().end(),
                                     [&](const UiElement& e) { return &e.graphic->gameObject() == frame; });
    ASSERT_NE(framed, layout.elements().end());
    EXPECT_FLOAT_EQ(framed->rect.width, 316.0f);
    EXPECT_FLOAT_EQ(framed->rect.y, 960.0f - 540.0f - 8.0f);

    Key(Key::Up);
    Key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Jump"}));
}

TEST_F(FocusRingTest, AFocusedButtonThatGoesAwayLeavesTheFocusToItsNeighbourUntilItComesBack) {
    Key(Key::Down);
    Key(Key::Up);  // round to Play, framed
    ASSERT_EQ(Framed(), "Play");
    // Play swapped for Buy in its place.
    buttons[3]->gameObject().SetActive(false);
    buttons[4]->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Framed(), "Buy");
    Key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
    buttons[4]->gameObject().SetActive(false);
    buttons[3]->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(Framed(), "Play");
    // Disabled where it stands (a Play that is starting the run), it keeps the focus: Enter then
    // presses nothing rather than a neighbour.
    buttons[3]->interactable = false;
    Frame();
    EXPECT_EQ(Framed(), "Play");
    Key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
    // A move passes over disabled buttons, and stays where it is when every other one is.
    for (Button* b : buttons) b->interactable = false;
    buttons[0]->interactable = true;
    Key(Key::Up);
    EXPECT_EQ(Framed(), "Speed");
    buttons[0]->interactable = false;
    Key(Key::Down);
    EXPECT_EQ(Framed(), "Speed");
    // With every button hidden there is nothing to frame or press.
    for (Button* b : buttons) b->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(ring->focused(), nullptr);
    EXPECT_EQ(Framed(), "");
    Key(Key::Enter);
    Key(Key::Down);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
}

TEST_F(FocusRingTest, APressReachesTheButtonItStartedOnAndAnEndedHoldClicksNothing) {
    script.PressKey(Key::Enter);
    Frame();
    EXPECT_TRUE(buttons[3]->isPressed());
    Key(Key::Up);  // the focus moves while Enter is held
    script.ReleaseKey(Key::Enter);
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_FALSE(buttons[2]->isPressed());

    // The menu closing while Enter is held ends the hold without a click; the next press works.
    script.PressKey(Key::Enter);
    Frame();
    ASSERT_TRUE(buttons[2]->isPressed());
    ring->gameObject().SetActive(false);
    EXPECT_FALSE(buttons[2]->isPressed());
    script.ReleaseKey(Key::Enter);
    Frame();
    ring->gameObject().SetActive(true);
    Key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Jump"}));
}

TEST_F(FocusRingTest, TheControllerDPadMovesAndAPresses) {
    Pad(PadButton::DPadUp);
    EXPECT_EQ(Framed(), "Jump");
    Pad(PadButton::DPadDown);
    Pad(PadButton::DPadDown);
    EXPECT_EQ(Framed(), "Speed");
    Pad(PadButton::A);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Speed"}));
}

}  // namespace
}  // namespace hh
