#include <gtest/gtest.h>

#include "menu/ShopUIManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {
namespace {

TEST(ShopUIManagerTest, AdjustSpriteSetsTheSpriteAndTheImageTakesItsNativeSize) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject& button = scene.CreateGameObjectWith<RectTransform>("Button");
    auto& rect = dynamic_cast<RectTransform&>(button.transform());
    rect.sizeDelta = {10.0f, 10.0f};
    auto& image = button.AddComponent<Image>();
    const Sprite wide{"Wide", {300.0f, 120.0f}};
    const Sprite small{"Small", {40.0f, 50.0f}};

    ShopUIManager::AdjustSprite(&image, &wide);
    EXPECT_EQ(image.sprite, &wide);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(300.0f, 120.0f));
    ShopUIManager::AdjustSprite(&image, &small);
    EXPECT_EQ(image.sprite, &small);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(40.0f, 50.0f));

    // No sprite: the picture goes, the size stays.
    ShopUIManager::AdjustSprite(&image, nullptr);
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(rect.sizeDelta, glm::vec2(40.0f, 50.0f));
    ShopUIManager::AdjustSprite(nullptr, &wide);  // no image: nothing to do
}

}  // namespace
}  // namespace hh
