#pragma once
// A bot that plays the game through its real UI, pressing the on-screen buttons as a finger would
// (taps fed to the scripted input at the centre of each button as it is laid out on screen).
//
// In the main menu it pages to the first character it owns that has energy and presses Play; when no
// character has energy it waits in the menu for the refill. With shopping on it first buys what a
// sensible player buys through the menu's and the shop's buttons: the cheapest upgrade it can afford,
// once it has one upgrade the first belt before any further upgrade, and once every upgrade of the
// character on show is maxed the next character (which it then plays, waiting for its refill rather
// than playing an older character while it is out of energy); with selling on it also sells
// the belt back through the shop's SELL button once it has worn it for a given number of runs (never on
// the visit it bought it), and buys it again on a later visit. During the run it jumps so
// that the top of the jump comes over an intact hurdle ahead, drinks a stamina bottle when stamina runs
// short of the way home (or out), and turns back by its policy: at a fraction of the total stamina, at
// a pile size, at the point of no return plus a margin, or never. The point of no return it judges as
// a careful player does: a moment ahead (the coins about to be taken weigh on the way home), never with
// an intact hurdle just behind (it would run back into it), and before a hurdle whose hit would leave
// too little to get home. The first launch's lessons it passes
// by doing what their hints ask (hold jump, turn back). When an outcome pop-up is up it writes one JSON
// line about the run and presses Retry. It ends the program after a given number of finished runs.
//
// It looks at the game only through what a player could see or the game's own shared channels; it
// never calls a game component directly.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/ChannelTypes.h"
#include "platform/scene/Object.h"

namespace hh {

class Assets;
class Engine;
class GameKeysAsset;
class GameObject;
class HurdleInfo;
class TrackInfo;
class InputSystem;
class PlayerCredentialsAsset;
class Scene;
class ScriptedInput;
struct AutoplayRun;

// When the bot turns back.
enum class TurnBackPolicy {
    StaminaFraction,  // stamina at or below `turnBackAt` of the total
    PileSize,         // `turnBackPile` coins or more on the back
    PointOfNoReturn,  // stamina at or below what the way home needs plus `turnBackMargin`
    Never,
};

struct AutoplaySettings {
    TurnBackPolicy policy = TurnBackPolicy::StaminaFraction;
    float turnBackAt = 0.5f;          // fraction of the character's total stamina
    int turnBackPile = 20;            // coins on the back
    float turnBackMargin = 3.0f;      // stamina kept beyond the point of no return
    bool shop = false;                // buy upgrades and the first belt between runs
    std::optional<int> sellAfter;     // with shop: sell the belt back after this many runs with it
    std::optional<uint64_t> runs;     // end the program after this many finished runs
    std::optional<uint32_t> seed;     // reported in each run's line
    std::FILE* out = stdout;          // where the run lines go
    std::FILE* frameTimes = nullptr;  // when set: each frame's wall time in microseconds, one a line
    std::vector<AutoplayRun>* record = nullptr;        // when set: every finished run is added here
    std::function<void(const AutoplayRun&)> finished;  // when set: told of every finished run
};

// One finished run as the bot saw it.
struct AutoplayRun {
    int run = 0;
    std::optional<uint32_t> seed;
    int32_t character = 0;
    bool tutorial = false;  // the first launch's run, turned back by its hint
    bool completed = false;
    int carried = 0;                        // coins on the runner's back when the run ended
    std::string banked;                     // wallet after minus wallet before, as a coin string
    std::string wallet;                     // wallet after
    int distance = 0;                       // metres out, the farthest point from the start
    double seconds = 0.0;                   // game time from Play to the outcome
    uint64_t frames = 0;                    // frames from Play to the outcome
    int32_t energy = 0;                     // the character's energy when the pop-up showed
    std::optional<float> turnBackDistance;  // how far out the runner turned back
    std::optional<float> turnBackStamina;   // the stamina left at the turn, as a fraction of the total
    int hurdlesHit = 0;                     // hurdles broken by running into them
    int hurdlesCleared = 0;                 // intact hurdles passed over (each way counts)
    int deepestSlot = 0;                    // the furthest course slot reached (0 is the first)
    int bottlesDrunk = 0;
    std::string lean;                 // the lean the run's course drew; empty for none
    std::vector<std::string> bought;  // what the bot bought in the menu before this run
    std::vector<std::string> sold;    // what the bot sold in the menu before this run
};

// The objects the bot looks for by name, found once per change of the scene.
enum class Sought : uint8_t {
    PlayButton,
    NextButton,
    PreviousButton,
    CharacterBuyButton,
    ShopButton,
    ShopDialogue,
    ShopCloseButton,
    BeltTab,
    OwnedPageButton,
    BuyAndSellButton,
    BuyAndSellDialogue,
    DialogueCloseButton,
    SpeedUpgradeButton,
    StaminaUpgradeButton,
    StrengthUpgradeButton,
    JumpUpgradeButton,
    PauseDialogue,
    ResumeButton,
    JumpTutorial,
    TurnBackTutorial,
    JumpButton,
    TurnBackButton,
    DrinkStaminaBottle,
    RetryButton,
    Count,
};

class Autoplay {
  public:
    Autoplay(Engine& engine, Assets& assets, InputSystem& input, ScriptedInput& script,
             AutoplaySettings settings);

    // Looks at the frame about to run and presses what it must; false once the run budget is spent.
    bool BeforeFrame();

    [[nodiscard]] uint64_t finishedRuns() const { return finished_; }
    // Why the bot stopped before its runs were done because no run could ever start; empty otherwise.
    [[nodiscard]] const std::string& stuck() const { return stuck_; }
    [[nodiscard]] const std::optional<AutoplayRun>& lastRun() const { return last_; }

  private:
    enum class Phase { Waiting, Running, Reported };

    void InMenu(Scene& scene);
    bool Shop(Scene& scene);
    bool BuyNextCharacter(Scene& scene, const std::string& wallet);
    void SettlePurchase();
    void SettleSale();
    [[nodiscard]] bool TimeToSell(const GameKeysAsset& keys, int32_t beltId) const;
    void BeginRun();
    void InRun(Scene& scene);
    void Watch(const GameObject& runner);
    // Lists the scene's hurdles, course slots, coins and sought objects again when objects or
    // components were added since.
    void Index(Scene& scene);
    [[nodiscard]] bool TimeToTurnBack(Scene& scene, const GameObject& runner) const;
    void AtOutcome(Scene& scene, bool completed);
    bool Tap(Scene& scene, Sought sought);
    bool Tap(Scene& scene, GameObject& object);
    bool Press(Scene& scene, Sought sought);
    void Release();
    // The first object of the scene by that name that is active, as of the last Index.
    [[nodiscard]] GameObject* FindActive(Sought sought) const;
    [[nodiscard]] std::optional<glm::vec2> CentreOf(Scene& scene, const GameObject& object) const;
    [[nodiscard]] PlayerCredentialsAsset* ShownCharacter() const;
    [[nodiscard]] GameObject* Runner() const;
    [[nodiscard]] std::optional<float> HomeLineZ(Scene& scene) const;
    [[nodiscard]] int StaminaBottlesLeft() const;
    [[nodiscard]] bool JumpNow(const GameObject& runner) const;
    void WriteLine(const AutoplayRun& run) const;

    Engine& engine_;
    Assets& assets_;
    // The channels asked every frame, looked up by name once.
    DelegateReturnPlayerCredentialsAsset& shownCharacter_;
    DelegateEventThatReturnObjectAsset& runner_;
    std::optional<std::chrono::steady_clock::time_point> lastFrameAt_;
    InputSystem& input_;
    ScriptedInput& script_;
    AutoplaySettings settings_;

    Phase phase_ = Phase::Waiting;
    uint64_t finished_ = 0;
    uint64_t cooldownUntil_ = 0;  // frame before which nothing new is pressed
    // A menu where no character can play: from which frame, and, once it has lasted, why.
    static constexpr uint64_t kStuckFrames = 120;
    std::optional<uint64_t> stuckSince_;
    std::string stuck_;
    [[nodiscard]] std::string WhyNoRunCanStart() const;
    std::optional<glm::vec2> held_;
    uint64_t releaseAt_ = 0;
    bool turnedBack_ = false;
    uint64_t hintSince_ = 0;  // frame a hint was first seen, 0 when none is up
    int upgradesBought_ = 0;
    bool buyingCharacter_ = false;        // paging to the next character to buy it
    int shopStep_ = 0;                    // where the bot is in buying the belt, 0 when not in the shop
    bool selling_ = false;                // the steps in the shop sell the belt rather than buy it
    bool soldThisVisit_ = false;          // the belt was sold since the last run began: not bought again yet
    int runsWithBelt_ = 0;                // finished runs since the belt was bought (or since the bot began)
    std::vector<std::string> bought_;     // bought in the menu since the last run began
    std::vector<std::string> runBought_;  // bought before the run under way
    std::vector<std::string> sold_;       // sold in the menu since the last run began
    std::vector<std::string> runSold_;    // sold before the run under way
    // The last purchase pressed and the wallet before the press: it counts once the wallet shows the charge
    // (a row that reached its cap after a restart takes a press and charges nothing).
    std::optional<std::pair<std::string, std::string>> pressed_;
    // The same for the last sale: it counts once the wallet shows the refund.
    std::optional<std::pair<std::string, std::string>> pressedSale_;

    // The run under way.
    uint64_t startFrame_ = 0;
    double startTime_ = 0.0;
    std::string walletBefore_;
    int32_t character_ = 0;
    bool tutorial_ = false;
    int carried_ = 0;
    float startZ_ = 0.0f;
    bool haveStart_ = false;
    float farthest_ = 0.0f;
    float lastZ_ = 0.0f;
    float speed_ = 0.0f;  // the runner's speed along the course as last measured, units a second
    std::optional<float> turnBackDistance_;
    std::optional<float> turnBackStamina_;
    int hurdlesHit_ = 0;
    int hurdlesCleared_ = 0;
    int deepestSlot_ = 0;
    int bottlesDrunk_ = 0;
    // What the run is watched by, listed once per change of the scene (a search of every object each
    // frame was most of the bot's time).
    std::vector<Ref<HurdleInfo>> hurdles_;
    std::vector<Ref<TrackInfo>> tracks_;
    std::vector<Ref<GameObject>> coins_;
    std::array<std::vector<Ref<GameObject>>, static_cast<size_t>(Sought::Count)> sought_;
    uint64_t indexStamp_ = 0;
    std::unordered_map<const HurdleInfo*, bool> seen_;  // hurdles ahead on this leg: intact when first seen
    std::unordered_set<const HurdleInfo*> passed_;      // hurdles already counted on this leg
    std::optional<AutoplayRun> last_;
};

}  // namespace hh
