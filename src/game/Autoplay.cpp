#include "game/Autoplay.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Assets.h"
#include "core/DelegateEventThatReturnObjectAsset.h"
#include "core/DelegateReturnPlayerCredentialsAsset.h"
#include "core/GameStatesAsset.h"
#include "currency/CurrencyData.h"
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
#include "run/HurdleInfo.h"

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
// A hurdle this far ahead of the runner (in units along the course, scaled by the runner's speed for
// the part beyond the first) is jumped. The hop takes about 0.3 s, so the press goes in when the
// hurdle is about that far away.
constexpr float kJumpLeadSeconds = 0.28f;
constexpr float kJumpMinAhead = 0.2f;

// Pointer id of the bot's finger: not the mouse, so that a player's mouse in the window is not
// disturbed by it.
constexpr int64_t kBotFinger = 7001;

}  // namespace

Autoplay::Autoplay(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
                   AutoplaySettings settings)
    : engine_(engine), assets_(assets), input_(input), script_(script), settings_(settings) {}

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
    Scene* scene = engine_.scenes.active();
    if (scene == nullptr || scene->name() != "GamePlay") return true;
    const uint64_t frame = Time::frameCount();
    if (held_ && frame >= releaseAt_) Release();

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

void Autoplay::InMenu(Scene& scene) {
    if (Time::frameCount() < cooldownUntil_ || held_) return;
    auto& players = assets_.single<PlayersContainerAsset>().players;
    const GameKeysAsset& keys = assets_.single<GameKeysAsset>();
    int target = -1;
    for (size_t i = 0; i < players.size(); ++i) {
        const PlayerCredentialsAsset* p = players[i];
        if (p == nullptr || p->characterIdentity == nullptr) continue;
        if (keys.GetPlayerUnlock(p->characterIdentity->Id) && p->playerCredentials.Energy > 0) {
            target = static_cast<int>(i);
            break;
        }
    }
    if (target < 0) return;  // wait for a refill

    int shown = -1;
    if (const PlayerCredentialsAsset* current = ShownCharacter()) {
        for (size_t i = 0; i < players.size(); ++i) {
            if (players[i] == current) shown = static_cast<int>(i);
        }
    }
    if (shown < 0) return;
    if (shown < target) {
        (void)Tap(scene, "NextButton");
    } else if (shown > target) {
        (void)Tap(scene, "PreviousButton");
    } else if (Tap(scene, "PlayButton")) {
        // The run is counted from the accepted press; a refused one (no energy) starts nothing.
        phase_ = Phase::Running;
        turnedBack_ = false;
        startFrame_ = Time::frameCount();
        startTime_ = Time::timeAsDouble();
        walletBefore_ = keys.GetCoins();
        character_ = players[static_cast<size_t>(target)]->characterIdentity->Id;
        carried_ = 0;
        farthest_ = 0.0f;
        haveStart_ = false;
    }
}

void Autoplay::InRun(Scene& scene) {
    if (phase_ != Phase::Running) {
        // A run the bot did not start (the first launch starts one by itself): count it from here.
        phase_ = Phase::Running;
        turnedBack_ = false;
        startFrame_ = Time::frameCount();
        startTime_ = Time::timeAsDouble();
        walletBefore_ = assets_.single<GameKeysAsset>().GetCoins();
        if (PlayerCredentialsAsset* p = ShownCharacter(); p != nullptr && p->characterIdentity != nullptr)
            character_ = p->characterIdentity->Id;
        carried_ = 0;
        farthest_ = 0.0f;
        haveStart_ = false;
    }
    GameObject* runner = Runner();
    if (runner == nullptr) return;
    const float z = runner->transform().position().z;
    if (!haveStart_) {
        startZ_ = z;
        haveStart_ = true;
    }
    farthest_ = std::max(farthest_, z - startZ_);
    if (const auto* pile = runner->GetComponent<CharacterCollectableHandler>())
        carried_ = static_cast<int>(pile->collectables.size());

    if (held_ || Time::frameCount() < cooldownUntil_) return;
    // What holds the run, found in one pass over the scene (it is looked for on every frame).
    bool paused = false;
    bool jumpHint = false;
    bool turnBackHint = false;
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        const std::string& name = object->name;
        paused = paused || name == "PauseDialogue";
        jumpHint = jumpHint || name == "JumpTutorial";
        turnBackHint = turnBackHint || name == "TurnBackJumpTutotial";
    }
    // A pause (the window lost its focus, say) is lifted as a player would.
    if (paused) {
        (void)Tap(scene, "ResumeButton");
        return;
    }
    // The first launch's lessons hold the game until their action is done: the bot does it.
    // Like a player, it reads a hint for a moment first.
    if (jumpHint || turnBackHint) {
        if (hintSince_ == 0) hintSince_ = Time::frameCount();
        if (Time::frameCount() < hintSince_ + kHintReadingFrames) return;
        hintSince_ = 0;
        if (jumpHint) {
            (void)Press(scene, "JumpButton");
        } else if (Tap(scene, "TurnBackButton")) {
            turnedBack_ = true;
        }
        return;
    }
    PlayerCredentialsAsset* character = ShownCharacter();
    if (character == nullptr) return;
    const PlayerCredentialsClass& run = character->playerCredentials;
    if (!turnedBack_ && run.Stamina <= settings_.turnBackAt * run.TotalStamina) {
        if (Tap(scene, "TurnBackButton")) turnedBack_ = true;
        return;
    }
    if (HurdleAhead(scene, *runner)) (void)Press(scene, "JumpButton");
}

void Autoplay::AtOutcome(Scene& scene, bool completed) {
    if (phase_ == Phase::Running) {
        // Wait for the pop-up: its Retry button on screen is what a player would see.
        if (FindActive(scene, "RetryButton") == nullptr) return;
        AutoplayRun run;
        run.run = static_cast<int>(finished_ + 1);
        run.character = character_;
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
        WriteLine(run);
        last_ = run;
        ++finished_;
        phase_ = Phase::Reported;
        cooldownUntil_ = Time::frameCount() + kPopUpReadingFrames;
        return;
    }
    if (settings_.runs && finished_ >= *settings_.runs) return;
    if (Time::frameCount() >= cooldownUntil_ && !held_) (void)Tap(scene, "RetryButton");
}

GameObject* Autoplay::FindActive(Scene& scene, const std::string& name) const {
    for (const auto& object : scene.objects()) {
        if (object->name == name && object->activeInHierarchy()) return object.get();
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

bool Autoplay::Tap(Scene& scene, const std::string& name) {
    GameObject* object = FindActive(scene, name);
    if (object == nullptr) return false;
    if (const auto* button = object->GetComponent<Button>(); button != nullptr && !button->interactable)
        return false;
    const std::optional<glm::vec2> centre = CentreOf(scene, *object);
    if (!centre) return false;
    script_.Tap(*centre, kBotFinger);
    cooldownUntil_ = Time::frameCount() + kPressSpacing;
    return true;
}

bool Autoplay::Press(Scene& scene, const std::string& name) {
    GameObject* object = FindActive(scene, name);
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

PlayerCredentialsAsset* Autoplay::ShownCharacter() const {
    return assets_.channel<DelegateReturnPlayerCredentialsAsset>("GetCurrentPlayerCredentialsEvent").Ask();
}

GameObject* Autoplay::Runner() const {
    return assets_.channel<DelegateEventThatReturnObjectAsset>("getMeCurrentSelectedPlayerEvent").Ask();
}

bool Autoplay::HurdleAhead(Scene& scene, const GameObject& runner) {
    const glm::vec3 at = runner.transform().position();
    // Ahead is +z on the way out and -z on the way home.
    const float direction = turnedBack_ ? -1.0f : 1.0f;
    PlayerCredentialsAsset* character = ShownCharacter();
    const float speed = character != nullptr ? std::max(character->playerCredentials.Speed, 1.0f) : 4.0f;
    const float reach = kJumpMinAhead + speed * kJumpLeadSeconds;
    if (scene.additionStamp() != hurdlesStamp_) {
        hurdlesStamp_ = scene.additionStamp();
        hurdles_.clear();
        for (const auto& object : scene.objects())
            if (auto* hurdle = object->GetComponent<HurdleInfo>()) hurdles_.emplace_back(hurdle);
    }
    for (const Ref<HurdleInfo>& ref : hurdles_) {
        const HurdleInfo* hurdle = ref.get();
        if (hurdle == nullptr || hurdle->done) continue;
        const GameObject& object = hurdle->gameObject();
        if (!object.activeInHierarchy()) continue;
        const float ahead = (object.transform().position().z - at.z) * direction;
        if (ahead > kJumpMinAhead && ahead <= reach) return true;
    }
    return false;
}

void Autoplay::WriteLine(const AutoplayRun& run) const {
    nlohmann::ordered_json line;
    line["run"] = run.run;
    line["seed"] = settings_.seed ? nlohmann::ordered_json(*settings_.seed) : nlohmann::ordered_json(nullptr);
    line["character"] = run.character;
    line["outcome"] = run.completed ? "completed" : "failed";
    line["coinsCarried"] = run.carried;
    line["coinsBanked"] = run.banked;
    line["wallet"] = run.wallet;
    line["distanceOut"] = run.distance;
    line["runSeconds"] = std::round(run.seconds * 1000.0) / 1000.0;
    line["frames"] = run.frames;
    line["energyLeft"] = run.energy;
    std::fprintf(settings_.out, "%s\n", line.dump().c_str());
    std::fflush(settings_.out);
}

}  // namespace hh
