// Compiled only by the layering test, which expects this to fail: game code builds without the
// include paths of the platform's third-party libraries.
#include <SDL.h>

int LayerProbe() { return SDL_GetTicks() > 0 ? 1 : 0; }
