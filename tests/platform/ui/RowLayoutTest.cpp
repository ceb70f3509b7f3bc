// The row layout: active children side by side, centred, at their own widths; one switched off leaves
// no gap, and switching it on again puts it back in its place.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/RowLayout.h"
#include "platform/ui/UiFixture.h"

namespace hh {
namespace {

class RowLayoutTest : public test::UiFixture {
  protected:
    RowLayoutTest() {
        row = &Rect("Row", {0.0f, 0.0f}, {1000.0f, 200.0f});
        layout = &row->AddComponent<RowLayout>();
        layout->spacing = 10.0f;
        for (int i = 0; i < 4; ++i)
            items[i] = &Rect("Item" + std::to_string(i), {0.0f, 0.0f}, {100.0f, 100.0f}, row);
        rect(*items[3]).sizeDelta.x = 200.0f;
    }
    [[nodiscard]] float CentreX(int i) { return rect(*items[i]).anchoredPosition.x; }

    GameObject* row = nullptr;
    RowLayout* layout = nullptr;
    GameObject* items[4]{};
};

TEST_F(RowLayoutTest, ActiveChildrenArePackedCentredAndAHiddenOneLeavesNoGap) {
    layout->Arrange();
    // 100 + 10 + 100 + 10 + 100 + 10 + 200 = 530 wide, centred on the row.
    EXPECT_FLOAT_EQ(CentreX(0), -265.0f + 50.0f);
    EXPECT_FLOAT_EQ(CentreX(1), -265.0f + 160.0f);
    EXPECT_FLOAT_EQ(CentreX(2), -265.0f + 270.0f);
    EXPECT_FLOAT_EQ(CentreX(3), -265.0f + 430.0f);
    for (GameObject* item : items) EXPECT_EQ(rect(*item).anchorMin, glm::vec2(0.5f));

    items[1]->SetActive(false);
    layout->Arrange();
    // 100 + 10 + 100 + 10 + 200 = 420: the third closes up to the first.
    EXPECT_FLOAT_EQ(CentreX(0), -210.0f + 50.0f);
    EXPECT_FLOAT_EQ(CentreX(2), -210.0f + 160.0f);
    EXPECT_FLOAT_EQ(CentreX(3), -210.0f + 320.0f);

    items[1]->SetActive(true);
    engine.StepFixed();  // LateUpdate arranges it again
    EXPECT_FLOAT_EQ(CentreX(1), -265.0f + 160.0f);
    EXPECT_FLOAT_EQ(CentreX(3), -265.0f + 430.0f);
}

}  // namespace
}  // namespace hh
