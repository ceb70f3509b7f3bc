#pragma once
// A short system toast. The toast service is chosen once at start-up; without one (no device toast on
// this platform, a test that does not care) a message is dropped silently.

#include <string>

namespace hh {

class Toast;

class AndroidToast {
  public:
    AndroidToast() = delete;

    // Shows `message` briefly; the text is copied, so the caller's string may go at once.
    static void _ShowAndroidToastMessage(const std::string& message);

    static void SetToast(Toast* toast);
    [[nodiscard]] static Toast* toast();
};

}  // namespace hh
