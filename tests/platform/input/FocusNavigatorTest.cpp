// The keyboard focus over a grid of buttons, driven by real key events through the input system: the
// first key only focuses, arrows go to the nearest button that way (also across rows of another
// width), Enter clicks on its release, and a dialogue over the grid takes the focus and gives it back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/FocusNavigator.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/UiFixture.h"

namespace hh::test {
namespace {

class FocusNavigatorTest : public UiFixture {
  protected:
    FocusNavigatorTest() {
        // Canvas units are pixels here: the reference screen is the test's screen.
        input = &engine.AddSystem<InputSystem>(engine);
        script = &input->AddSource<ScriptedInput>();
        input->ui().screenSize = {540.0f, 960.0f};

        // A row of three tabs at the top, a row of two wide buttons, and a dialogue with one button,
        // hidden.
        for (int i = 0; i < 3; ++i)
            tabs.push_back(&Button("Tab" + std::to_string(i), {40.0f + 170.0f * i, 800}, {120, 80}));
        wide.push_back(&Button("Left", {40, 600}, {200, 100}));
        wide.push_back(&Button("Right", {300, 600}, {200, 100}));
        dialogue = &Rect("Dialogue", {0, 0}, {540, 400});
        ok = &Button("Ok", {200, 100}, {140, 80}, dialogue);
        dialogue->SetActive(false);

        highlight = &Rect("Highlight", {0, 0}, {10, 10});
        highlight->AddComponent<Image>().raycastTarget = false;
        highlight->SetActive(false);

        auto& shortcuts = canvasObject->AddComponent<KeyboardShortcuts>();
        nav = &canvasObject->AddComponent<FocusNavigator>();
        nav->referenceScreen = {540.0f, 960.0f};
        nav->highlight = highlight;
        // While the dialogue is up only its button takes part; the grid lists a hidden one too.
        nav->candidates = [this] {
            if (dialogue->activeSelf()) return std::vector<hh::Button*>{ok};
            std::vector<hh::Button*> out{ok};
            out.insert(out.end(), tabs.begin(), tabs.end());
            out.insert(out.end(), wide.begin(), wide.end());
            return out;
        };
        nav->BindKeys(shortcuts);
        engine.StepFixed();
    }

    hh::Button& Button(const std::string& name, glm::vec2 position, glm::vec2 size,
                       GameObject* parent = nullptr) {
        hh::Button& b = ButtonRect(name, position, size, parent);
        b.onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void Key(hh::Key key) {
        script->PressKey(key);
        engine.StepFixed();
        script->ReleaseKey(key);
        engine.StepFixed();
    }
    [[nodiscard]] std::string Focused() const {
        return nav->focused() != nullptr ? nav->focused()->gameObject().name : "<none>";
    }

    InputSystem* input = nullptr;
    ScriptedInput* script = nullptr;
    std::vector<hh::Button*> tabs;
    std::vector<hh::Button*> wide;
    GameObject* dialogue = nullptr;
    hh::Button* ok = nullptr;
    GameObject* highlight = nullptr;
    FocusNavigator* nav = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(FocusNavigatorTest, TheFirstKeyFocusesAndArrowsGoToTheNearestButtonThatWay) {
    EXPECT_EQ(Focused(), "<none>");
    EXPECT_FALSE(highlight->activeSelf()) << "nothing highlighted for the mouse";
    Key(Key::Down);
    EXPECT_EQ(Focused(), "Tab0") << "the first candidate shown: the hidden Ok is skipped";
    ASSERT_TRUE(highlight->activeInHierarchy());
    EXPECT_EQ(highlight->transform().parent(), &tabs[0]->transform()) << "laid over the focused button";

    struct Step {
        hh::Key key;
        const char* to;
    };
    const std::vector<Step> steps{
        {Key::Right, "Tab1"}, {Key::Right, "Tab2"}, {Key::Right, "Tab2"},  // nothing further right
        {Key::Down, "Right"},                                              // the button below it
        {Key::Left, "Left"},  {Key::Up, "Tab0"},                           // straight up, not the middle tab
        {Key::Up, "Tab0"},
    };
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.to);
    }
    EXPECT_TRUE(clicks.empty()) << "moving presses nothing";
}

TEST_F(FocusNavigatorTest, EnterClicksTheFocusedButtonWhenItIsLetGo) {
    Key(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "the first press only focuses";
    Key(Key::Right);
    script->PressKey(Key::Enter);
    engine.StepFixed();
    EXPECT_TRUE(tabs[1]->isPressed());
    EXPECT_TRUE(clicks.empty());
    script->ReleaseKey(Key::Enter);
    engine.StepFixed();
    EXPECT_EQ(clicks, std::vector<std::string>{"Tab1"});

    // The pad does the same.
    script->Push(InputEvent::Pad(PadButton::DPadDown, true));
    script->Push(InputEvent::Pad(PadButton::DPadDown, false));
    engine.StepFixed();
    script->Push(InputEvent::Pad(PadButton::A, true));
    engine.StepFixed();
    script->Push(InputEvent::Pad(PadButton::A, false));
    engine.StepFixed();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Tab1", "Left"}));
}

TEST_F(FocusNavigatorTest, ADialogueTakesTheFocusAndGivesItBackWhenItCloses) {
    Key(Key::Down);
    Key(Key::Down);
    ASSERT_EQ(Focused(), "Left");
    dialogue->SetActive(true);
    engine.StepFixed();
    EXPECT_EQ(Focused(), "Ok") << "the dialogue's button, first among the candidates";
    Key(Key::Enter);
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"}) << "no extra press to reach it";

    dialogue->SetActive(false);
    engine.StepFixed();
    EXPECT_EQ(Focused(), "Left") << "back where the dialogue was opened from";

    // Hidden and shown again, the window starts without a highlight.
    canvasObject->SetActive(false);
    canvasObject->SetActive(true);
    engine.StepFixed();
    EXPECT_EQ(Focused(), "<none>");
    EXPECT_FALSE(highlight->activeSelf());
}

}  // namespace
}  // namespace hh::test
