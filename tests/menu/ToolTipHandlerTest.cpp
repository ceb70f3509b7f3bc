// The tooltip: one showing per activation, sliding and fading for Speed seconds from the frame after
// its activation, then hiding itself.

#include <gtest/gtest.h>

#include <string>

#include "menu/ToolTipHandler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiFixture.h"

namespace hh {
namespace {

// The slide covers 300 units upwards, so half way is y = -50.
constexpr glm::vec2 kStart{0.0f, -200.0f};
constexpr glm::vec2 kEnd{0.0f, 100.0f};

// Holds the latest tooltip built; each Build replaces the three pointers, so a test that builds in
// a loop destroys the old tooltip first.
class ToolTipHandlerTest : public test::UiFixture {
  protected:
    // The tooltip as a scene authors it: inactive, a panel with its background image and its text.
    ToolTipHandler& Build(const std::string& message, float speed = 1.0f) {
        scene.BeginBatch();
        GameObject& root = Rect("ToolTip", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        GameObject& panel = Rect("Panel", {40.0f, 300.0f}, {600.0f, 120.0f}, &root);
        image = &panel.AddComponent<Image>();
        GameObject& label = Rect("Text", {0.0f, 0.0f}, {600.0f, 120.0f}, &panel);
        text = &label.AddComponent<Text>();
        // Differs from every message used, so it shows whether the message was written.
        text->text = "Text of the scene";
        tip = &root.AddComponent<ToolTipHandler>();
        tip->toolTipText = text;
        tip->Message = message;
        tip->initialPosition = kStart;
        tip->pos = kEnd;
        tip->Speed = speed;
        tip->ObjToMove = &rect(panel);
        tip->ObjImage = image;
        // Made inactive before the batch ends, so the first activation is the test's own call to
        // Show.
        root.SetActive(false);
        scene.EndBatch();
        return *tip;
    }
    void Show() { tip->gameObject().SetActive(true); }
    [[nodiscard]] bool Shown() const { return tip->gameObject().activeSelf(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFixed();
    }
    // Frames until the tooltip hides itself, at most `limit`.
    int FramesUntilHidden(int limit = 600) {
        int frames = 0;
        // A tooltip that never hid itself would give `limit` and fail the comparison instead of
        // hanging the test.
        while (Shown() && frames < limit) {
            engine.StepFixed();
            ++frames;
        }
        return frames;
    }
    [[nodiscard]] glm::vec2 PanelAt() const { return tip->ObjToMove->anchoredPosition; }

    ToolTipHandler* tip = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

TEST_F(ToolTipHandlerTest, ItHidesItselfSpeedSecondsAndOneFrameAfterActivation) {
    struct Case {
        float speed;
        int frames;  // at 60 frames a second
    };
    // The count is Speed times 60 plus the one waiting frame: 0.5 s gives 30 + 1 = 31.
    for (const Case& c : {Case{1.0f, 61}, Case{0.5f, 31}, Case{2.0f, 121}}) {
        Build("Out of energy", c.speed);
        Show();
        EXPECT_EQ(FramesUntilHidden(), c.frames) << c.speed;
        EXPECT_EQ(PanelAt(), kEnd);
        // The w component is the alpha, so 0 is fully transparent.
        EXPECT_EQ(text->color.w, 0.0f);
        EXPECT_EQ(image->color.w, 0.0f);
        scene.Destroy(tip->gameObject());
        Frames(1);
    }
}

TEST_F(ToolTipHandlerTest, TheSlideAndTheFadesAreLinearAndStartAFrameLate) {
    Build("Out of energy");
    Show();
    Frames(1);
    EXPECT_EQ(PanelAt(), kStart) << "the first frame only waits";
    EXPECT_EQ(text->color.w, 1.0f);
    // With the waiting frame gone, 30 of the 60 moving frames bring y to (-200 + 100) / 2 = -50
    // and the alpha to 0.5.
    Frames(30);
    EXPECT_NEAR(PanelAt().y, (kStart.y + kEnd.y) / 2.0f, 0.5f);
    EXPECT_NEAR(text->color.w, 0.5f, 0.01f);
    EXPECT_NEAR(image->color.w, 0.5f, 0.01f);
}

TEST_F(ToolTipHandlerTest, ASecondShowingStartsOpaqueAtTheStartPosition) {
    Build("Out of energy");
    Show();
    ASSERT_EQ(FramesUntilHidden(), 61);

    // The first showing left the panel at the end and transparent. The checks come before any
    // frame, so the activation itself has to reset both.
    Show();
    EXPECT_EQ(text->color.w, 1.0f);
    EXPECT_EQ(image->color.w, 1.0f);
    EXPECT_EQ(PanelAt(), kStart);
    Frames(1);
    EXPECT_EQ(PanelAt(), kStart);
    // One frame has already passed, so 60 are left of the 61.
    EXPECT_EQ(FramesUntilHidden(), 60);
    EXPECT_EQ(PanelAt(), kEnd);
}

TEST_F(ToolTipHandlerTest, AShowingCutShortDoesNotEndTheNextOneEarly) {
    Build("Out of energy");
    Show();
    // One waiting frame and 29 of the slide have passed, so 31 frames of the old slide remain. If
    // it lived on, it would hide the new showing after 31 frames instead of 61.
    Frames(30);
    tip->gameObject().SetActive(false);
    Show();
    EXPECT_EQ(PanelAt(), kStart);
    EXPECT_EQ(text->color.w, 1.0f);
    EXPECT_EQ(FramesUntilHidden(), 61) << "the old slide must neither finish the new showing nor move it";
    EXPECT_EQ(PanelAt(), kEnd);
    EXPECT_EQ(image->color.w, 0.0f);
}

TEST_F(ToolTipHandlerTest, TheMessageIsWrittenOnceWhenItStarts) {
    // The empty message is a case of its own: it has to clear the scene's text, not be skipped as
    // if unset.
    for (const std::string message : {"Out of energy", ""}) {
        Build(message);
        Show();
        Frames(1);
        EXPECT_EQ(text->text, message) << "whatever the scene gave the text";
        text->text = "Changed since";
        FramesUntilHidden();
        Show();
        Frames(1);
        EXPECT_EQ(text->text, "Changed since") << "later showings keep the text";
        scene.Destroy(tip->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace hh
