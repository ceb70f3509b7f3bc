#include <gtest/gtest.h>

#include <filesystem>

#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "currency/Wallet.h"

namespace hh {
namespace {

// The catalogue belongs to its registry, comes with its start-up values, and a second creation
// keeps what is in place (subscribers included).
TEST(SharedAssetsTest, EachRegistryHasOneCatalogueWithItsStartUpValues) {
    Assets assets;
    Assets other;
    CreateSharedAssets(assets);
    GameChannels& channels = GameChannels::Of(assets);
    EXPECT_NE(&GameChannels::Of(other), &channels);
    EXPECT_EQ(channels.groundLayerMask.layerMask, GameLayers::Ground().bits);
    EXPECT_EQ(channels.layerMask.layerMask, GameLayers::Ground().bits);
    EXPECT_EQ(assets.single<Wallet>().WalletChangedEvent, &channels.WalletChangedEvent);

    channels.JumpValue.value = 4.0f;
    CreateSharedAssets(assets);
    EXPECT_EQ(&GameChannels::Of(assets), &channels);
    EXPECT_EQ(channels.JumpValue.value, 4.0f);
}

TEST(SharedAssetsTest, TheFileTheRegistryErrorNamesIsTheCatalogue) {
    // A frozen registry sends whoever mistyped a name to this path; it must still lead here.
    // The authored content folder sits at the repository root.
    const std::filesystem::path root = std::filesystem::path(HH_CONTENT_DIR).parent_path();
    EXPECT_TRUE(std::filesystem::is_regular_file(root / kSharedAssetsFile)) << kSharedAssetsFile;
}

}  // namespace
}  // namespace hh
