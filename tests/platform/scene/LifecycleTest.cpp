// Lifecycle order, activation propagation and end-of-frame destruction, played on a real Engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

// Writes one line per hook, prefixed with its id, so that a test can compare the order across
// several components. It holds the log by reference, so the log must outlive the component,
// including the OnDisable and OnDestroy calls at unload.
class Probe : public Component {
  public:
    Probe(Log& log, std::string id) : log_(log), id_(std::move(id)) {}
    void Awake() override { log_.Add(id_ + ".Awake"); }
    void OnEnable() override { log_.Add(id_ + ".OnEnable"); }
    void Start() override { log_.Add(id_ + ".Start"); }
    void Update() override { log_.Add(id_ + ".Update"); }
    void LateUpdate() override { log_.Add(id_ + ".LateUpdate"); }
    void OnDisable() override { log_.Add(id_ + ".OnDisable"); }
    void OnDestroy() override { log_.Add(id_ + ".OnDestroy"); }

  private:
    Log& log_;
    std::string id_;
};

class SceneTest : public ::testing::Test {
  protected:
    Log log;  // before the engine: the scene's unload at teardown still writes to it
    Engine engine;
    // Initialised from the engine, so it must stay declared after it.
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
};

TEST_F(SceneTest, HooksRunAwakeEnableStartUpdateInOrderAndStartOnce) {
    scene.CreateGameObject("A").AddComponent<Probe>(log, "a");
    // Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first
    // step.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                                   "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, BatchDefersWakeUntilWiringIsDone) {
    // Outside a batch the first AddComponent would already have logged two lines by the time the
    // second one runs.
    scene.BeginBatch();
    auto& go = scene.CreateGameObject("A");
    go.AddComponent<Probe>(log, "a");
    go.AddComponent<Probe>(log, "b");
    EXPECT_TRUE(log.lines.empty());
    scene.EndBatch();
    // Waking goes component by component: a gets both of its hooks before b gets its first. It is
    // not a pass of Awake over all followed by a pass of OnEnable.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        Log* log;
        bool done = false;
        void Update() override {
            // Without the flag the second step would spawn another object and add its Awake and
            // OnEnable to the expected lines.
            if (done) return;
            done = true;
            gameObject().scene().CreateGameObject("late").AddComponent<Probe>(*log, "late");
        }
    };
    // The pointer is set only after AddComponent has returned. That is early enough because
    // Spawner first reads it in Update.
    scene.CreateGameObject("S").AddComponent<Spawner>().log = &log;
    engine.StepFixed();
    // The new component wakes at once, in the middle of the frame, but Start, Update and
    // LateUpdate all wait for the next step.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"late.Awake", "late.OnEnable"}))
        << "no Update or LateUpdate before Start";
    log.lines.clear();
    engine.StepFixed();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, DeactivationPropagatesToChildrenButKeepsTheirOwnFlags) {
    auto& parent = scene.CreateGameObject("P");
    auto& child = parent.CreateChild("C");
    auto& grandchild = child.CreateChild("G");
    parent.AddComponent<Probe>(log, "p");
    child.AddComponent<Probe>(log, "c");
    grandchild.AddComponent<Probe>(log, "g");
    // Switched off by its own flag before the parent changes, so g must stay silent through both
    // parent switches below.
    grandchild.SetActive(false);
    log.lines.clear();

    parent.SetActive(false);
    // Parent before child. There is no g.OnDisable, because the grandchild was already inactive.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    // The child's own flag is untouched; only the value derived from its ancestors changes. That
    // is what lets the child come back by itself when the parent is switched on again.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    log.lines.clear();

    parent.SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy()) << "own flag still off";
    log.lines.clear();

    grandchild.SetActive(true);
    // All ancestors are active by now, so setting the own flag is enough to enable it. Awake ran
    // when the component was added and does not run again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"g.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectWakesOnFirstActivation) {
    auto& go = scene.CreateGameObject("A");
    // Must come before AddComponent: on an active object the probe would wake as soon as it was
    // added.
    go.SetActive(false);
    go.AddComponent<Probe>(log, "a");
    EXPECT_TRUE(log.lines.empty());
    engine.StepFixed();
    EXPECT_TRUE(log.lines.empty()) << "inactive components neither start nor update";
    go.SetActive(true);
    // The held-back Awake runs inside SetActive, followed by OnEnable. Start still waits for a
    // step.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(SceneTest, ReparentingUnderInactiveParentDisables) {
    auto& off = scene.CreateGameObject("Off");
    off.SetActive(false);
    auto& go = scene.CreateGameObject("A");
    go.AddComponent<Probe>(log, "a");
    log.lines.clear();
    // The object's own flag stays on; the inactive new parent alone makes it inactive in the
    // hierarchy and triggers OnDisable.
    go.transform().SetParent(&off.transform());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(go.activeInHierarchy());
}

TEST_F(SceneTest, DisabledComponentSkipsUpdateAndReenablesWithoutSecondAwake) {
    auto& p = scene.CreateGameObject("A").AddComponent<Probe>(log, "a");
    // Gets Awake, OnEnable and Start out of the way, so that the lines after the clear come only
    // from the two switches.
    engine.StepFixed();
    log.lines.clear();
    p.SetEnabled(false);
    engine.StepFixed();
    p.SetEnabled(true);
    // The step between the two switches leaves no Update or LateUpdate line, and enabling again
    // brings neither Awake nor Start.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(SceneTest, DestroyDuringAnotherUpdateTakesEffectAtFrameEnd) {
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override {
            // The test on the reference matters if frames go on: once the victim is gone the
            // reference reads empty and must not be dereferenced.
            if (victim) gameObject().scene().Destroy(*victim);
        }
    };
    auto& victim = scene.CreateGameObject("V");
    victim.CreateChild("VC").AddComponent<Probe>(log, "vc");
    victim.AddComponent<Probe>(log, "v");
    auto& killer = scene.CreateGameObject("K").AddComponent<Killer>();
    killer.victim = &victim;
    // A second reference, held outside the scene, shows that destruction empties every Ref to the
    // object and not just the killer's own.
    Ref<GameObject> watch = &victim;
    engine.StepFixed();
    // Victims updated this frame (they came before the killer), then went at the frame's end.
    EXPECT_FALSE(watch);
    EXPECT_EQ(scene.Find("V"), nullptr);
    EXPECT_EQ(scene.Find("VC"), nullptr);
    // Only the last four lines matter here; the ones before them are the waking and the frame
    // itself.
    const std::vector<std::string> tail(log.lines.end() - 4, log.lines.end());
    // The destroyed object finishes both of its hooks before its child begins, although the
    // child's probe was added first.
    EXPECT_EQ(tail, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy", "vc.OnDisable", "vc.OnDestroy"}));
}

TEST_F(SceneTest, DestroyedComponentRefReadsEmptyAndObjectStays) {
    auto& go = scene.CreateGameObject("A");
    auto& p = go.AddComponent<Probe>(log, "a");
    Ref<Probe> ref = &p;
    // Destroys the component only. Its game object must still be found by name after the step.
    scene.Destroy(p);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr) << "but lookups skip it at once";
    engine.StepFixed();
    EXPECT_FALSE(ref);
    EXPECT_NE(scene.Find("A"), nullptr);
}

TEST_F(SceneTest, GetComponentsInChildrenHonoursInactive) {
    auto& root = scene.CreateGameObject("R");
    root.AddComponent<Probe>(log, "r");
    auto& off = root.CreateChild("Off");
    off.AddComponent<Probe>(log, "o");
    off.SetActive(false);
    // Counts r alone. With inactive objects included, o joins it and makes 2.
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The object the search starts from is filtered too: off carries a Probe itself, yet it is
    // found only when inactive objects are asked for.
    EXPECT_EQ(off.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(off.GetComponentInChildren<Probe>(true), nullptr);
}

// Six named components are created and four must be passed over, each for a different reason: an
// inactive parent, its own enabled flag, pending destruction, and never having been woken.
TEST_F(SceneTest, ForEachComponentVisitsOnlyLiveActiveEnabledComponentsInCreationOrder) {
    struct Named : Component {
        explicit Named(std::string n) : name(std::move(n)) {}
        std::string name;
    };
    scene.CreateGameObject("A").AddComponent<Named>("on");
    auto& parent = scene.CreateGameObject("Off");
    parent.CreateChild("Child").AddComponent<Named>("under an inactive parent");
    // Switched off after the child's component has woken, which makes this a different case from
    // D, whose component is added while the object is already off.
    parent.SetActive(false);
    scene.CreateGameObject("B").AddComponent<Named>("disabled").SetEnabled(false);
    auto& going = scene.CreateGameObject("C").AddComponent<Named>("being destroyed");
    // No step follows, so the component still exists during the visit and has to be skipped
    // because it is marked for destruction.
    scene.Destroy(going);
    auto& never = scene.CreateGameObject("D");
    never.SetActive(false);
    never.AddComponent<Named>("never woken");
    scene.CreateGameObject("E").AddComponent<Named>("on too");

    std::vector<std::string> seen;
    scene.ForEachComponent([&seen](Component& c) {
        // The visit hands over plain Component references, so the cast picks out the ones this
        // test created.
        if (auto* n = dynamic_cast<Named*>(&c)) seen.push_back(n->name);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"on", "on too"}));
}

TEST_F(SceneTest, InstantiateBuildsAtOriginAndWiresBeforeAwake) {
    struct Wired : Component {
        int value = 0;
        // Stays -1 if Awake never runs, and would be 0 if Awake ran before the builder had set the
        // value.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Prefab prefab{"Thing", [](GameObject& root) {
                      // The value is assigned after AddComponent has returned, yet Awake must see
                      // 7. So waking has to wait until the builder is done, as it does in a batch.
                      root.AddComponent<Wired>().value = 7;
                      root.CreateChild("Part").transform().SetLocalPosition({0, 1, 0});
                  }};
    auto& anchor = scene.CreateGameObject("Anchor");
    anchor.transform().SetPosition({5, 0, 0});
    anchor.transform().SetEulerAngles({0, 90, 0});
    auto& a = scene.Instantiate(prefab);
    EXPECT_EQ(a.GetComponent<Wired>()->seenInAwake, 7);
    EXPECT_EQ(a.transform().position(), glm::vec3(0.0f));
    // The instance becomes a child of the anchor with no offset of its own, so it takes over the
    // anchor's world position (x = 5) and its yaw of 90 degrees.
    auto& b = scene.InstantiateOnAnchor(prefab, anchor.transform());
    EXPECT_EQ(b.transform().parent(), &anchor.transform());
    EXPECT_NEAR(b.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(SceneTest, AdditionStampMovesOnEveryAddedObjectOrComponentAndNeverRepeatsAcrossScenes) {
    std::vector<uint64_t> stamps{scene.additionStamp()};
    // Compares with the stamp of the previous call and then records the new one, so each check
    // covers just what happened since the last. The recorded list is used again at the end for the
    // second scene.
    const auto stampChanged = [&] {
        const uint64_t now = scene.additionStamp();
        const bool changed = now != stamps.back();
        stamps.push_back(now);
        return changed;
    };
    auto& a = scene.CreateGameObject("A");
    EXPECT_TRUE(stampChanged()) << "an object with no component yet: its name can be looked for";
    a.AddComponent<Probe>(log, "a");
    EXPECT_TRUE(stampChanged()) << "a component added";
    // Two additions, the child and its component, come before a single check. The test asks only
    // that the stamp differs, not by how much it moved.
    a.CreateChild("Child").AddComponent<Probe>(log, "child");
    EXPECT_TRUE(stampChanged()) << "a component on a new child";
    scene.Instantiate(Prefab{"Thing", [this](GameObject& root) { root.AddComponent<Probe>(log, "thing"); }});
    EXPECT_TRUE(stampChanged()) << "a template built";
    engine.StepFixed();
    a.SetActive(false);
    a.transform().SetPosition({1, 2, 3});
    scene.Destroy(a);
    engine.StepFixed();
    // One check spans two steps, a deactivation, a move and a destruction, so a change of stamp by
    // any of them would fail it.
    EXPECT_FALSE(stampChanged()) << "frames, moves, deactivation and destruction add nothing";

    // Another scene built the same way never hands out a stamp seen here.
    Scene& other = engine.scenes.CreateEmptyActive("Other");
    other.CreateGameObject("A").AddComponent<Probe>(log, "again");
    // Compares with every recorded stamp, not just the last. Code that remembers a stamp can then
    // tell a new scene from an old one even when both were built by the same steps.
    for (const uint64_t seen : stamps) EXPECT_NE(other.additionStamp(), seen);
}

TEST(SceneManagerTest, LoadUnloadsOldSceneBeforeNewObjectsWakeAndMatchesNamesWithoutCase) {
    // Declared before the engine, because unloading the last scene still writes to it.
    Log log;
    Engine engine;
    engine.scenes.Register("GamePlay",
                           [&](Scene& s) { s.CreateGameObject("new").AddComponent<Probe>(log, "new"); });
    engine.scenes.Register("Loading",
                           [&](Scene& s) { s.CreateGameObject("old").AddComponent<Probe>(log, "old"); });
    // Switches at once, without a step, and finds "Loading" in spite of the different case.
    ASSERT_TRUE(engine.scenes.LoadSceneNow("loading"));
    // Drops old.Awake and old.OnEnable. old.Start has not run yet, so it will be the first line of
    // the next step.
    log.lines.clear();
    // Only requests the switch: the old scene still gets its whole frame in the step below before
    // it is unloaded.
    EXPECT_TRUE(engine.scenes.LoadScene("Gameplay"));
    // An unknown name is refused and must not replace the request just accepted, since GamePlay is
    // what becomes active.
    EXPECT_FALSE(engine.scenes.LoadScene("Nowhere"));
    engine.StepFixed();
    // The name is the one given at registration, not the spelling used in the request.
    ASSERT_EQ(engine.scenes.active()->name(), "GamePlay");
    // The new scene starts in the frame that switched to it, so that its first drawing is filled in;
    // its first Update waits for the next frame.
    const std::vector<std::string> expected{"old.Update", "old.LateUpdate", "old.OnDisable", "old.OnDestroy",
                                            "new.Awake",  "new.OnEnable",   "new.Start"};
    // old started this frame, so Start comes first.
    EXPECT_EQ(std::vector<std::string>(log.lines.begin() + 1, log.lines.end()), expected);
    log.lines.clear();
    engine.StepFixed();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"new.Update", "new.LateUpdate"}));
}

TEST(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    Engine engine;
    engine.scenes.Register("A", [](Scene& s) { s.CreateGameObject("a"); });
    engine.scenes.Register("B", [](Scene& s) { s.CreateGameObject("b"); });
    engine.scenes.LoadSceneNow("A");
    auto op = engine.scenes.LoadSceneAsync("b");
    op->allowSceneActivation = false;
    // Far more steps than the load needs, to show that it really waits at 0.9 and does not finish
    // late.
    for (int i = 0; i < 20; ++i) engine.StepFixed();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.scenes.active()->name(), "A");
    op->allowSceneActivation = true;
    // A single step after permission is enough to finish the load and switch scenes.
    engine.StepFixed();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.scenes.active()->name(), "B");
}

TEST(EngineTest, ShutdownRunsPauseThenDisableAndDestroy) {
    // Inherits the logged hooks of Probe and adds the pause. It needs a log pointer of its own
    // because Probe keeps its reference private.
    struct Saver : Probe {
        using Probe::Probe;
        Log* l = nullptr;
        void OnApplicationPause(bool paused) override { l->Add(paused ? "pause" : "resume"); }
    };
    Log log;
    {
        Engine engine;
        engine.scenes.CreateEmptyActive("S").CreateGameObject("x").AddComponent<Saver>(log, "s").l = &log;
        engine.StepFixed();
        log.lines.clear();
        engine.Shutdown();
    }
    // The pause comes while the component is still enabled and alive, which gives it a last chance
    // to save.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"pause", "s.OnDisable", "s.OnDestroy"}));
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST(SceneUpdateListTest, PassiveComponentsStayOffTheFrameAndStillStart) {
    // Overrides Start but neither Update nor LateUpdate. Having nothing to do each frame must not
    // cost it its Start, and two steps must not give it a second one.
    struct Passive : Component {
        int starts = 0;
        void Start() override { ++starts; }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    // Declares nothing itself, so it is updated only if the inherited override is recognised, not
    // just one declared in the class itself.
    struct Derived : Counter {};  // inherits an Update of its own
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    auto& p = scene.CreateGameObject("P").AddComponent<Passive>();
    auto& c = scene.CreateGameObject("C").AddComponent<Counter>();
    auto& d = scene.CreateGameObject("D").AddComponent<Derived>();
    // Disabled before the first step, so it has not started either when it is enabled again later.
    d.SetEnabled(false);
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(c.updates, 2);
    EXPECT_EQ(d.updates, 0);
    d.SetEnabled(true);  // enabled after creation: starts, then updates
    engine.StepFixed();
    // Start and the first Update fall in the same step, so one step after enabling gives exactly
    // 1.
    EXPECT_EQ(d.updates, 1);
}

}  // namespace
}  // namespace hh
