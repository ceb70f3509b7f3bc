/*
 * Drives tweens through a real engine, one fixed frame at a time, and compares positions, scales,
 * colours, callback counts and handle states with values worked out by hand. A test creates tweens
 * on objects of a scene, steps a chosen number of frames, and then reads the result, so the frame
 * counts and durations belong together: at 1/60 s a frame, 15 frames are 0.25 s. Changing a
 * duration means changing the frame counts that follow it. Handles are kept to ask whether a tween
 * is still alive, and callbacks write into locals captured by reference, which must outlive the
 * tweens that use them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

constexpr int kFps = 60;  // StepFixed runs frames of 1/60 s

// Gives each test its own engine, with one empty scene and one object to animate.
class TweenTest : public ::testing::Test {
  protected:
    // One frame passes before the test body, so no tween made there meets the engine's very first
    // frame.
    void SetUp() override { engine.StepFixed(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFixed();
    }

    // Must stay the first member: the three references below are initialised from it in
    // declaration order, and they refer to objects that exist only while it does.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject& go = scene.CreateGameObject("A");
    Transform& t = go.transform();
};

// Runs a function on its first Update, so it runs inside a frame.
class RunOnFirstUpdate : public Component {
  public:
    // Moved out into a temporary before it is called, so the member is already empty while the
    // function runs and later updates skip it.
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// Fifteen frames are half of the 0.5 s move, so the middle position is the eased fraction of the
// way. With Linear that is (2.5, 0, 4). The curves that overshoot or bounce must still land on the
// end.
TEST_F(TweenTest, MovesReachTheirEndWithEveryKindOfEase) {
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const glm::vec3 end(4.0f, -2.0f, 5.0f);
    for (Ease ease :
         {Ease::Linear, Ease::InOutQuad, Ease::OutBounce, Ease::InElastic, Ease::OutBack, Ease::Flash}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The previous pass left the object at the end, and the tween takes its start from where
        // the object stands.
        t.SetPosition(start);
        TweenHandle h = Tween::Move(t, end, 0.5f).SetEase(ease);
        Frames(15);
        EXPECT_TRUE(VecNear(t.position(), start + (end - start) * Evaluate(ease, 0.5f)));
        EXPECT_TRUE(h.IsActive());
        Frames(15);
        EXPECT_TRUE(VecNear(t.position(), end));
        EXPECT_FALSE(h.IsActive());
    }
}

// One way of looping a move of x from 1 to 2, with the values expected on the way and at the end.
// intoSecondLoop is not checked when only one loop plays.
struct LoopCase {
    LoopType type;
    int count;
    float intoSecondLoop;  // x after 1.2 loops
    float end;             // x after the last loop
};

TEST_F(TweenTest, LoopsEndWhereTheirKindSays) {
    // x goes 1 -> 2 linearly in 0.25 s (15 frames) per loop.
    const std::vector<LoopCase> cases = {
        {LoopType::Restart, 3, 1.2f, 2.0f}, {LoopType::Yoyo, 2, 1.8f, 1.0f},
        {LoopType::Yoyo, 3, 1.8f, 2.0f},    {LoopType::Incremental, 3, 2.2f, 4.0f},
        {LoopType::Restart, 0, 2.0f, 2.0f},  // zero plays counts as one
    };
    // At 0.2 of the second loop, Restart is at 1 + 0.2 = 1.2, Yoyo is coming back at 2 - 0.2 =
    // 1.8, and Incremental has started again from 2 and is at 2.2. Yoyo ends at 1 after an even
    // number of loops and at 2 after an odd one; three Incremental loops end at 1 + 3 = 4.
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.count));
        t.SetLocalPosition({1.0f, 0.0f, 0.0f});
        int completions = 0;
        TweenHandle h = Tween::LocalMove(t, {2.0f, 0.0f, 0.0f}, 0.25f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.count, c.type)
                            .OnComplete([&] { ++completions; });
        const int loops = std::max(1, c.count);
        int frames = 0;
        if (loops > 1) {
            // 18 frames are 0.3 s, which is 1.2 loops of 0.25 s.
            Frames(18);
            frames = 18;
            EXPECT_NEAR(t.localPosition().x, c.intoSecondLoop, 1e-4f);
        }
        // Stops one frame short of the end, to pin completion to the exact frame. With three loops
        // this is 45 - 18 - 1 = 26 frames; with a single loop it is 14.
        Frames(15 * loops - frames - 1);
        EXPECT_TRUE(h.IsActive());
        EXPECT_EQ(completions, 0);
        Frames(1);
        EXPECT_NEAR(t.localPosition().x, c.end, 1e-4f);
        EXPECT_FALSE(h.IsActive());
        // Extra frames after the end show that the callback does not run again and the final value
        // stays put.
        Frames(30);
        EXPECT_EQ(completions, 1);
        EXPECT_NEAR(t.localPosition().x, c.end, 1e-4f);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool completed = false;
    TweenHandle h =
        Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    // 615 frames are 10.25 s. Twenty finished loops are an even number, so the scale is back at 1,
    // and half way to 2 is 1.5.
    Frames(kFps * 10 + 15);  // 20.5 loops: half way through a forward loop
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-3f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    TweenHandle h = Tween::Move(t, {20.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Frames(15);
    t.SetPosition({10.0f, 0.0f, 0.0f});  // moved during the delay
    // 29 of the 30 delay frames have now passed, so the tween must not have touched the position
    // yet.
    Frames(14);
    EXPECT_EQ(t.position().x, 10.0f);
    // The last frame of the delay, then half of the 1 s move: from 10 to 20 that is 15. A start
    // value read at creation would have been 0 and would give 10 here.
    Frames(1 + 30);
    EXPECT_NEAR(t.position().x, 15.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(t.position().x, 20.0f, 1e-5f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, ATweenCountsTimeFromTheMomentItIsCreated) {
    // Made in an update: the frame it is made in adds no time, so it ends exactly `duration` later.
    std::optional<double> createdAt;
    std::optional<double> completedAt;
    go.AddComponent<RunOnFirstUpdate>().action = [&] {
        createdAt = Time::timeAsDouble();
        Tween::Fade(go.AddComponent<Text>(), 0.0f, 0.5f).OnComplete([&] {
            completedAt = Time::timeAsDouble();
        });
    };
    // The fade needs 30 frames after the one that creates it; the rest are margin. The exact
    // moment comes from the recorded times, not from the frame count.
    Frames(40);
    ASSERT_TRUE(createdAt && completedAt);
    EXPECT_NEAR(*completedAt - *createdAt, 0.5, 1e-6);

    // Made between frames: the whole next frame counts.
    const double before = Time::timeAsDouble();
    // Cleared so that the second check cannot pass on the time left by the first tween.
    completedAt.reset();
    Tween::Scale(t, 3.0f, 0.5f).OnComplete([&] { completedAt = Time::timeAsDouble(); });
    Frames(40);
    ASSERT_TRUE(completedAt);
    EXPECT_NEAR(*completedAt - before, 0.5, 1e-6);
}

TEST_F(TweenTest, ZeroDurationTweenAppliesInTheFrameItIsMade) {
    Text& text = go.AddComponent<Text>();
    // Differs from the end value, so reading 1 later proves that the tween wrote it.
    text.color.w = 0.2f;
    bool done = false;
    go.AddComponent<RunOnFirstUpdate>().action = [&] {
        Tween::Fade(text, 1.0f, 0.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    };
    // A single frame has to run the Update that makes the tween, apply its end value and call its
    // callback.
    Frames(1);
    EXPECT_EQ(text.color.w, 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, CompletionCallbackRunsOnceAndMayStartAndKillTweens) {
    GameObject& other = scene.CreateGameObject("B");
    std::vector<TweenHandle> bystanders;
    for (int i = 0; i < 50; ++i)
        bystanders.push_back(Tween::LocalMove(other.transform(), glm::vec3(i), 5.0f));

    int firstDone = 0;
    int secondDone = 0;
    // The callback changes the set of tweens while one of them is completing: it kills others,
    // adds enough to make storage grow, and starts a new move on the same target. The captured
    // state must stay usable through all of that, and the finished tween must not complete twice.
    Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.25f).OnComplete([&] {
        ++firstDone;
        Tween::Kill(other.transform());  // kills tweens both before and after this one in storage
        for (int i = 0; i < 200; ++i) Tween::Scale(other.transform(), 2.0f, 1.0f);  // grows storage
        Tween::LocalMove(t, {1.0f, 5.0f, 0.0f}, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            ++secondDone;
        });
    });
    // 15 frames are the whole 0.25 s of the first move, so its callback has run by the end of
    // them.
    Frames(15);
    EXPECT_EQ(firstDone, 1);
    for (const TweenHandle& h : bystanders) EXPECT_FALSE(h.IsActive());
    Frames(15);
    EXPECT_EQ(secondDone, 1);
    EXPECT_TRUE(VecNear(t.localPosition(), {1.0f, 5.0f, 0.0f}));
    // Gives the 1 s scales started in the callback time to finish, and any repeated completion
    // time to show up in the counts.
    Frames(60);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_TRUE(VecNear(other.transform().localScale(), glm::vec3(2.0f)));
}

// Pause and Play given a target return how many tweens they reached: two here, the move and the
// scale, while the tween on the other object runs on.
TEST_F(TweenTest, PauseAndPlayReachEveryTweenOfOneTargetOnly) {
    GameObject& other = scene.CreateGameObject("B");
    Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    TweenHandle scale = Tween::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear);
    TweenHandle otherMove =
        Tween::LocalMove(other.transform(), {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(Tween::Pause(t), 2);
    // A paused tween is still active; it is only not playing.
    EXPECT_TRUE(scale.IsActive());
    EXPECT_FALSE(scale.IsPlaying());
    EXPECT_TRUE(otherMove.IsPlaying());
    // Twice the time the paused tweens had left, so a pause that did not hold would show. They
    // stay half way, at 0.5 and at scale 2, while the other object finishes.
    Frames(30);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(other.transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_EQ(Tween::Play(t), 2);
    // The remaining 0.25 s: play resumes from the paused point and does not count the time spent
    // paused.
    Frames(15);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-5f);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, KillByTargetStopsOrCompletes) {
    int completions = 0;
    Tween::LocalMove(t, {4.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(t, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    Frames(30);
    // Without the second argument a kill leaves values where they are and calls no callback. The
    // move stays at half of 4, which is 2, and the scale is still 1 because its delay had not
    // ended.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    Frames(60);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f);
    EXPECT_EQ(t.localScale().x, 1.0f);
    EXPECT_EQ(completions, 0);

    Tween::LocalMove(t, {-3.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completions; });
    Tween::Scale(t, 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });  // still waiting
    Frames(10);
    // With true each tween jumps to its end value and its callback runs, even for the one still in
    // its delay.
    EXPECT_EQ(Tween::Kill(t, true), 2);
    EXPECT_EQ(t.localPosition().x, -3.0f);
    EXPECT_EQ(t.localScale().x, 2.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, TweensOfADestroyedTargetDieQuietly) {
    GameObject& doomed = scene.CreateGameObject("Doomed");
    Image& image = doomed.AddComponent<Image>();
    bool completed = false;
    // Three tweens in different states lose their target together: one playing, one looping
    // without end and one paused. None has reached its end after 20 frames, so only the
    // destruction can end them.
    TweenHandle move =
        Tween::Move(doomed.transform(), {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { completed = true; });
    TweenHandle fade = Tween::Fade(image, 0.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    TweenHandle paused = Tween::FillAmount(image, 0.0f, 1.0f);
    paused.Pause();
    TweenHandle survivor = Tween::Move(t, {1.0f, 0.0f, 0.0f}, 2.0f);
    Frames(20);
    scene.Destroy(doomed);
    Frames(2);  // freed at the end of the frame; the next advance finds the targets gone
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(paused.IsActive());
    move.Kill(true);  // a handle of a dead tween does nothing
    // Long enough for the survivor's 2 s move, which has had 22 of its 120 frames, and for any
    // late callback of the dead tweens.
    Frames(120);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.tweens.activeCount(), 0u);
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
}

// Paused tweens whose targets are destroyed, run after run (a scene reloaded each time): their slots
// are handed back, so the engine's memory does not grow with the number of runs.
TEST_F(TweenTest, PausedTweensOfDestroyedTargetsGiveTheirSlotsBack) {
    // Each tween lasts 5 s and is paused before its first frame, so none can finish by itself; a
    // slot comes free only because its target has gone.
    for (int run = 0; run < 200; ++run) {
        GameObject& doomed = scene.CreateGameObject("Doomed");
        for (int i = 0; i < 10; ++i) Tween::Move(doomed.transform(), {1.0f, 0.0f, 0.0f}, 5.0f);
        (void)Tween::Pause(doomed.transform());
        Frames(1);
        scene.Destroy(doomed);
        Frames(1);
    }
    // 200 runs of 10 make 2,000 tweens. Staying within 512 slots is possible only if slots of dead
    // targets are used again.
    EXPECT_LE(engine.tweens.slotCount(), 512u) << "2,000 paused tweens of dead targets are all still held";
    EXPECT_EQ(engine.tweens.activeCount(), 0u);
    // A paused tween of a living target is never reclaimed.
    TweenHandle kept = Tween::Move(t, {2.0f, 0.0f, 0.0f}, 1.0f);
    kept.Pause();
    // Many short-lived tweens put pressure on the storage while one paused tween sits in it. Doing
    // it again after two frames repeats that once the first batch has finished.
    for (int i = 0; i < 600; ++i) Tween::Move(t, {1.0f, 0.0f, 0.0f}, 0.0f);
    Frames(2);
    for (int i = 0; i < 600; ++i) Tween::Move(t, {1.0f, 0.0f, 0.0f}, 0.0f);
    EXPECT_TRUE(kept.IsActive());
    kept.Play();
    // The zero-length moves to x = 1 are over in the first of these frames, and the resumed tween
    // needs 60, so it has the last word and ends at 2.
    Frames(120);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensUnlessTheyIgnoreIt) {
    Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    GameObject& hud = scene.CreateGameObject("Hud");
    // SetUpdate(true) makes this tween ignore the time scale, so it finishes during the frames in
    // which the other one is held.
    Tween::LocalMove(hud.transform(), {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Frames(15);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);  // the frame that read the new scale may add a sliver
    EXPECT_NEAR(hud.transform().localPosition().x, 1.0f, 1e-5f);
    Time::SetTimeScale(1.0f);
    // 15 frames of the move remain; one more is margin around the change of scale.
    Frames(16);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    t.SetEulerAngles({0.0f, 350.0f, 0.0f});
    TweenHandle h = Tween::Rotate(t, {0.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    // A quarter of the 20 degree turn is 5, giving 355. Interpolating the plain numbers from 350
    // down to 10 would give 265.
    Frames(15);
    EXPECT_NEAR(t.eulerAngles().y, 355.0f, 1e-2f);
    // Checked by direction and not by angle, since a yaw of 0 may also read as a little under 360.
    Frames(15);
    // Half way it faces +z (0 degrees), not -z (180 degrees).
    EXPECT_TRUE(VecNear(t.forward(), {0.0f, 0.0f, 1.0f}));
    Frames(30);
    EXPECT_NEAR(t.eulerAngles().y, 10.0f, 1e-2f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, WorldAndLocalRotationsUnderARotatedParent) {
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    t.SetParent(&parent.transform(), false);
    // The target angle is in world space. Under a parent turned by 90 degrees, a world yaw of 180
    // is a local yaw of 90, and both are checked.
    Tween::Rotate(t, {0.0f, 180.0f, 0.0f}, 0.5f);
    Frames(30);
    EXPECT_TRUE(VecNear(t.forward(), {0.0f, 0.0f, -1.0f}));  // world yaw 180
    EXPECT_TRUE(VecNear(t.localEulerAngles(), {0.0f, 90.0f, 0.0f}, 1e-2f));

    Tween::LocalRotate(t, {90.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::InOutSine);
    Frames(30);
    EXPECT_TRUE(VecNear(t.localEulerAngles(), {90.0f, 0.0f, 0.0f}, 1e-2f));
}

TEST_F(TweenTest, UiValuesReachTheirEnds) {
    GameObject& panel = scene.CreateGameObjectWith<RectTransform>("Panel");
    auto& rect = static_cast<RectTransform&>(panel.transform());
    Image& bar = panel.AddComponent<Image>();
    Text& label = panel.AddComponent<Text>();
    bar.fillAmount = 0.0f;
    rect.anchoredPosition = {-100.0f, 20.0f};

    Tween::FillAmount(bar, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Fade(label, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tween::AnchorPos(rect, {300.0f, -40.0f}, 1.0f).SetEase(Ease::Linear);
    // Half of the 1 s tweens and all of the 0.5 s fade. The anchor goes from -100 to 300, so half
    // way is 100.
    Frames(30);
    EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-4f);
    EXPECT_NEAR(label.color.w, 0.0f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition.x, 100.0f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(bar.fillAmount, 1.0f, 1e-6f);
    EXPECT_NEAR(rect.anchoredPosition.x, 300.0f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.y, -40.0f, 1e-4f);
    EXPECT_EQ(label.color.x, 1.0f);  // only the opacity changes

    // A fill never leaves 0..1, even on an overshooting curve.
    Tween::FillAmount(bar, 0.0f, 1.0f).SetEase(Ease::OutBack);
    // Tracked after every frame, because the overshoot happens before the end and the final value
    // alone would not show it. The exact 0 at the end means that the fill reached its limit and
    // never went below it.
    float lowest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, bar.fillAmount);
    }
    EXPECT_EQ(lowest, 0.0f);
}

TEST_F(TweenTest, CustomValuesRelativeEndsAndExplicitStarts) {
    float value = 2.0f;
    // Reads and writes the variable through the two functions. From 2 to 4, half the time gives 3.
    Tween::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(value, 3.0f, 1e-4f);
    Frames(15);
    EXPECT_NEAR(value, 4.0f, 1e-5f);

    glm::vec3 colour(0.0f);
    // The getter would give a start of 0; From replaces it with -1.
    Tween::To([&] { return colour; }, [&](const glm::vec3& v) { colour = v; }, glm::vec3(1.0f), 0.5f)
        .From(glm::vec3(-1.0f))
        .SetEase(Ease::Linear);
    EXPECT_TRUE(VecNear(colour, glm::vec3(-1.0f)));  // From puts the value there at once
    Frames(30);
    EXPECT_TRUE(VecNear(colour, glm::vec3(1.0f)));

    t.SetLocalPosition({2.0f, 1.0f, 0.0f});
    // SetRelative adds the given end to the start: (2, 1, 0) plus (1, 0, 0) is (3, 1, 0). For the
    // rotation below, 30 plus 45 degrees is 75.
    Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_TRUE(VecNear(t.localPosition(), {3.0f, 1.0f, 0.0f}));

    t.SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Tween::LocalRotate(t, {0.0f, 45.0f, 0.0f}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_NEAR(t.localEulerAngles().y, 75.0f, 1e-2f);
}

TEST_F(TweenTest, CustomTweenWithATargetDiesWithIt) {
    GameObject& owner = scene.CreateGameObject("Owner");
    float value = 0.0f;
    // The functions only touch a local float, so SetTarget is what ties this tween to an object:
    // Pause and Play can find it by that object, and it ends when the object is destroyed.
    TweenHandle h = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                        .SetTarget(owner)
                        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(Tween::Pause(owner), 1);
    EXPECT_EQ(Tween::Play(owner), 1);
    scene.Destroy(owner);
    Frames(2);
    const float frozen = value;
    // With the frames already run this is well past the 1 s duration, so a tween still alive would
    // have brought the value to 10.
    Frames(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(value, frozen);
    EXPECT_LT(value, 10.0f);
}

TEST_F(TweenTest, StaleHandlesDoNotReachTheTweenThatReusesTheirSlot) {
    TweenHandle old = Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.1f);
    // The 0.1 s move takes 6 frames, so its slot is free before the next tween is made.
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    TweenHandle fresh = Tween::LocalMove(t, {2.0f, 0.0f, 0.0f}, 0.5f);
    // The old handle may name the same slot as the new tween. It has to recognise that its own
    // tween is over, or these two calls would stop the new one.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(30);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenTest, KillAllFromACallbackAndHandlesThatOutliveTheirEngine) {
    for (int i = 0; i < 20; ++i) Tween::Scale(t, 2.0f, 1.0f);
    // The callback kills everything while its own tween is completing. The twenty scales last 1 s
    // and are still running at that point.
    Tween::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.1f).OnComplete([] { Tween::KillAll(); });
    Frames(10);
    EXPECT_EQ(engine.tweens.activeCount(), 0u);

    TweenHandle orphan;
    {
        // A second engine that ends with this block, while the handle declared outside lives on.
        Engine inner;
        Scene& s = inner.scenes.CreateEmptyActive("Inner");
        orphan = Tween::Move(s.CreateGameObject("X").transform(), glm::vec3(1.0f), 1.0f);
        inner.StepFixed();
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    // SetEase on a dead handle must still return a handle, so that the chain can go on to Kill.
    orphan.SetEase(Ease::InQuad).Kill(true);  // the engine is gone: nothing happens
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

// Paused tweens leave the per-frame list and come back when played; killing a paused tween still frees
// it; a target destroyed while its tween is paused leaves nothing behind once it is played or killed.
TEST(TweenLiveListTest, PausedTweensLeaveTheFrameAndReturnWhenPlayed) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Transform& a = scene.CreateGameObject("A").transform();
    Transform& b = scene.CreateGameObject("B").transform();
    Tween::Move(a, glm::vec3(0, 0, 1), 1.0f).SetEase(Ease::Linear);
    TweenHandle hb = Tween::Move(b, glm::vec3(0, 0, 1), 1.0f).SetEase(Ease::Linear);
    // Half of both moves, so b is paused at z = 0.5.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_EQ(Tween::Pause(b), 1);
    // The first object reaches its end in these frames, which shows that time went on while the
    // second was held.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_NEAR(a.position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(b.position().z, 0.5f, 1e-3f) << "held while paused";
    EXPECT_EQ(Tween::Play(b), 1);
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_NEAR(b.position().z, 1.0f, 1e-4f);
    EXPECT_FALSE(hb.IsActive());

    TweenHandle hc = Tween::Move(a, glm::vec3(0, 0, 5), 1.0f);
    hc.Pause();
    // A frame passes between the pause and the kill, so the kill meets a tween that has already
    // left the per-frame list. The active count of 0 below shows that it is freed all the same.
    engine.StepFixed();
    hc.Kill();
    engine.StepFixed();
    EXPECT_FALSE(hc.IsActive());
    EXPECT_EQ(engine.tweens.activeCount(), 0u);
}

}  // namespace
}  // namespace hh
