#include <gtest/gtest.h>

#include <filesystem>

#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"

namespace hh {
namespace {

// Creating the catalogue would trip the registry's type check if one name were listed under two types;
// a second creation must find everything in place.
TEST(SharedAssetsTest, TheCatalogueCreatesEachChannelOnceWithItsType) {
    Assets assets;
    CreateSharedAssets(assets);
    auto* gameOver = assets.find<DelegateWithTimeEventAsset>("GameOverEvent");
    ASSERT_NE(gameOver, nullptr);
    EXPECT_NE(assets.find<DelegateWithTwoFloatsAsset>("weightFillImageEventAsset"), nullptr);
    EXPECT_NE(assets.find<DelegateReturnPlayerCredentialsAsset>("GetCurrentPlayerCredentialsEvent"), nullptr);
    EXPECT_NE(assets.find<DelegateWithPlayerCredentialsAsset>("SaveCharacterCredentialsEvent"), nullptr);

    CreateSharedAssets(assets);
    EXPECT_EQ(assets.find<DelegateWithTimeEventAsset>("GameOverEvent"), gameOver);
}

TEST(SharedAssetsTest, TheFileTheRegistryErrorNamesIsTheCatalogue) {
    // A frozen registry sends whoever mistyped a name to this path; it must still lead here.
    // The authored content folder sits at the repository root.
    const std::filesystem::path root = std::filesystem::path(HH_CONTENT_DIR).parent_path();
    EXPECT_TRUE(std::filesystem::is_regular_file(root / kSharedAssetsFile)) << kSharedAssetsFile;
}

}  // namespace
}  // namespace hh
