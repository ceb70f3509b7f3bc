#pragma once

namespace hh {

class AppPlatform;

// While it lives, the game's toasts (AndroidToast) go to the platform's toast: drawn over the window,
// or recorded in a headless run. At its end the game has no toast again, before the platform goes.
class ToastInstallation {
  public:
    explicit ToastInstallation(const AppPlatform& platform);
    ~ToastInstallation();
    ToastInstallation(const ToastInstallation&) = delete;
    ToastInstallation& operator=(const ToastInstallation&) = delete;
};

}  // namespace hh
