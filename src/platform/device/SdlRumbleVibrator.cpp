/*
 * Sends one pulse to both motors of each open controller and counts those that accepted it.
 */
#include "platform/device/SdlRumbleVibrator.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace hh {

void SdlRumbleVibrator::Vibrate(int milliseconds) {
    // Reset before the early return, so a skipped pulse reports 0, not the previous count.
    lastRumbled_ = 0;
    if (milliseconds <= 0 || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    // Clamping first keeps the product within Uint16; 0.5 gives 32767.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_FALSE) continue;
        // Only controllers already open; looking one up does not open it.
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (controller == nullptr) continue;
        if (SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds)) == 0) {
            ++lastRumbled_;
        }
    }
}

}  // namespace hh
