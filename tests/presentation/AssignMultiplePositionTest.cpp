/*
 * Checks a component that slides UI elements from start to end positions, one after another. The
 * fixture builds a panel with three elements and fills the component's parallel lists, where index
 * i describes element i. The tests begin the slides with AssignPosition or by activating the
 * panel, send the elements back with CloseEverything, and step the engine at 60 frames a second
 * before reading anchoredPosition.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/AssignMultiplePosition.h"

namespace hh {
namespace {

class AssignMultiplePositionTest : public ::testing::Test {
  protected:
    AssignMultiplePositionTest() {
        scene.BeginBatch();
        GameObject& panel = scene.CreateGameObject("Panel");
        slides = &panel.AddComponent<AssignMultiplePosition>();
        for (int i = 0; i < 3; ++i) {
            rects[i] = static_cast<RectTransform*>(
                &scene.CreateGameObjectWith<RectTransform>("Element", &panel.transform()).transform());
            slides->ObjToPosition.emplace_back(rects[i]);
            // Element 2, for example, goes from (0, -200) to (100, -150). The z values differ
            // between the two lists so that a use of them would matter, yet anchoredPosition has
            // just x and y.
            slides->PositionsStart.push_back({0.0f, -100.0f * static_cast<float>(i), 7.0f});
            slides->PositionsEnd.push_back({100.0f, -100.0f * static_cast<float>(i) + 50.0f, -3.0f});
        }
        slides->speed = 1.0f;
        // Element i begins at 0.2 + 0.1 * i seconds, which gives 0.2, 0.3 and 0.4 s.
        slides->initialDelay = 0.2f;
        slides->DelayFactor = 0.1f;
        scene.EndBatch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // How far along its slide element i is (0 at its start, 1 at its end).
    [[nodiscard]] float Progress(int i) const { return rects[i]->anchoredPosition.x / 100.0f; }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AssignMultiplePosition* slides = nullptr;
    std::array<RectTransform*, 3> rects{};
};

TEST_F(AssignMultiplePositionTest, ElementsStartOneAfterAnotherAtTheirDelays) {
    slides->AssignPosition();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i]->anchoredPosition, glm::vec2(0.0f, -100.0f * static_cast<float>(i)))
            << "set to its start at once, z ignored";
    }
    Frames(30);  // 0.5 s: 0.3, 0.2 and 0.1 s into the slides begun at 0.2, 0.3 and 0.4 s
    EXPECT_NEAR(Progress(0), 0.3f, 1e-3f);
    EXPECT_NEAR(Progress(1), 0.2f, 1e-3f);
    EXPECT_NEAR(Progress(2), 0.1f, 1e-3f);
    // That makes 2 s in all, past the end of the last slide at 0.4 + 1 = 1.4 s. The positions must
    // then equal the end values exactly.
    Frames(90);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rects[i]->anchoredPosition, glm::vec2(100.0f, -100.0f * static_cast<float>(i) + 50.0f))
            << i;
    }
}

TEST_F(AssignMultiplePositionTest, AssigningAgainRestartsEveryElementFromItsStart) {
    slides->AssignPosition();
    // After 0.8 s the slides are under way, at 0.6, 0.5 and 0.4 of their length, when the second
    // call interrupts them.
    Frames(48);
    slides->AssignPosition();
    EXPECT_EQ(rects[0]->anchoredPosition, glm::vec2(0.0f, 0.0f));
    Frames(30);
    EXPECT_NEAR(Progress(0), 0.3f, 1e-3f) << "the old slide is gone";
    EXPECT_NEAR(Progress(2), 0.1f, 1e-3f);
}

TEST_F(AssignMultiplePositionTest, CloseEverythingSlidesBackFromWhereTheElementsAre) {
    slides->AssignPosition();
    Frames(120);
    rects[1]->anchoredPosition = {50.0f, 0.0f};
    slides->CloseEverything();
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(50.0f, 0.0f)) << "left where it is";
    Frames(30);
    EXPECT_NEAR(rects[0]->anchoredPosition.x, 70.0f, 0.1f);
    // Element 1 starts back after 0.3 s and is 0.2 of the way at 0.5 s: x goes from 50 to 40, and
    // y from 0 towards -100 reaches -20.
    EXPECT_NEAR(rects[1]->anchoredPosition.x, 40.0f, 0.1f);
    EXPECT_NEAR(rects[1]->anchoredPosition.y, -20.0f, 0.1f);
    Frames(90);
    EXPECT_EQ(rects[2]->anchoredPosition, glm::vec2(0.0f, -200.0f));
}

TEST_F(AssignMultiplePositionTest, ElementsWithoutBothEntriesAreLeftAlone) {
    // Element 2 now has a start but no end. It must be skipped altogether and not even be set to
    // its start.
    slides->PositionsEnd.pop_back();
    rects[2]->anchoredPosition = {9.0f, 9.0f};
    slides->AssignPosition();
    Frames(120);
    EXPECT_EQ(rects[1]->anchoredPosition, glm::vec2(100.0f, -50.0f));
    EXPECT_EQ(rects[2]->anchoredPosition, glm::vec2(9.0f, 9.0f));
}

TEST_F(AssignMultiplePositionTest, SlidesInOnActivationWhenAskedAndPausesOnDeactivation) {
    GameObject& panel = slides->gameObject();
    panel.SetActive(false);
    panel.SetActive(true);
    Frames(30);
    EXPECT_EQ(Progress(0), 0.0f) << "OnEnableBool is off";

    slides->OnEnableBool = true;
    panel.SetActive(false);
    panel.SetActive(true);
    Frames(30);
    EXPECT_NEAR(Progress(0), 0.3f, 1e-3f);
    panel.SetActive(false);
    Frames(30);
    // Had the slide gone on, another 0.5 s would have brought it to 0.8.
    EXPECT_NEAR(Progress(0), 0.3f, 1e-3f) << "paused";
}

}  // namespace
}  // namespace hh
