#include "content/scenes/CoinCounter.h"

#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "currency/CurrencyAnimationSystem.h"
#include "currency/CurrencyData.h"
#include "currency/CurrencyManager.h"
#include "currency/CurrencyUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace hh {

namespace {
// Where the flown coins end, in the run camera's frame: up and ahead, so that they land by the counter
// at the top of the screen. The anchor is scaled down so that a coin at the counter's scale of 100 is
// a small coin there.
constexpr glm::vec3 kFlyInPoint{0.0f, 1.55f, 3.2f};
// A coin at scale 100 comes out at 100 * 0.0022 = 0.22 under the anchor.
constexpr float kFlyInScale = 0.0022f;
}  // namespace

CoinCounterObjects BuildCoinCounter(Scene& scene, Assets& assets, Camera& camera) {
    GameChannels& channels = GameChannels::Of(assets);
    CoinCounterObjects out;
    GameObject& canvasObject = AddCanvas(scene, "CurrencyCanvas", 3);
    out.canvas = canvasObject.GetComponent<Canvas>();

    GameObject& panel = UiObject(scene, "CoinCounter", canvasObject.transform(), {0.5f, 1.0f}, {0.5f, 1.0f},
                                 {0.0f, -30.0f}, {420.0f, 120.0f});
    AddImage(panel, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
    GameObject& icon = UiObject(scene, "CoinIcon", panel.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                {18.0f, 0.0f}, {92.0f, 92.0f});
    AddImage(icon, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    GameObject& textObject = UiObject(scene, "CoinText", panel.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {124.0f, 0.0f}, {280.0f, 100.0f});
    // Filled in as built: the manager's own refresh lands a frame after the scene starts, and the
    // first drawn frame must not show an empty wallet.
    const std::string wallet = CurrencyData::ConvertedCurrency(assets.single<GameKeysAsset>().GetCoins());
    Text& coinText = AddText(textObject, wallet, 64.0f, Palette::kLabel, true, TextAlignment::Left);

    GameObject& logic = scene.CreateGameObject("CurrencyManager");
    logic.AddComponent<CurrencyManager>(CurrencyManager::Links{
        .CallToUpdateCoinsEvent = channels.CallToUpdateCoinsEvent,
        .WalletChangedEvent = channels.WalletChangedEvent,
        .UpdateCoinsUIEvent = channels.UpdateCoinsUIEvent,
        .gameKeysAsset = assets.single<GameKeysAsset>(),
        .showGameCurrentEvent = channels.showGameCurrentEvent,
    });
    auto& ui = logic.AddComponent<CurrencyUIManager>(CurrencyUIManager::Links{channels.UpdateCoinsUIEvent});
    ui.CoinText = &coinText;
    out.coinText = &coinText;

    GameObject& anchor = scene.CreateGameObject("CoinFlyInPoint", &camera.transform());
    anchor.transform().SetLocalPosition(kFlyInPoint);
    anchor.transform().SetLocalScale(glm::vec3(kFlyInScale));
    auto& flyIn = logic.AddComponent<CurrencyAnimationSystem>(
        CurrencyAnimationSystem::Links{channels.SendCoinWithAnimationEvent});
    flyIn.Parent = &anchor;
    return out;
}

}  // namespace hh
