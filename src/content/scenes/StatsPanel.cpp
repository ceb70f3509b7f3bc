/*
 * Lays out the four upgrade rows of the menu's stats panel, then connects them to the code that
 * shows and sells upgrades. BuildStatsPanel makes the objects and returns pointers to the parts
 * that change; WireStatsPanel later hands those pointers to the menu panel, the purchase component
 * and the key focus. A press runs through the listeners on a button's onClick: the refusal answer,
 * the celebration's BeforePress, the purchase, then AfterPress. That sequence comes purely from
 * the order of binding, so refusals have to be bound before purchases.
 */
#include "content/scenes/StatsPanel.h"

#include <functional>
#include <string>
#include <utility>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "menu/CharacterUpgradeStatsManager.h"
#include "menu/MainMenuUI.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FocusRing.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "presentation/PurchaseCelebration.h"
#include "presentation/UnaffordablePress.h"

namespace hh {

namespace {

// Sizes are in canvas units. The assertion below ties them to the height in the header: 2 * 18 + 4
// * 112 + 3 * 12 = 520, so changing a row's height, gap or padding means changing
// kStatsPanelHeight too.
constexpr float kPanelWidth = 1000.0f;
constexpr float kPadding = 18.0f;
constexpr float kRowHeight = 112.0f;
constexpr float kRowGap = 12.0f;
constexpr float kRowWidth = kPanelWidth - 32.0f;
static_assert(kStatsPanelHeight == 2 * kPadding + 4 * kRowHeight + 3 * kRowGap, "four rows fill the panel");

// Left to right in a row: icon, name over the bar with the percentage at the bar's right end, the
// price with its coin (or MAX), the upgrade button at the row's right end.
constexpr float kBarLeft = 116.0f;
// The bar spans 116 to 616 in the row. The price's coin starts at 622, so a wider bar would run
// under it unless kPriceLeft moves as well.
constexpr float kBarWidth = 500.0f;
constexpr float kPriceLeft = 690.0f;
constexpr float kFocusOutset = 10.0f;

constexpr glm::vec4 kBarColour = Palette::kGold;
// The price a stat row's press would pay now, empty once the stat is capped.
template <int32_t PlayerCredentialsClass::*Price, bool PlayerCredentialsClass::*Cap>
std::function<std::string()> RowPrice(DelegateReturnPlayerCredentialsAsset* current) {
    // The lambda keeps only the channel pointer and asks again on each call, so the price follows
    // whichever character answers at that moment. The channel must outlive the button that holds
    // the lambda.
    return [current]() -> std::string {
        // Ask is reached only when something is subscribed to answer it; without a subscriber the
        // price is empty, as it is for a null answer or a capped stat.
        if (current == nullptr || !current->HasSubscribers()) return {};
        const PlayerCredentialsAsset* p = current->Ask();
        if (p == nullptr || p->playerCredentials.*Cap) return {};
        return std::to_string(p->playerCredentials.*Price);
    };
}

// Shakes, sounds and toasts an unaffordable press of `button`, and notes the wallet for the
// celebration of a purchase; bound before its purchase.
void AnswerRefusals(Button& button, Assets& assets, std::function<std::string()> price,
                    PurchaseCelebration* celebration) {
    // The component sits on the button's own object, and its audio source, price and shaken
    // transform are filled in before Press is bound to the click.
    auto& refusal = button.gameObject().AddComponent<UnaffordablePress>(UnaffordablePress::Links{
        .gameKeys = assets.single<GameKeysAsset>(),
        .soundData = assets.single<SoundDataAsset>(),
    });
    refusal.AS = &button.gameObject().AddComponent<AudioSource>();
    refusal.price = std::move(price);
    refusal.shaken = &button.transform();
    button.onClick.AddListener(refusal, &UnaffordablePress::Press);
    // Bound after the refusal and still ahead of the purchase, so BeforePress runs while the
    // wallet is untouched. Its partner AfterPress is bound in BindPurchases.
    if (celebration != nullptr) button.onClick.AddListener(*celebration, &PurchaseCelebration::BeforePress);
}

// Filled by position from the brace lists in BuildStatsPanel. Nearly all the fields are plain
// strings, so two swapped entries would still compile and merely give objects the wrong names;
// keep the order here and there the same.
struct RowLook {
    const char* row;   // object name of the row
    const char* name;  // shown
    SpriteId icon;
    const char* percent;  // object names after the panel's fields, so that tests and tools find them
    const char* fill;
    const char* price;
    const char* max;
    const char* button;
};

StatsPanelRow BuildRow(Scene& scene, Transform& panel, int index, const RowLook& look) {
    StatsPanelRow out;
    // Rows hang down from the panel's top edge, 112 + 12 = 124 units apart. Index 0 starts at -18
    // and index 3 at -18 - 372 = -390, which ends at -502 and leaves the same 18 units of padding
    // below.
    const float top = -kPadding - static_cast<float>(index) * (kRowHeight + kRowGap);
    GameObject& row =
        UiObject(scene, look.row, panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, top}, {kRowWidth, kRowHeight});
    Transform& r = row.transform();
    const glm::vec2 left{0.0f, 0.5f};

    GameObject& icon = UiObject(scene, "Icon", r, left, left, {10.0f, 0.0f}, {88.0f, 88.0f});
    AddImage(icon, look.icon, Palette::kLabel).raycastTarget = false;
    GameObject& name = UiObject(scene, "Name", r, left, left, {kBarLeft, 26.0f}, {300.0f, 50.0f});
    AddText(name, look.name, 38.0f, Palette::kLabel, true, TextAlignment::Left);
    // Right-aligned in a box that ends where the bar ends: 116 + 500 - 200 = 416 to 616. The
    // name's box covers 116 to 416, so the two meet without overlapping.
    GameObject& percent =
        UiObject(scene, look.percent, r, left, left, {kBarLeft + kBarWidth - 200.0f, 26.0f}, {200.0f, 50.0f});
    out.percent = &AddText(percent, "0%", 40.0f, Palette::kLabel, true, TextAlignment::Right);

    GameObject& track = UiObject(scene, "Track", r, left, left, {kBarLeft, -26.0f}, {kBarWidth, 36.0f});
    AddImage(track, SpriteId::RoundedPanel, Palette::kTrack).raycastTarget = false;
    // A child of the track, inset by 5 units so that the track shows as a border round the fill.
    GameObject& fill = UiStretched(scene, look.fill, track.transform(), 5.0f);
    out.fill = &AddImage(fill, SpriteId::RoundedPanel, kBarColour);
    // Drawn as a horizontally filled image, so the bar's length is set by a fill amount and the
    // rectangle itself never needs resizing.
    out.fill->filled = true;
    out.fill->fillMethod = ImageFillMethod::Horizontal;
    out.fill->raycastTarget = false;

    // The price with its coin to the left of the digits; the coin is the price's child, so that the
    // two show and hide together.
    GameObject& price = UiObject(scene, look.price, r, left, left, {kPriceLeft, 0.0f}, {150.0f, 70.0f});
    // Starts empty; the text is written through the pointer that ShowRowsOn passes to the menu
    // panel.
    out.price = &AddText(price, "", 50.0f, Palette::kLabel, true, TextAlignment::Left);
    GameObject& coin =
        UiObject(scene, "Coin", price.transform(), left, {1.0f, 0.5f}, {-8.0f, 0.0f}, {60.0f, 60.0f});
    AddImage(coin, SpriteId::Coin, Palette::kGold).raycastTarget = false;
    // Covers the same span as the coin and price together: the coin's 60 units plus its 8 unit gap
    // make the 68 taken off the left, so it runs from 622 to 840, where the 150 wide price box
    // also ends. It starts hidden, since price and marker share the place.
    GameObject& max = UiObject(scene, look.max, r, left, left, {kPriceLeft - 68.0f, 0.0f}, {218.0f, 70.0f});
    AddText(max, "MAX", 50.0f, Palette::kGold, true);
    max.SetActive(false);
    out.max = &max;

    const glm::vec2 right{1.0f, 0.5f};
    const Sprite& available = Sprites::Get(SpriteId::UpgradeButton);
    // Placed by its centre, so half the sprite's width is taken off to keep the right edge 8 units
    // inside the row whatever the sprite's native size. A centred pivot also keeps the button in
    // place if it is scaled.
    GameObject& button = UiObject(scene, look.button, r, right, {0.5f, 0.5f},
                                  {-available.nativeSize.x / 2 - 8.0f, 0.0f}, available.nativeSize);
    // The sprites carry their own colours: the image is not tinted.
    out.upgradeImage = &AddImage(button, SpriteId::UpgradeButton, Palette::kLabel);
    out.upgrade = &button.AddComponent<Button>();
    return out;
}

// Gives the menu panel what it needs to switch a button between its affordable and unaffordable
// looks: two sprites and two price colours. The sprites are kept by address, so what Sprites::Get
// returns must stay put while the panel is in use.
MainMenuUI::Upgrade UpgradeLooks(const StatsPanelRow& row) {
    MainMenuUI::Upgrade u;
    u.imageBtn = row.upgradeImage;
    u.availableSprite = &Sprites::Get(SpriteId::UpgradeButton);
    u.UnavailableSprite = &Sprites::Get(SpriteId::UpgradeButtonOff);
    u.price = row.price;
    u.priceColour = Palette::kLabel;
    u.shortColour = Palette::kShortPrice;
    return u;
}

}  // namespace

StatsPanel BuildStatsPanel(Scene& scene, Transform& parent, float bottom) {
    StatsPanel out;
    // Anchored and pivoted at the bottom centre, so `bottom` is the height of the panel's lower
    // edge above the parent's.
    GameObject& panel = UiObject(scene, "StatsPanel", parent, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottom},
                                 {kPanelWidth, kStatsPanelHeight});
    AddImage(panel, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
    out.root = &panel;
    Transform& p = panel.transform();
    // The index sets the place from the top. AddFocus lists the rows in this same order, so a
    // reordering here needs one there for the arrow keys to match the screen.
    out.speed = BuildRow(scene, p, 0,
                         {"SpeedRow", "SPEED", SpriteId::Shoe, "SpeedStatsText", "SpeedFillImage",
                          "SpeedUpgradePrice", "SpeedUpgradeMax", "SpeedUpgradeButton"});
    out.stamina = BuildRow(scene, p, 1,
                           {"StaminaRow", "STAMINA", SpriteId::Stamina, "StaminaText", "StaminaFillImage",
                            "StaminaUpgradePrice", "StaminaUpgradeMax", "StaminaUpgradeButton"});
    out.strength = BuildRow(scene, p, 2,
                            {"StrengthRow", "CAPACITY", SpriteId::Weight, "StrengthText", "StrengthFillImage",
                             "StrengthUpgradePrice", "StrengthUpgradeMax", "StrengthUpgradeButton"});
    out.jump = BuildRow(scene, p, 3,
                        {"JumpRow", "JUMP", SpriteId::ArrowUp, "JumpSpeedText", "JumpFillImage",
                         "JumpUpgradePrice", "JumpUpgradeMax", "JumpUpgradeButton"});
    return out;
}

namespace {

// The menu panel shows the four rows' figures, bars and prices.
void ShowRowsOn(MainMenuUI& panel, const StatsPanel& stats) {
    // Only pointers are copied, so the row objects must live as long as the menu panel uses them.
    // The strength row is the one labelled CAPACITY.
    panel.SpeedStatsText = stats.speed.percent;
    panel.SpeedFillImage = stats.speed.fill;
    panel.SpeedUpgradePrice = stats.speed.price;
    panel.SpeedUpgradeMax = stats.speed.max;
    panel.SpeedUpgrade = UpgradeLooks(stats.speed);
    panel.StaminaText = stats.stamina.percent;
    panel.StaminaFillImage = stats.stamina.fill;
    panel.StaminaUpgradePrice = stats.stamina.price;
    panel.StaminaUpgradeMax = stats.stamina.max;
    panel.StaminaUpgrade = UpgradeLooks(stats.stamina);
    panel.StrengthText = stats.strength.percent;
    panel.StrengthFillImage = stats.strength.fill;
    panel.StrengthUpgradePrice = stats.strength.price;
    panel.StrengthUpgradeMax = stats.strength.max;
    panel.StrengthUpgrade = UpgradeLooks(stats.strength);
    panel.JumpSpeedText = stats.jump.percent;
    panel.JumpFillImage = stats.jump.fill;
    panel.JumpUpgradePrice = stats.jump.price;
    panel.JumpUpgradeMax = stats.jump.max;
    panel.JumpUpgrade = UpgradeLooks(stats.jump);
}

CharacterUpgradeStatsManager& AddUpgrades(Scene& scene, Assets& assets) {
    // One component serves all the rows and the character's Buy. It lives on a scene object of its
    // own, so hiding the stats panel does not deactivate it.
    GameChannels& channels = GameChannels::Of(assets);
    GameObject& managerObject = scene.CreateGameObject("CharacterUpgradeStatsManager");
    auto& upgrades =
        managerObject.AddComponent<CharacterUpgradeStatsManager>(CharacterUpgradeStatsManager::Links{
            .GetCurrentPlayerCredentialsEvent = channels.GetCurrentPlayerCredentialsEvent,
            .gameKeys = assets.single<GameKeysAsset>(),
            .CallToUpdateCoinsEvent = channels.CallToUpdateCoinsEvent,
            .updatePlayerCredentials_UI_Event = channels.updatePlayerCredentials_UI_Event,
            .CustomAnalyticsEvent = channels.CustomAnalyticsEvent,
            .SoundData = assets.single<SoundDataAsset>(),
            .SaveCharacterCredentialsEvent = channels.SaveCharacterCredentialsEvent,
        });
    upgrades.AS = &managerObject.AddComponent<AudioSource>();
    return upgrades;
}

// Each upgrade button, and the character's Buy, answers a press it cannot afford.
void AnswerAllRefusals(Assets& assets, const StatsPanel& stats, const StatsPanelWiring& wiring,
                       const CharacterUpgradeStatsManager& upgrades) {
    // Prices are asked through the purchase component's own channel, so a refusal is judged on the
    // same character that the purchase would charge for.
    auto* current = &upgrades.links.GetCurrentPlayerCredentialsEvent;
    AnswerRefusals(
        *stats.speed.upgrade, assets,
        RowPrice<&PlayerCredentialsClass::SpeedUpgradePrice, &PlayerCredentialsClass::SpeedUpgradeMax>(
            current),
        wiring.celebration);
    AnswerRefusals(
        *stats.stamina.upgrade, assets,
        RowPrice<&PlayerCredentialsClass::StaminaUpgradePrice, &PlayerCredentialsClass::StaminaUpgradeMax>(
            current),
        wiring.celebration);
    AnswerRefusals(*stats.strength.upgrade, assets,
                   RowPrice<&PlayerCredentialsClass::StrengthOfHoldingCoinUpgradePrice,
                            &PlayerCredentialsClass::StrengthOfHoldingCoinUpgradeMax>(current),
                   wiring.celebration);
    AnswerRefusals(
        *stats.jump.upgrade, assets,
        RowPrice<&PlayerCredentialsClass::JumpPrice, &PlayerCredentialsClass::JumpUpgradeMax>(current),
        wiring.celebration);
    if (wiring.buy != nullptr) {
        // The character's price needs the saved unlocks as well as the credentials, so this lambda
        // keeps a pointer to the game keys and RowPrice cannot be used.
        GameKeysAsset* keys = &upgrades.links.gameKeys;
        AnswerRefusals(
            *wiring.buy, assets,
            [current, keys]() -> std::string {
                if (current == nullptr || !current->HasSubscribers()) return {};
                const PlayerCredentialsAsset* p = current->Ask();
                if (p == nullptr || p->characterIdentity == nullptr) return {};
                // A character already unlocked has nothing to pay, so the price is empty.
                // Otherwise a CharacterBuyPrice of 500 is returned as "500".
                if (keys->GetPlayerUnlock(p->characterIdentity->Id)) return {};
                return std::to_string(p->CharacterBuyPrice);
            },
            wiring.celebration);
    }
}

void BindPurchases(const StatsPanel& stats, const StatsPanelWiring& wiring,
                   CharacterUpgradeStatsManager& upgrades) {
    // These must be added after AnswerAllRefusals has run: a purchase bound first could spend
    // coins before the refusal and BeforePress look at the wallet.
    stats.speed.upgrade->onClick.AddListener(upgrades, &CharacterUpgradeStatsManager::BuySpeed);
    stats.stamina.upgrade->onClick.AddListener(upgrades, &CharacterUpgradeStatsManager::BuyStamina);
    stats.strength.upgrade->onClick.AddListener(upgrades, &CharacterUpgradeStatsManager::BuyStrengthOfCoins);
    stats.jump.upgrade->onClick.AddListener(upgrades, &CharacterUpgradeStatsManager::BuyJump);
    if (wiring.buy != nullptr)
        wiring.buy->onClick.AddListener(upgrades, &CharacterUpgradeStatsManager::BuyCharacter);
    if (PurchaseCelebration* celebration = wiring.celebration) {
        // AfterPress goes on last, once the purchases are bound, so it sees their result. The list
        // may hold a null Buy, hence the check inside the loop.
        for (Button* b : {stats.speed.upgrade, stats.stamina.upgrade, stats.strength.upgrade,
                          stats.jump.upgrade, wiring.buy}) {
            if (b != nullptr) b->onClick.AddListener(*celebration, &PurchaseCelebration::AfterPress);
        }
    }
}

// The key focus: down the four upgrade buttons, then Play or Buy (one of the two is shown).
FocusRing& AddFocus(Scene& scene, const StatsPanel& stats, const StatsPanelWiring& wiring,
                    KeyboardShortcuts& shortcuts) {
    // The negative inset makes the frame reach 10 units beyond its parent on each side. It starts
    // hidden and is handed to the ring as its highlight.
    GameObject& frame = UiStretched(scene, "FocusFrame", stats.root->transform(), -kFocusOutset);
    AddImage(frame, SpriteId::FocusFrame, Palette::kGold).raycastTarget = false;
    frame.SetActive(false);
    auto& focus = shortcuts.gameObject().AddComponent<FocusRing>();
    focus.highlight = &frame;
    for (const StatsPanelRow* row : {&stats.speed, &stats.stamina, &stats.strength, &stats.jump})
        (void)focus.Add(*row->upgrade);
    // Add returns the entry's position, and Play's becomes the ring's home. Without a Play button,
    // home keeps its default.
    if (wiring.play != nullptr) focus.home = focus.Add(*wiring.play);
    if (wiring.buy != nullptr) (void)focus.Add(*wiring.buy);
    // Keys are bound once all the entries are in the ring.
    focus.BindKeys(shortcuts);
    return focus;
}

}  // namespace

StatsPanelLogic WireStatsPanel(Scene& scene, Assets& assets, const StatsPanel& stats,
                               const StatsPanelWiring& wiring) {
    StatsPanelLogic out;
    if (MainMenuUI* panel = wiring.panel) ShowRowsOn(*panel, stats);
    auto& upgrades = AddUpgrades(scene, assets);
    out.upgrades = &upgrades;
    // Has to stay ahead of BindPurchases, because the order of these two calls decides the order
    // of the listeners on each button.
    AnswerAllRefusals(assets, stats, wiring, upgrades);
    BindPurchases(stats, wiring, upgrades);
    // Without shortcuts there is no key focus, and out.focus stays null for the caller to check.
    if (KeyboardShortcuts* shortcuts = wiring.shortcuts)
        out.focus = &AddFocus(scene, stats, wiring, *shortcuts);
    return out;
}

}  // namespace hh
