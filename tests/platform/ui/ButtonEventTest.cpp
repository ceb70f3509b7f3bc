// Button listeners bound to component methods through weak handles: order, arguments, and targets that
// go away before the press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ButtonEvent.h"
#include "platform/ui/EventSystem.h"

namespace hh::test {
namespace {

// File-level because a Recorder is made by AddComponent without arguments and so holds no link to
// the running test. SetUp empties it before each test, since entries would otherwise carry over.
std::vector<std::string> calls;

class Recorder : public Component {
  public:
    void Hit() { calls.push_back(gameObject().name + " hit"); }
    void Look() const { calls.push_back(gameObject().name + " look"); }
    // Dereferences `by` unchecked, so it relies on the event skipping a listener whose argument is
    // gone rather than passing null.
    void HitWith(GameObject* by) { calls.push_back(gameObject().name + " hit by " + by->name); }
};
// A listener's method may be declared on a base class of the bound component.
class LoudRecorder : public Recorder {};

class ButtonEventTest : public UiFixture {
  protected:
    void SetUp() override { calls.clear(); }
    Recorder& Make(const std::string& name) { return scene.CreateGameObject(name).AddComponent<Recorder>(); }
    // Destroys an object the way the game does: marked now, gone at the end of the frame.
    template <class T>
    void DestroyNow(T& object) {
        // T may be a component or a whole object. The step also finishes removals marked earlier
        // in the same frame, and the caller's reference dangles once this returns.
        scene.Destroy(object);
        engine.StepFixed();
    }
};

TEST_F(ButtonEventTest, ListenersRunInTheOrderTheyWereAdded) {
    Recorder& a = Make("A");
    auto& b = scene.CreateGameObject("B").AddComponent<LoudRecorder>();
    GameObject& source = scene.CreateGameObject("Source");
    ButtonEvent event;
    event.AddListener(a, &Recorder::Hit);
    event.AddListener([] { calls.push_back("action"); });
    // The source is given as a reference here but reaches HitWith as a pointer.
    event.AddListener(b, &Recorder::HitWith, source);
    event.AddListener(b, &Recorder::Look);
    event.AddListener(a, &Recorder::Hit);  // twice is twice
    EXPECT_EQ(event.ListenerCount(), 5u);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"A hit", "action", "B hit by Source", "B look", "A hit"}));

    event.RemoveAllListeners();
    event.Invoke();
    // The log is not cleared in between, so still having five entries shows that the second Invoke
    // called nobody.
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST_F(ButtonEventTest, AListenerWhoseTargetOrArgumentIsGoneIsSkipped) {
    Recorder& kept = Make("Kept");
    Recorder& gone = Make("Gone");
    Recorder& withArgument = Make("WithArgument");
    GameObject& argument = scene.CreateGameObject("Argument");
    ButtonEvent event;
    event.AddListener(gone, &Recorder::Hit);
    event.AddListener(kept, &Recorder::Hit);
    event.AddListener(withArgument, &Recorder::HitWith, argument);
    // The reverse of the listener above: here the argument lives on and the target goes.
    event.AddListener(gone, &Recorder::HitWith, kept.gameObject());

    // A component removed alone and a whole object destroyed both end their listeners.
    scene.Destroy(gone);
    // The step inside this call also completes the removal of `gone`, marked just before. Three of
    // the four listeners are now dead.
    DestroyNow(argument);
    // Counted before any Invoke, so the count must leave out dead listeners by itself.
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"Kept hit"}));

    DestroyNow(kept.gameObject());
    event.Invoke();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.AddListener(withArgument, &Recorder::Hit);
    event.Invoke();
    EXPECT_EQ(calls.back(), "WithArgument hit") << "the dead ones are dropped, new ones still join";
}

TEST_F(ButtonEventTest, AListenerAddedDuringAnInvokeRunsFromTheNextOne) {
    Recorder& a = Make("A");
    ButtonEvent event;
    event.AddListener([&] {
        calls.push_back("adding");
        event.AddListener(a, &Recorder::Hit);
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adding"}));
    calls.clear();
    // This run adds a second Hit as well, but that one waits for a third Invoke, so "A hit"
    // appears once.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adding", "A hit"}));
}

TEST_F(ButtonEventTest, ATapReachesTheBoundComponentUntilItIsDestroyed) {
    Button& button = ButtonRect("Drink", {100, 100}, {200, 100});
    Recorder& target = Make("Bottles");
    button.onPressed.AddListener(target, &Recorder::Look);
    button.onClick.AddListener(target, &Recorder::HitWith, button.gameObject());
    button.onReleased.AddListener(target, &Recorder::Hit);
    EventSystem events;
    // The button spans x 100 to 300 and y 100 to 200 from the bottom, so its middle is (200, 150).
    // Pointer rows count from the top, which makes it row 810.
    const glm::vec2 centre{200, 960 - 150};
    events.PointerDown(scene, 1, centre);
    events.PointerUp(scene, 1, centre);
    // On letting go, onReleased runs before onClick, although onClick was bound first.
    EXPECT_EQ(calls, (std::vector<std::string>{"Bottles look", "Bottles hit", "Bottles hit by Drink"}));

    calls.clear();
    DestroyNow(target.gameObject());
    events.PointerDown(scene, 1, centre);
    events.PointerUp(scene, 1, centre);
    EXPECT_TRUE(calls.empty()) << "the press finds no target and calls nobody";
    EXPECT_FALSE(button.isPressed());
}

}  // namespace
}  // namespace hh::test
