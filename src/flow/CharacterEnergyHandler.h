#pragma once
// Runs one character's energy refill timer: while the character is short of full energy a 360 s timer
// counts down in game time, and each expiry adds exactly one unit (and starts the next timer when the
// character is still short). Starting a run with the character spends one unit and starts a timer
// unless one is pending; the tutorial's run costs nothing.
//
// The timer outlives the program through two stored values: the clock text (UTC) at which it was last
// saved and the seconds that were left at that clock. On the first frame and whenever the application
// regains focus the handler reads them back and credits every period that ended while the game was away,
// up to the total; the remainder carries into the running timer. On pause and on deactivation the pair
// is brought up to date. The stored clock is present exactly while a refill is pending, and a character
// short of energy without one gets one. Each change of energy and timer is one commit of the store.
//
// Every energy change is stored at once by raising SaveCharacterCredentialsEvent, since the stored timer
// changes at once too: otherwise a crash after a refill would lose the unit (the timer is gone, the
// record still holds the old count) and a crash after Play would hand the spent unit back.
//
// A locked character's timer never runs and its energy never changes.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class PlayerCredentialsAsset;
class GameKeysAsset;
class GameStatesAsset;

class CharacterEnergyHandler : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        PlayerCredentialsAsset& playerCredentials;
        DelegateWithStringAsset& EnergyTimer_UI_Event;
        DelegateEventAsset& Pre_GameStartEvent;  // handled
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        GameKeysAsset& gameKeys;
        GameStatesAsset& gameState;
        DelegateWithPlayerCredentialsAsset& SaveCharacterCredentialsEvent;
    };
    explicit CharacterEnergyHandler(const Links& links) : links(links) {}

    const Links links;
    static constexpr double kRefillSeconds = 360.0;

    bool timer = false;
    double timeLeft = 0.0;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;

  private:
    // Reads the stored timer back and counts the time passed since it was saved.
    void InitialCheckEnergyTimer();
    // Adds one unit when the timer has run out, and starts the next one while energy is short.
    void energyReward();
    // Starts a full timer now, unless one is pending.
    void ReSetCharacterEnergyTimer();
    // A run is being started: spends one unit when it is this character's run.
    void CheckEnergyTimer();
    // Brings the stored timer up to date with the one counting here.
    void SaveEnergyTimer();

    // The key store is set and the character is known and unlocked.
    [[nodiscard]] bool CanAct() const;
    [[nodiscard]] int32_t Id() const;
    [[nodiscard]] bool InMainMenu() const;
    void SaveCharacter();

    Subscriptions subscriptions_;
    // Energy changed while the menu was not shown; its panel is told on the next menu frame.
    bool uiStale_ = false;
};

}  // namespace hh
