/*
 * Keeps an unowned pointer to the current host, and runs a phase by scanning the whole system
 * list, skipping systems of other phases.
 */
#include "platform/frame/FrameHost.h"

namespace hh {

namespace {
FrameHost* g_currentHost = nullptr;
}

FrameHost* FrameHost::Current() { return g_currentHost; }

// Passing null leaves no current host.
void FrameHost::SetCurrent(FrameHost* host) { g_currentHost = host; }

void FrameHost::RunSystems(FramePhase phase, Scene* scene, float deltaTime) {
    if (!scene) return;
    for (auto& s : systems_) {
        if (s->phase() == phase) s->RunFrame(*scene, deltaTime);
    }
}

void FrameHost::ClearSystems() {
    systems_.clear();
    systemsByType_.clear();
}

}  // namespace hh
