/*
 * Lends AndroidToast a pointer into the platform until destruction, so the platform must outlive
 * this object.
 */
#include "game/ToastInstallation.h"

#include "core/AndroidToast.h"
#include "platform/app/AppPlatform.h"

namespace hh {

ToastInstallation::ToastInstallation(const AppPlatform& platform) {
    AndroidToast::SetToast(&platform.toast());
}

ToastInstallation::~ToastInstallation() { AndroidToast::SetToast(nullptr); }

}  // namespace hh
