/*
 * Checks that static message calls reach whichever toast is currently installed, in call order,
 * and go nowhere once it is removed. The installed toast is shared static state, so each test sets
 * it and the fixture clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AndroidToast.h"
#include "platform/device/RecordingToast.h"

namespace hh {
namespace {

// Puts back "no toast" whatever the test did.
class AndroidToastTest : public ::testing::Test {
  protected:
    // The toasts are locals of the test bodies, so a pointer left installed would dangle into the
    // next test.
    void TearDown() override { AndroidToast::SetToast(nullptr); }
};

TEST_F(AndroidToastTest, MessagesReachTheInstalledToastInOrder) {
    RecordingToast toast;
    AndroidToast::SetToast(&toast);
    EXPECT_EQ(AndroidToast::toast(), &toast);
    {
        std::string message = "Saved";
        AndroidToast::_ShowAndroidToastMessage(message);
        // The recorded text must be a copy, unaffected by this change.
        message = "changed after the call";
    }
    AndroidToast::_ShowAndroidToastMessage("");
    AndroidToast::_ShowAndroidToastMessage("Second");
    EXPECT_EQ(toast.Messages(), (std::vector<std::string>{"Saved", "", "Second"}));
}

TEST_F(AndroidToastTest, WithoutAToastNothingIsShown) {
    RecordingToast toast;
    AndroidToast::SetToast(&toast);
    AndroidToast::SetToast(nullptr);
    EXPECT_EQ(AndroidToast::toast(), nullptr);
    AndroidToast::_ShowAndroidToastMessage("Nobody sees this");
    EXPECT_TRUE(toast.Messages().empty());
}

}  // namespace
}  // namespace hh
