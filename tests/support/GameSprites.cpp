// Every test sees the game's sprites on the shared sheet, as the game registers them at start-up. They
// are registered while the program starts, before the tests and their names are made: a parameterised
// test's name may print a sprite's name.

#include "content/art/GameSprites.h"

namespace {

const bool kGameSpritesRegistered = [] {
    hh::RegisterGameSprites();
    return true;
}();

}  // namespace
