// A panel's motion on its own: the pose runs in real time, a turn halfway carries on from the pose it
// stands at, a panel under a hidden parent hides at once, and a scene that starts with it up shows it
// whole when it is told not to move then.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "presentation/PanelMotion.h"

namespace hh {
namespace {

class PanelMotionTest : public test::UiFixture {
  protected:
    PanelMotionTest() {
        root = &Rect("Root", {0.0f, 0.0f}, {540.0f, 960.0f});
        card = &ImageRect("Card", {100.0f, 100.0f}, {300.0f, 300.0f}, root);
        strip = &ImageRect("Strip", {0.0f, 0.0f}, {540.0f, 100.0f}, root);
        scene.BeginBatch();
        motion = &root->AddComponent<PanelMotion>();
        motion->parts = {PanelMotion::Grows(card->transform(), 0.5f),
                         PanelMotion::Slides(strip->transform(), {0.0f, -400.0f})};
        motion->onHidden = [this] { ++hidden; };
        scene.EndBatch();
        root->SetActive(false);
        engine.StepFixed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    [[nodiscard]] float CardScale() const { return card->transform().localScale().x; }
    [[nodiscard]] float StripY() const { return strip->transform().localPosition().y; }

    GameObject* root = nullptr;
    Image* card = nullptr;
    Image* strip = nullptr;
    PanelMotion* motion = nullptr;
    int hidden = 0;
};

TEST_F(PanelMotionTest, ItComesAndGoesInRealTimeAndTurnsBackFromWhereItStands) {
    Time::SetTimeScale(0.0f);  // panels move while the game is frozen too
    PanelMotion::Show(*root, true);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FLOAT_EQ(CardScale(), 0.5f) << "it starts from afar";
    EXPECT_FLOAT_EQ(StripY(), -400.0f);
    Frames(12);  // 0.2 s
    EXPECT_FALSE(motion->moving());
    EXPECT_FLOAT_EQ(CardScale(), 1.0f);
    EXPECT_FLOAT_EQ(StripY(), 0.0f);

    PanelMotion::Show(*root, false);
    EXPECT_FALSE(PanelMotion::Shown(*root));
    EXPECT_FALSE(CanvasGroup::AllowsPresses(card->transform())) << "deaf on its way out";
    Frames(6);
    const float halfway = StripY();
    EXPECT_LT(halfway, -20.0f);
    EXPECT_GT(halfway, -380.0f);
    // Opened again halfway: the next frame carries on from there, not from either end.
    PanelMotion::Show(*root, true);
    EXPECT_TRUE(CanvasGroup::AllowsPresses(card->transform()));
    Frames(1);
    EXPECT_GT(StripY(), halfway) << "it goes back in";
    EXPECT_LT(StripY(), -10.0f) << "from where it stood, not from its rest";
    Frames(12);
    EXPECT_FLOAT_EQ(StripY(), 0.0f);
    EXPECT_EQ(hidden, 0);

    PanelMotion::Show(*root, false);
    Frames(12);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(CardScale(), 1.0f) << "left at rest for the next showing";
    EXPECT_TRUE(CanvasGroup::AllowsPresses(card->transform()));
    Time::SetTimeScale(1.0f);
}

TEST_F(PanelMotionTest, UnderAHiddenParentItHidesAtOnceAndWithoutMoveOnEnableItStartsWhole) {
    GameObject& parent = Rect("Parent", {0.0f, 0.0f}, {10.0f, 10.0f});
    root->transform().SetParent(&parent.transform(), false);
    PanelMotion::Show(*root, true);
    parent.SetActive(false);
    PanelMotion::Show(*root, false);
    EXPECT_FALSE(root->activeSelf()) << "nothing to see, so no motion to wait for";
    EXPECT_EQ(hidden, 1);

    parent.SetActive(true);
    motion->moveOnEnable = false;
    root->SetActive(true);  // as a scene that starts with the panel up
    EXPECT_FALSE(motion->moving());
    EXPECT_FLOAT_EQ(CardScale(), 1.0f);
    PanelMotion::Show(*root, false);
    Frames(12);
    PanelMotion::Show(*root, true);
    EXPECT_TRUE(motion->moving()) << "shown again, it moves in";
}

}  // namespace
}  // namespace hh
