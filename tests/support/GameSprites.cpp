// Every test sees the game's sprites on the shared sheet, as the game registers them at start-up.

#include "content/art/GameSprites.h"

#include <gtest/gtest.h>

namespace {

class GameSpritesRegistered : public ::testing::Environment {
  public:
    void SetUp() override { hh::RegisterGameSprites(); }
};

const auto* const kGameSprites = ::testing::AddGlobalTestEnvironment(new GameSpritesRegistered);

}  // namespace
