// The input phase: scripted events reach the UI and the keyboard shortcuts, application events the
// engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {
namespace {

// Notes the application hooks it receives.
class AppHooks : public Component {
  public:
    // Must be set before a hook fires, as the hooks don't check for null. The log belongs to the
    // fixture.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
};

// Builds an engine with scripted input, one on-screen button called Jump, and key bindings for it.
// Button listeners, shortcut actions and application hooks all write to one log, so a test can
// check the order of effects across them as well as their presence.
class InputSystemTest : public ::testing::Test {
  protected:
    InputSystemTest() {
        GameObject& canvas = scene.CreateGameObjectWith<RectTransform>("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& object = scene.CreateGameObjectWith<RectTransform>("Jump", &canvas.transform());
        // Bottom-left corner of the 540 x 960 screen, 200 x 100 pixels.
        static_cast<RectTransform&>(object.transform()).Place({0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
        object.AddComponent<Image>();
        jump = &object.AddComponent<Button>();
        jump->onPressed.AddListener([this] { log.push_back("jump down"); });
        jump->onReleased.AddListener([this] { log.push_back("jump up"); });
        jump->onClick.AddListener([this] { log.push_back("jump click"); });
        // The shortcuts sit on an object of their own, so hiding Jump leaves them active and
        // hiding them leaves Jump on screen.
        shortcuts = &scene.CreateGameObject("Shortcuts").AddComponent<KeyboardShortcuts>();
        // One binding serves both Space and the controller's A button.
        shortcuts->Add(Key::Space, *jump).padButton = PadButton::A;
        shortcuts->AddAction(
            Key::Escape, [this] { log.push_back("close"); }, [this] { log.push_back("closed"); });
        scene.CreateGameObject("Hooks").AddComponent<AppHooks>().log = &log;
    }
    // Ends presses a test left held while the whole fixture still exists, since the button's
    // listeners write to the log.
    void TearDown() override { input.ui().CancelAll(); }

    // One fixed step delivers the events queued so far, so those pushed between two calls arrive
    // in the same frame.
    void Frame() { engine.StepFixed(); }

    std::vector<std::string> log;  // before the engine: the scene's hooks write to it while it unloads
    Engine engine;
    // The members below are built in this order before the constructor's body runs: the system
    // needs the engine, the script needs the system, and the body needs the scene.
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    Scene& scene = engine.scenes.CreateEmptyActive("Input");
    Button* jump = nullptr;
    KeyboardShortcuts* shortcuts = nullptr;
};

TEST_F(InputSystemTest, AKeyHoldsItsButtonAsAFingerWould) {
    script.PressKey(Key::Space);
    Frame();
    EXPECT_TRUE(jump->isPressed());
    EXPECT_TRUE(input.IsKeyDown(Key::Space));
    EXPECT_EQ(log, (std::vector<std::string>{"jump down"}));
    Frame();
    EXPECT_TRUE(jump->isPressed()) << "held while the key is";
    script.ReleaseKey(Key::Space);
    Frame();
    EXPECT_FALSE(input.IsKeyDown(Key::Space));
    // The release is reported before the click.
    EXPECT_EQ(log, (std::vector<std::string>{"jump down", "jump up", "jump click"}));
}

TEST_F(InputSystemTest, AHiddenButtonIgnoresItsKeyAndAControllerButtonWorksLikeTheKey) {
    jump->gameObject().SetActive(false);
    script.PressKey(Key::Space);
    script.ReleaseKey(Key::Space);
    Frame();
    EXPECT_TRUE(log.empty());

    jump->gameObject().SetActive(true);
    script.Push(InputEvent::Pad(PadButton::A, true));
    Frame();
    script.Push(InputEvent::Pad(PadButton::A, false));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"jump down", "jump up", "jump click"}));
}

TEST_F(InputSystemTest, ActionsRunOnKeyDownAndUpOnlyWhileTheirComponentIsActive) {
    script.PressKey(Key::Escape);
    Frame();
    script.ReleaseKey(Key::Escape);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"close", "closed"}));
    log.clear();
    shortcuts->gameObject().SetActive(false);
    // The binding still exists, but its component's object is inactive, so neither Escape action
    // runs.
    script.PressKey(Key::Escape);
    Frame();
    EXPECT_TRUE(log.empty());
}

// A panel over the rest (pause, settings) takes the keys while it shows: the same key bound under it
// does nothing, and a key held from before the panel came lets its button go without a click.
TEST_F(InputSystemTest, WhileAModalSetIsActiveOnlyItTakesPresses) {
    GameObject& panel = scene.CreateGameObject("Panel");
    auto& modal = panel.AddComponent<KeyboardShortcuts>();
    modal.modal = true;
    // Space is bound here and to Jump, so the log shows which of the two sets took it.
    modal.AddAction(Key::Space, [this] { log.push_back("panel space"); });
    modal.AddAction(Key::Enter, [this] { log.push_back("panel enter"); });
    panel.SetActive(false);

    script.PressKey(Key::Space);
    Frame();
    ASSERT_TRUE(jump->isPressed());
    panel.SetActive(true);  // the panel comes while Space is held
    // Space went down before the panel came, so its release still goes to Jump, as "jump up"
    // without a click. "panel space" doesn't run, since that set saw no press.
    script.ReleaseKey(Key::Space);
    script.PressKey(Key::Enter);
    script.Push(InputEvent::Pad(PadButton::A, true));
    script.Push(InputEvent::Pad(PadButton::A, false));
    script.PressKey(Key::Escape);
    Frame();
    EXPECT_FALSE(jump->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"jump down", "jump up", "panel enter"}))
        << "no click under the panel, no jump from the pad, no Escape action";

    log.clear();
    // Handled after the panel has gone. Escape's release doesn't log "closed", because its press
    // was ignored under the panel.
    script.ReleaseKey(Key::Enter);
    script.ReleaseKey(Key::Escape);
    panel.SetActive(false);
    Frame();
    script.PressKey(Key::Space);
    script.ReleaseKey(Key::Space);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"jump down", "jump up", "jump click"})) << "the panel is gone";
}

TEST_F(InputSystemTest, ATapOnTheScreenPressesTheButtonUnderIt) {
    // Pointer positions count down from the top of the screen, so the button at the bottom covers
    // x 0 to 200 and y 860 to 960. The tap's press and release fall on successive frames, hence
    // two calls to Frame.
    script.Tap({100, 900});
    Frame();
    EXPECT_TRUE(jump->isPressed());
    Frame();
    EXPECT_FALSE(jump->isPressed());
    EXPECT_EQ(log, (std::vector<std::string>{"jump down", "jump up", "jump click"}));
    log.clear();
    script.Tap({300, 900});  // beside it
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(InputSystemTest, ApplicationEventsReachTheEngineAtOnce) {
    script.PointerDown({100, 900});
    Frame();
    ASSERT_TRUE(jump->isPressed());
    log.clear();

    // The held press is ended before the hooks hear of the lost focus, so "jump up" comes ahead of
    // "blur".
    script.Push(InputEvent::Of(InputEventType::FocusLost));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"jump up", "blur"})) << "a hold in flight ends without a click";
    EXPECT_FALSE(input.focused());
    log.clear();
    script.Push(InputEvent::Of(InputEventType::FocusLost));  // no change: no second hook
    script.Push(InputEvent::Of(InputEventType::Minimised));
    // Polling alone applies application events; no engine step is needed for the pause to take
    // effect.
    input.PollSources();
    EXPECT_TRUE(input.paused());
    script.Push(InputEvent::Of(InputEventType::Restored));
    script.Push(InputEvent::Of(InputEventType::FocusGained));
    script.Push(InputEvent::Resize({800, 600}));
    input.PollSources();
    EXPECT_FALSE(input.paused());
    // The repeated FocusLost left no second "blur", and resuming comes before regaining focus, in
    // the order the events were pushed.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "focus"}));
    EXPECT_EQ(input.ui().screenSize, glm::vec2(800, 600));

    EXPECT_FALSE(engine.quitRequested());
    script.Push(InputEvent::Of(InputEventType::Quit));
    Frame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ScriptedInputTest, DeliversEventsOnTheirFrames) {
    ScriptedInput script;
    script.At(5, InputEvent::KeyEvent(Key::Enter, true));
    // Tap names no frame: its press comes with the first poll, here frame 3, and its release with
    // frame 4, while the Enter event waits for frame 5.
    script.Tap({1, 2});
    std::vector<InputEvent> out;
    script.Poll(3, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::PointerDown);
    out.clear();
    script.Poll(4, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEventType::PointerUp);
    EXPECT_EQ(out[0].position, glm::vec2(1, 2));
    out.clear();
    script.Poll(7, out);  // a frame that was skipped still gets its events
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].key, Key::Enter);
    // Empty once the last event has been handed out.
    EXPECT_TRUE(script.empty());
}

}  // namespace
}  // namespace hh
