#include "game/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/Tags.h"
#include "currency/CurrencyData.h"
#include "game/SimReport.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterMovement.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"
#include "run/PointOfNoReturn.h"
#include "track/CourseProfile.h"
#include "track/LevelCompleteDetection.h"
#include "track/TrackInfo.h"

namespace hh {

namespace {

// Frames between two presses, so that the UI has answered the last one before the next.
constexpr uint64_t kPressSpacing = 12;
// Frames the bot looks at an outcome pop-up before it presses Retry, as a player reads it (and so
// that a screenshot can catch it).
constexpr uint64_t kPopUpReadingFrames = 150;
// Frames it looks at a first-launch hint before it does what the hint asks.
constexpr uint64_t kHintReadingFrames = 45;
// The jump is held this long: a short hop, released well before the input's own auto-release.
constexpr uint64_t kJumpHoldFrames = 6;
// Frames after the jump press before the hop can be cut short by the next one.
constexpr uint64_t kJumpSpacing = 6;
// The runner's fall: the movement's gravity, 2.5 times the earth's.
constexpr float kFall = CharacterMovement::kFall;
// From the tap to the jump's start: the press reaches the button on the next frame and the runner
// leaves the ground on its first grounded frame after it.
constexpr float kJumpLatencySeconds = 1.5f / 60.0f;
// A hurdle further than this ahead is not looked at yet; one this far behind has been passed.
constexpr float kHurdleSightAhead = 8.0f;
constexpr float kHurdlePassedBehind = 0.7f;
// A coin whose middle is this far above the runner's feet is out of reach without a jump (the runner
// is a unit tall; a coin is 0.3 across).
constexpr float kStandingReach = 1.1f;
// The point-of-no-return policy judges the turn as it will stand this many seconds ahead.
constexpr float kTurnLookAhead = 0.4f;
// Nor does it turn with an intact hurdle less than this far behind.
constexpr float kTurnClearance = 1.6f;
// A stamina bottle gives this much (the bottle's own rule).
constexpr float kBottleStamina = 10.0f;

// Pointer id of the bot's finger: not the mouse, so that a player's mouse in the window is not
// disturbed by it.
constexpr int64_t kBotFinger = 7001;

// The names of the sought objects as the scenes give them.
const std::unordered_map<std::string_view, Sought> kSoughtNames = {
    {"PlayButton", Sought::PlayButton},
    {"NextButton", Sought::NextButton},
    {"PreviousButton", Sought::PreviousButton},
    {"CharacterBuyButton", Sought::CharacterBuyButton},
    {"ShopButton", Sought::ShopButton},
    {"ShopDialogue", Sought::ShopDialogue},
    {"ShopCloseButton", Sought::ShopCloseButton},
    {"BeltTab", Sought::BeltTab},
    {"OwnedPageButton", Sought::OwnedPageButton},
    {"BuyAndSellButton", Sought::BuyAndSellButton},
    {"BuyAndSellDialogue", Sought::BuyAndSellDialogue},
    {"DialogueCloseButton", Sought::DialogueCloseButton},
    {"SpeedUpgradeButton", Sought::SpeedUpgradeButton},
    {"StaminaUpgradeButton", Sought::StaminaUpgradeButton},
    {"StrengthUpgradeButton", Sought::StrengthUpgradeButton},
    {"JumpUpgradeButton", Sought::JumpUpgradeButton},
    {"PauseDialogue", Sought::PauseDialogue},
    {"ResumeButton", Sought::ResumeButton},
    {"JumpTutorial", Sought::JumpTutorial},
    {"TurnBackJumpTutotial", Sought::TurnBackTutorial},
    {"JumpButton", Sought::JumpButton},
    {"TurnBackButton", Sought::TurnBackButton},
    {"DrinkStaminaBottle", Sought::DrinkStaminaBottle},
    {"RetryButton", Sought::RetryButton},
};

struct UpgradeChoice {
    Sought button;
    const char* name;
    int32_t price;
    bool max;
};

}  // namespace

Autoplay::Autoplay(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
                   AutoplaySettings settings)
    : engine_(engine),
      assets_(assets),
      shownCharacter_(GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent),
      runner_(GameChannels::Of(assets).getMeCurrentSelectedPlayerEvent),
      input_(input),
      script_(script),
      settings_(settings) {}

bool Autoplay::BeforeFrame() {
    if (settings_.frameTimes != nullptr) {
        // From one frame's start to the next: the whole frame as the loop runs it.
        const auto now = std::chrono::steady_clock::now();
        if (lastFrameAt_) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - *lastFrameAt_);
            std::fprintf(settings_.frameTimes, "%lld\n", static_cast<long long>(micros.count()));
        }
        lastFrameAt_ = now;
    }
    if (settings_.runs && finished_ >= *settings_.runs) return false;
    if (!stuck_.empty()) return false;
    Scene* scene = engine_.scenes.active();
    if (scene == nullptr || scene->name() != "GamePlay") return true;
    const uint64_t frame = Time::frameCount();
    if (held_ && frame >= releaseAt_) Release();
    Index(*scene);

    const GameStatesAsset& state = assets_.single<GameStatesAsset>();
    switch (state.gamestate) {
        case GameState::MainMenu:
            phase_ = Phase::Waiting;
            InMenu(*scene);
            break;
        case GameState::GamePlay:
            InRun(*scene);
            break;
        case GameState::LevelComplete:
            AtOutcome(*scene, true);
            break;
        case GameState::GameOver:
            AtOutcome(*scene, false);
            break;
    }
    return !(settings_.runs && finished_ >= *settings_.runs);
}

std::string Autoplay::WhyNoRunCanStart() const {
    const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
    bool anyUnlocked = false;
    for (const PlayerCredentialsAsset* p : assets_.single<PlayersContainerAsset>().players) {
        if (p == nullptr || p->characterIdentity == nullptr) continue;
        const int32_t id = p->characterIdentity->Id;
        if (!keys.GetPlayerUnlock(id)) continue;
        anyUnlocked = true;
        if (p->playerCredentials.Energy > 0 || keys.HasKeyCharacterEnergyTimer(id)) return {};
    }
    if (!anyUnlocked) return "no character is unlocked, so no run can start";
    return "no unlocked character has energy and none has a refill under way, so no run can start";
}

void Autoplay::InMenu(Scene& scene) {
    if (Time::frameCount() < cooldownUntil_ || held_) return;
    if (settings_.shop && Shop(scene)) return;
    auto& players = assets_.single<PlayersContainerAsset>().players;
    const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
    // The first owned character with energy. A shopper plays the last it bought (the strongest, the one
    // its coins go into) and waits for its refill: falling back on an older character while the new one
    // is out of energy would play the two in turns, each on the refill that came first. Only when no
    // refill of the new one is under way does it play an older one.
    int target = -1;
    int newest = -1;
    for (size_t i = 0; i < players.size(); ++i) {
        const PlayerCredentialsAsset* p = players[i];
        if (p == nullptr || p->characterIdentity == nullptr ||
            !keys.GetPlayerUnlock(p->characterIdentity->Id))
            continue;
        newest = static_cast<int>(i);
        if (p->playerCredentials.Energy > 0) {
            target = static_cast<int>(i);
            if (!settings_.shop) break;
        }
    }
    if (settings_.shop && newest >= 0 && target != newest &&
        keys.HasKeyCharacterEnergyTimer(players[static_cast<size_t>(newest)]->characterIdentity->Id))
        target = -1;
    if (target < 0) {
        // Wait for a refill, unless none can come: then the bot says why rather than wait for ever.
        if (!stuckSince_) stuckSince_ = Time::frameCount();
        if (Time::frameCount() >= *stuckSince_ + kStuckFrames) stuck_ = WhyNoRunCanStart();
        return;
    }
    stuckSince_.reset();

    int shown = -1;
    if (const PlayerCredentialsAsset* current = ShownCharacter()) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (players[i] == current) shown = static_cast<int>(i);
        }
    }
    if (shown < 0) return;
    if (shown < target) {
        (void)Tap(scene, Sought::NextButton);
    } else if (shown > target) {
        (void)Tap(scene, Sought::PreviousButton);
    } else {
        // The run is counted from its first frame (a refused press, with no energy, starts nothing).
        (void)Tap(scene, Sought::PlayButton);
    }
}

void Autoplay::SettlePurchase() {
    if (!pressed_) return;
    const auto [item, before] = *std::exchange(pressed_, std::nullopt);
    const std::string& now = assets_.single<GameKeysAsset>().GetCoins();
    const std::string after = now.empty() ? "0" : now;
    if (after == before || !CurrencyData::GreateNumberCheck(before, after)) return;  // nothing was charged
    bought_.push_back(item);
    if (!item.starts_with("Belt") && !item.starts_with("Character")) ++upgradesBought_;
    if (item.starts_with("Belt")) runsWithBelt_ = 0;
}

void Autoplay::SettleSale() {
    if (!pressedSale_) return;
    const auto [item, before] = *std::exchange(pressedSale_, std::nullopt);
    const std::string& now = assets_.single<GameKeysAsset>().GetCoins();
    const std::string after = now.empty() ? "0" : now;
    if (after == before || !CurrencyData::GreateNumberCheck(after, before)) return;  // nothing refunded
    sold_.push_back(item);
    soldThisVisit_ = true;
    runsWithBelt_ = 0;
}

bool Autoplay::TimeToSell(const GameKeysAsset& keys, int32_t beltId) const {
    if (!settings_.sellAfter || beltId < 0 || !keys.Owned(AccessoryKind::Belt, beltId) ||
        runsWithBelt_ < *settings_.sellAfter)
        return false;
    // Not on the visit that bought it.
    return std::find(bought_.begin(), bought_.end(), "Belt" + std::to_string(beltId)) == bought_.end();
}

bool Autoplay::Shop(Scene& scene) {
    SettlePurchase();
    SettleSale();
    const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
    const std::string wallet = keys.GetCoins().empty() ? "0" : keys.GetCoins();
    const std::vector<AccessoryStatsAsset*>& belts =
        assets_.single<ContainerAsset>()[AccessoryKind::Belt].items;
    const AccessoryStatsAsset* belt = belts.empty() ? nullptr : belts.front();
    const int32_t beltId = belt != nullptr ? belt->Id() : -1;
    const bool wantBelt =
        belt != nullptr && upgradesBought_ > 0 && !keys.Owned(AccessoryKind::Belt, beltId) && !soldThisVisit_;

    if (shopStep_ > 0) {
        // Buying (or selling) the belt, one button a step; a step whose button is not there gives up and
        // leaves. A sale goes to the page of owned items first.
        bool pressed = false;
        const int step = selling_ || shopStep_ < 2 ? shopStep_ : shopStep_ + 1;
        switch (step) {
            case 1:
                pressed = Tap(scene, Sought::BeltTab);
                break;
            case 2:
                pressed = Tap(scene, Sought::OwnedPageButton);
                break;
            case 3:
                for (AccessoryBoxUIInfo* box : scene.FindObjectsOfType<AccessoryBoxUIInfo>()) {
                    if (box->item == belt && box->gameObject().activeInHierarchy())
                        pressed = Tap(scene, box->gameObject());
                }
                break;
            case 4:
                pressed = Tap(scene, Sought::BuyAndSellButton);
                if (pressed && selling_) pressedSale_.emplace("Belt" + std::to_string(beltId), wallet);
                if (pressed && !selling_) pressed_.emplace("Belt" + std::to_string(beltId), wallet);
                break;
            default:
                if (FindActive(Sought::BuyAndSellDialogue) != nullptr)
                    (void)Tap(scene, Sought::DialogueCloseButton);
                else if (FindActive(Sought::ShopDialogue) != nullptr)
                    (void)Tap(scene, Sought::ShopCloseButton);
                else
                    shopStep_ = 0;
                return shopStep_ != 0;
        }
        shopStep_ = pressed ? shopStep_ + 1 : (selling_ ? 5 : 4);
        return true;
    }
    if (FindActive(Sought::ShopDialogue) != nullptr) {
        (void)Tap(scene, Sought::ShopCloseButton);
        return true;
    }

    if (TimeToSell(keys, beltId)) {
        if (Tap(scene, Sought::ShopButton)) {
            selling_ = true;
            shopStep_ = 1;
            return true;
        }
        return false;
    }
    if (wantBelt) {
        if (!CurrencyData::GreateNumberCheck(wallet, std::to_string(static_cast<int64_t>(belt->price))))
            return false;  // saving up for it
        if (Tap(scene, Sought::ShopButton)) {
            selling_ = false;
            shopStep_ = 1;
            return true;
        }
        return false;
    }

    // Paging to the character it is buying: the pages on the way are not owned.
    if (buyingCharacter_) return BuyNextCharacter(scene, wallet);
    const PlayerCredentialsAsset* shown = ShownCharacter();
    if (shown == nullptr || shown->characterIdentity == nullptr ||
        !keys.GetPlayerUnlock(shown->characterIdentity->Id))
        return false;
    const PlayerCredentialsClass& pc = shown->playerCredentials;
    const UpgradeChoice choices[] = {
        {Sought::SpeedUpgradeButton, "Speed", pc.SpeedUpgradePrice, pc.SpeedUpgradeMax},
        {Sought::StaminaUpgradeButton, "Stamina", pc.StaminaUpgradePrice, pc.StaminaUpgradeMax},
        {Sought::StrengthUpgradeButton, "CarryCapacity", pc.StrengthOfHoldingCoinUpgradePrice,
         pc.StrengthOfHoldingCoinUpgradeMax},
        {Sought::JumpUpgradeButton, "Jump", pc.JumpPrice, pc.JumpUpgradeMax},
    };
    const UpgradeChoice* cheapest = nullptr;
    for (const UpgradeChoice& c : choices) {
        if (!c.max && (cheapest == nullptr || c.price < cheapest->price)) cheapest = &c;
    }
    if (cheapest == nullptr) return BuyNextCharacter(scene, wallet);
    if (!CurrencyData::GreateNumberCheck(wallet, std::to_string(cheapest->price))) return false;
    if (!Tap(scene, cheapest->button)) return false;
    pressed_.emplace(cheapest->name, wallet);
    return true;
}

bool Autoplay::BuyNextCharacter(Scene& scene, const std::string& wallet) {
    // Every upgrade of the character on show is maxed: the next character not owned yet, once the wallet
    // covers it, paged to and bought.
    auto& players = assets_.single<PlayersContainerAsset>().players;
    const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
    int next = -1;
    for (size_t i = 0; i < players.size() && next < 0; ++i) {
        const PlayerCredentialsAsset* p = players[i];
        if (p != nullptr && p->characterIdentity != nullptr &&
            !keys.GetPlayerUnlock(p->characterIdentity->Id))
            next = static_cast<int>(i);
    }
    buyingCharacter_ = false;
    if (next < 0) return false;
    const PlayerCredentialsAsset& wanted = *players[static_cast<size_t>(next)];
    if (!CurrencyData::GreateNumberCheck(wallet, std::to_string(wanted.CharacterBuyPrice))) return false;
    int shown = -1;
    for (size_t i = 0; i < players.size(); ++i) {
        if (players[i] == ShownCharacter()) shown = static_cast<int>(i);
    }
    if (shown < 0) return false;
    if (shown != next) {
        buyingCharacter_ = Tap(scene, shown < next ? Sought::NextButton : Sought::PreviousButton);
        return buyingCharacter_;
    }
    if (!Tap(scene, Sought::CharacterBuyButton)) return false;
    pressed_.emplace("Character" + std::to_string(wanted.characterIdentity->Id), wallet);
    return true;
}

void Autoplay::BeginRun() {
    phase_ = Phase::Running;
    turnedBack_ = false;
    tutorial_ = false;  // until a lesson's hint shows
    if (PlayerCredentialsAsset* p = ShownCharacter(); p != nullptr && p->characterIdentity != nullptr)
        character_ = p->characterIdentity->Id;
    startFrame_ = Time::frameCount();
    startTime_ = Time::timeAsDouble();
    walletBefore_ = assets_.single<GameKeysAsset>().GetCoins();
    carried_ = 0;
    farthest_ = 0.0f;
    haveStart_ = false;
    speed_ = 0.0f;
    turnBackDistance_.reset();
    turnBackStamina_.reset();
    hurdlesHit_ = 0;
    hurdlesCleared_ = 0;
    deepestSlot_ = 0;
    bottlesDrunk_ = 0;
    seen_.clear();
    passed_.clear();
    SettlePurchase();
    SettleSale();
    runBought_ = std::move(bought_);
    bought_.clear();
    runSold_ = std::move(sold_);
    sold_.clear();
    soldThisVisit_ = false;
}

void Autoplay::InRun(Scene& scene) {
    // The run is counted from its first frame, whoever started it (the first launch starts one by itself).
    if (phase_ != Phase::Running) BeginRun();
    GameObject* runner = Runner();
    if (runner == nullptr) return;
    Watch(*runner);

    if (held_ || Time::frameCount() < cooldownUntil_) return;
    // What holds the run.
    const bool paused = FindActive(Sought::PauseDialogue) != nullptr;
    const bool jumpHint = FindActive(Sought::JumpTutorial) != nullptr;
    const bool turnBackHint = FindActive(Sought::TurnBackTutorial) != nullptr;
    // A pause (the window lost its focus, say) is lifted as a player would.
    if (paused) {
        (void)Tap(scene, Sought::ResumeButton);
        return;
    }
    // The first launch's lessons hold the game until their action is done: the bot does it.
    // Like a player, it reads a hint for a moment first.
    if (jumpHint || turnBackHint) {
        tutorial_ = true;
        if (hintSince_ == 0) hintSince_ = Time::frameCount();
        if (Time::frameCount() < hintSince_ + kHintReadingFrames) return;
        hintSince_ = 0;
        if (jumpHint) {
            (void)Press(scene, Sought::JumpButton);
        } else if (Tap(scene, Sought::TurnBackButton)) {
            turnedBack_ = true;
            turnBackDistance_ = farthest_;
            seen_.clear();
            passed_.clear();
        }
        return;
    }
    PlayerCredentialsAsset* character = ShownCharacter();
    if (character == nullptr) return;
    const PlayerCredentialsClass& run = character->playerCredentials;

    // A stamina bottle when stamina is gone, or on the way home when what is left will not reach home.
    if (FindActive(Sought::DrinkStaminaBottle) != nullptr) {
        bool drink = run.OutOfStamina;
        if (turnedBack_ && !drink) {
            if (const std::optional<float> home = HomeLineZ(scene))
                drink = run.Stamina < StaminaNeededToGetHome(run, assets_.single<CourseProfile>(),
                                                             runner->transform().position().z, *home, true);
        }
        if (drink && Tap(scene, Sought::DrinkStaminaBottle)) {
            ++bottlesDrunk_;
            return;
        }
    }

    if (!turnedBack_ && !run.OutOfStamina && TimeToTurnBack(scene, *runner)) {
        if (Tap(scene, Sought::TurnBackButton)) {
            turnedBack_ = true;
            turnBackDistance_ = farthest_;
            turnBackStamina_ = run.TotalStamina > 0.0f ? run.Stamina / run.TotalStamina : 0.0f;
            // The hurdles of the way home are looked at afresh: those cleared on the way out still stand.
            seen_.clear();
            passed_.clear();
        }
        return;
    }
    if (JumpNow(*runner) && Press(scene, Sought::JumpButton)) cooldownUntil_ = releaseAt_ + kJumpSpacing;
}

// Follows the runner: how far out it is, how fast it goes, which slot of the course it has reached,
// and what became of each hurdle it came to on this leg.
void Autoplay::Watch(const GameObject& runner) {
    const float z = runner.transform().position().z;
    if (!haveStart_) {
        startZ_ = z;
        lastZ_ = z;
        haveStart_ = true;
    }
    if (const float dt = Time::deltaTime(); dt > 0.0f) speed_ = std::fabs(z - lastZ_) / dt;
    lastZ_ = z;
    farthest_ = std::max(farthest_, z - startZ_);
    if (const auto* pile = runner.GetComponent<CharacterCollectableHandler>())
        carried_ = static_cast<int>(pile->collectables.size());

    for (const Ref<TrackInfo>& ref : tracks_) {
        const TrackInfo* track = ref.get();
        if (track != nullptr && track->gameObject().activeInHierarchy() &&
            track->transform().position().z <= z)
            deepestSlot_ = std::max(deepestSlot_, static_cast<int>(track->index));
    }
    const float direction = turnedBack_ ? -1.0f : 1.0f;
    for (const Ref<HurdleInfo>& ref : hurdles_) {
        const HurdleInfo* hurdle = ref.get();
        if (hurdle == nullptr || !hurdle->gameObject().activeInHierarchy() || passed_.contains(hurdle))
            continue;
        const float ahead = (hurdle->transform().position().z - z) * direction;
        auto found = seen_.find(hurdle);
        if (found == seen_.end()) {
            if (ahead > 0.0f && ahead < kHurdleSightAhead) seen_.emplace(hurdle, !hurdle->done);
            continue;
        }
        if (!found->second) continue;  // broken before this leg came to it
        if (hurdle->done) {
            ++hurdlesHit_;
            passed_.insert(hurdle);
            seen_.erase(found);
        } else if (ahead < -kHurdlePassedBehind) {
            ++hurdlesCleared_;
            passed_.insert(hurdle);
            seen_.erase(found);
        }
    }
}

bool Autoplay::TimeToTurnBack(Scene& scene, const GameObject& runner) const {
    PlayerCredentialsAsset* character = ShownCharacter();
    if (character == nullptr) return false;
    const PlayerCredentialsClass& run = character->playerCredentials;
    switch (settings_.policy) {
        case TurnBackPolicy::StaminaFraction:
            return run.Stamina <= settings_.turnBackAt * run.TotalStamina;
        case TurnBackPolicy::PileSize:
            return carried_ >= settings_.turnBackPile;
        case TurnBackPolicy::PointOfNoReturn: {
            const std::optional<float> home = HomeLineZ(scene);
            if (!home) return false;
            const float z = runner.transform().position().z;
            // Turned right past a hurdle, the runner runs back into it before it can jump: it turns once
            // the hurdle is far enough behind.
            for (const Ref<HurdleInfo>& ref : hurdles_) {
                const HurdleInfo* hurdle = ref.get();
                if (hurdle == nullptr || hurdle->done || !hurdle->gameObject().activeInHierarchy()) continue;
                const float behind = z - hurdle->transform().position().z;
                if (behind > 0.0f && behind < kTurnClearance) return false;
            }
            // Judged as it will stand a moment from now: the coins taken by then weigh on the way home
            // (over capacity one coin costs a tenth of the speed), and the stamina of that moment is spent.
            const float reach = std::max(speed_, 0.0f) * kTurnLookAhead;
            PlayerCredentialsClass then = run;
            for (const Ref<GameObject>& ref : coins_) {
                const GameObject* coin = ref.get();
                if (coin == nullptr || coin->tag != Tags::Coin || !coin->activeInHierarchy()) continue;
                const float ahead = coin->transform().position().z - z;
                if (ahead > 0.0f && ahead <= reach) ++then.StrengthOfHoldingCoins;
            }
            const CourseProfile& course = assets_.single<CourseProfile>();
            const float bottles = kBottleStamina * static_cast<float>(StaminaBottlesLeft());
            const float needed = StaminaNeededToGetHome(then, course, z + reach, *home, false);
            if (run.Stamina - kTurnLookAhead + bottles <= needed + settings_.turnBackMargin) return true;
            // A hurdle ahead could cost its damage: turned before it, when a hit there would leave too
            // little to get home from beyond it.
            const float flat = ReturnSpeed(run);
            for (const Ref<HurdleInfo>& ref : hurdles_) {
                const HurdleInfo* hurdle = ref.get();
                if (hurdle == nullptr || hurdle->done || hurdle->hurdleCredentialsAsset == nullptr ||
                    !hurdle->gameObject().activeInHierarchy() || !(flat > 0.0f))
                    continue;
                const float ahead = hurdle->transform().position().z - z;
                if (ahead <= 0.0f || ahead > kHurdleSightAhead) continue;
                const float past = ahead + kTurnClearance;
                const float left =
                    run.Stamina - past / flat - hurdle->hurdleCredentialsAsset->staminaDamage + bottles;
                if (left <=
                    StaminaNeededToGetHome(then, course, z + past, *home, false) + settings_.turnBackMargin)
                    return true;
            }
            return false;
        }
        case TurnBackPolicy::Never:
            return false;
    }
    return false;
}

void Autoplay::AtOutcome(Scene& scene, bool completed) {
    if (phase_ == Phase::Running) {
        // Wait for the pop-up: its Retry button on screen is what a player would see.
        if (FindActive(Sought::RetryButton) == nullptr) return;
        AutoplayRun run;
        run.run = static_cast<int>(finished_ + 1);
        run.seed = settings_.seed;
        run.character = character_;
        run.tutorial = tutorial_;
        run.completed = completed;
        run.carried = carried_;
        const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
        run.wallet = keys.GetCoins();
        run.banked = CurrencyData::SubtractCurrency(run.wallet.empty() ? "0" : run.wallet,
                                                    walletBefore_.empty() ? "0" : walletBefore_);
        run.distance = static_cast<int>(std::floor(farthest_));
        run.seconds = Time::timeAsDouble() - startTime_;
        run.frames = Time::frameCount() - startFrame_;
        for (const PlayerCredentialsAsset* p : assets_.single<PlayersContainerAsset>().players) {
            if (p != nullptr && p->characterIdentity != nullptr && p->characterIdentity->Id == character_)
                run.energy = p->playerCredentials.Energy;
        }
        run.turnBackDistance = turnBackDistance_;
        run.turnBackStamina = turnBackStamina_;
        run.hurdlesHit = hurdlesHit_;
        run.hurdlesCleared = hurdlesCleared_;
        run.deepestSlot = deepestSlot_;
        run.bottlesDrunk = bottlesDrunk_;
        run.lean = assets_.single<CourseProfile>().lean;
        run.bought = runBought_;
        run.sold = runSold_;
        WriteLine(run);
        last_ = run;
        if (settings_.record != nullptr) settings_.record->push_back(run);
        if (settings_.finished) settings_.finished(run);
        ++finished_;
        ++runsWithBelt_;
        phase_ = Phase::Reported;
        cooldownUntil_ = Time::frameCount() + kPopUpReadingFrames;
        return;
    }
    if (settings_.runs && finished_ >= *settings_.runs) return;
    if (Time::frameCount() >= cooldownUntil_ && !held_) (void)Tap(scene, Sought::RetryButton);
}

GameObject* Autoplay::FindActive(Sought sought) const {
    for (const Ref<GameObject>& ref : sought_[static_cast<size_t>(sought)]) {
        if (GameObject* object = ref.get(); object != nullptr && object->activeInHierarchy()) return object;
    }
    return nullptr;
}

std::optional<glm::vec2> Autoplay::CentreOf(Scene& scene, const GameObject& object) const {
    UiLayout layout;
    layout.Build(scene, input_.ui().screenSize);
    for (const UiElement& e : layout.elements()) {
        if (&e.graphic->gameObject() == &object)
            return glm::vec2{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
    }
    return std::nullopt;
}

bool Autoplay::Tap(Scene& scene, Sought sought) {
    GameObject* object = FindActive(sought);
    return object != nullptr && Tap(scene, *object);
}

bool Autoplay::Tap(Scene& scene, GameObject& object) {
    if (const auto* button = object.GetComponent<Button>(); button != nullptr && !button->interactable)
        return false;
    const std::optional<glm::vec2> centre = CentreOf(scene, object);
    if (!centre) return false;
    script_.Tap(*centre, kBotFinger);
    cooldownUntil_ = Time::frameCount() + kPressSpacing;
    return true;
}

bool Autoplay::Press(Scene& scene, Sought sought) {
    GameObject* object = FindActive(sought);
    if (object == nullptr) return false;
    const std::optional<glm::vec2> centre = CentreOf(scene, *object);
    if (!centre) return false;
    script_.PointerDown(*centre, kBotFinger);
    held_ = centre;
    releaseAt_ = Time::frameCount() + kJumpHoldFrames;
    cooldownUntil_ = releaseAt_ + kPressSpacing;
    return true;
}

void Autoplay::Release() {
    if (held_) script_.PointerUp(*held_, kBotFinger);
    held_.reset();
}

PlayerCredentialsAsset* Autoplay::ShownCharacter() const { return shownCharacter_.Ask(); }

GameObject* Autoplay::Runner() const { return runner_.Ask(); }

std::optional<float> Autoplay::HomeLineZ(Scene& scene) const {
    const std::vector<LevelCompleteDetection*> lines = scene.FindObjectsOfType<LevelCompleteDetection>(true);
    if (lines.empty()) return std::nullopt;
    return lines.front()->transform().position().z;
}

int Autoplay::StaminaBottlesLeft() const {
    PlayerCredentialsAsset* character = ShownCharacter();
    if (character == nullptr) return 0;
    return character->channels().ReturnRemainingStaminaBottleCountEvent.Ask();
}

// Jumps so that the top of the hop comes over the middle of the next intact hurdle, or under a coin
// too high to take running: the press goes in when the hurdle or coin is as far ahead as the runner
// covers until then, at the speed of the ground it stands on.
bool Autoplay::JumpNow(const GameObject& runner) const {
    PlayerCredentialsAsset* character = ShownCharacter();
    if (character == nullptr) return false;
    const PlayerCredentialsClass& run = character->playerCredentials;
    const float rise = std::max(run.JumpSpeed, 0.0f) / kFall;
    // Hurdles stand on level ground: the runner comes to them at its flat-ground speed, or at its mud
    // speed when they stand in mud, whatever the slope under it now.
    const float flat = run.TotalSpeed * run.SpeedController * run.SpeedController * character->SpeedFactor;
    const float mud = run.MudSpeed * run.SpeedController;
    const CourseProfile& course = assets_.single<CourseProfile>();
    auto leadTo = [&](const GameObject& object) {
        const float speed = course.MudAt(object.transform().position().z) ? mud : flat;
        return (run.OutOfStamina ? speed_ : speed) * (rise + kJumpLatencySeconds);
    };
    const glm::vec3 at = runner.transform().position();
    const float direction = turnedBack_ ? -1.0f : 1.0f;
    auto aheadWithinLead = [&](const GameObject& object) {
        if (!object.activeInHierarchy()) return false;
        const float ahead = (object.transform().position().z - at.z) * direction;
        return ahead > 0.0f && ahead <= leadTo(object);
    };
    for (const Ref<HurdleInfo>& ref : hurdles_) {
        const HurdleInfo* hurdle = ref.get();
        if (hurdle != nullptr && !hurdle->done && aheadWithinLead(hurdle->gameObject())) return true;
    }
    for (const Ref<GameObject>& ref : coins_) {
        const GameObject* coin = ref.get();
        // A coin taken loses its tag (the list holds what was tagged a coin when it was made).
        if (coin != nullptr && coin->tag == Tags::Coin &&
            coin->transform().position().y - at.y > kStandingReach && aheadWithinLead(*coin))
            return true;
    }
    return false;
}

void Autoplay::Index(Scene& scene) {
    if (scene.additionStamp() == indexStamp_) return;
    indexStamp_ = scene.additionStamp();
    hurdles_.clear();
    tracks_.clear();
    coins_.clear();
    for (std::vector<Ref<GameObject>>& named : sought_) named.clear();
    for (const auto& object : scene.objects()) {
        if (auto* hurdle = object->GetComponent<HurdleInfo>()) hurdles_.emplace_back(hurdle);
        if (auto* track = object->GetComponent<TrackInfo>()) tracks_.emplace_back(track);
        if (object->tag == Tags::Coin) coins_.emplace_back(object.get());
        if (auto found = kSoughtNames.find(object->name); found != kSoughtNames.end())
            sought_[static_cast<size_t>(found->second)].emplace_back(object.get());
    }
}

void Autoplay::WriteLine(const AutoplayRun& run) const {
    std::fprintf(settings_.out, "%s\n", RunLine(run).dump().c_str());
    std::fflush(settings_.out);
}

}  // namespace hh
