/*
 * Forwards each message to one toast service, shared by the whole process.
 */
#include "core/AndroidToast.h"

#include "platform/device/Toast.h"

namespace hh {

namespace {
Toast* g_toast = nullptr;
}  // namespace

void AndroidToast::_ShowAndroidToastMessage(const std::string& message) {
    if (g_toast == nullptr) return;
    g_toast->Show(message);
}

// Keeps a bare pointer without owning it; pass null before destroying the service.
void AndroidToast::SetToast(Toast* toast) { g_toast = toast; }

Toast* AndroidToast::toast() { return g_toast; }

}  // namespace hh
