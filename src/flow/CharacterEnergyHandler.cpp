#include "flow/CharacterEnergyHandler.h"

#include <string>
#include <utility>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateReturnPlayerCredentialsAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "core/DelegateWithStringAsset.h"
#include "core/GameStatesAsset.h"
#include "flow/TimeManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/time/Time.h"

namespace hh {

namespace {
template <class Channel, class... A>
void RaiseIfHeard(Channel* channel, A&&... args) {
    if (channel != nullptr && channel->HasSubscribers()) channel->Raise(std::forward<A>(args)...);
}
}  // namespace

void CharacterEnergyHandler::OnEnable() {
    // Once for the component's life: activating it again must not spend twice per run.
    if (subscribed_) return;
    subscribed_ = true;
    if (Pre_GameStartEvent != nullptr)
        Pre_GameStartEvent->Subscribe(this, &CharacterEnergyHandler::CheckEnergyTimer);
}

void CharacterEnergyHandler::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (Pre_GameStartEvent != nullptr)
        Pre_GameStartEvent->Unsubscribe(this, &CharacterEnergyHandler::CheckEnergyTimer);
}

void CharacterEnergyHandler::Start() { InitialCheckEnergyTimer(); }

void CharacterEnergyHandler::OnApplicationFocus(bool focused) {
    if (focused) InitialCheckEnergyTimer();
}

void CharacterEnergyHandler::OnApplicationPause(bool paused) {
    if (paused) SaveEnergyTimer();
}

void CharacterEnergyHandler::OnDisable() { SaveEnergyTimer(); }

void CharacterEnergyHandler::Update() {
    if (!timer || !CanAct()) return;
    timeLeft -= static_cast<double>(Time::deltaTime());
    energyReward();
    if (InMainMenu()) {
        RaiseIfHeard(
            EnergyTimer_UI_Event,
            timeLeft <= 0.0 ? std::string() : TimeManager::TimeInProperFormat(static_cast<float>(timeLeft)));
    }
}

void CharacterEnergyHandler::InitialCheckEnergyTimer() {
    if (!CanAct()) return;
    const int32_t id = Id();
    // Without a stored clock no refill is pending and there is nothing to count.
    if (!gameKeys->HasKeyCharacterEnergyTimer(id)) return;
    const double passed = TimeManager::reduceTime(gameKeys->GetCharacterEnergyTimer(id));
    timeLeft = static_cast<double>(gameKeys->GetCharacterEnergyTimeLeft(id)) - passed;
    energyReward();
    timer = true;
}

void CharacterEnergyHandler::energyReward() {
    if (timeLeft > 0.0) return;
    PlayerCredentialsClass& p = playerCredentials->playerCredentials;
    const int32_t before = p.Energy;
    p.Energy = p.Energy >= p.totalEnergy - 1 ? p.totalEnergy : p.Energy + 1;
    // The record goes first: were the program to end between the two writes, the stored timer would
    // give the unit once more rather than lose it.
    if (p.Energy != before) SaveCharacter();
    const int32_t id = Id();
    gameKeys->DeleteCharacterEnergyTimer(id);
    if (p.Energy < p.totalEnergy) {
        ReSetCharacterEnergyTimer();
        timer = true;
    } else {
        timer = false;
    }
    if (InMainMenu()) RaiseIfHeard(updatePlayerCredentials_UI_Event, playerCredentials);
}

void CharacterEnergyHandler::ReSetCharacterEnergyTimer() {
    const int32_t id = Id();
    if (gameKeys->HasKeyCharacterEnergyTimer(id)) return;
    timeLeft = kRefillSeconds;
    gameKeys->SetCharacterEnergyTimer(id, TimeManager::ConvertingCurrentTimeInString());
    gameKeys->SetCharacterEnergyTimeLeft(id, static_cast<float>(kRefillSeconds));
    timer = true;
}

void CharacterEnergyHandler::CheckEnergyTimer() {
    if (!CanAct()) return;
    if (GetCurrentPlayerCredentialsEvent == nullptr || !GetCurrentPlayerCredentialsEvent->HasSubscribers())
        return;
    const PlayerCredentialsAsset* selected = GetCurrentPlayerCredentialsEvent->Ask();
    if (selected == nullptr || selected->characterIdentity == nullptr ||
        selected->characterIdentity->Id != Id())
        return;
    // Even at full energy: the timer of a run starts with the run.
    ReSetCharacterEnergyTimer();
    if (gameKeys->GetTutorial() == 0) return;  // the tutorial's run is free
    PlayerCredentialsClass& p = playerCredentials->playerCredentials;
    const int32_t before = p.Energy;
    p.Energy = p.Energy <= 1 ? 0 : p.Energy - 1;
    if (p.Energy != before) SaveCharacter();
}

void CharacterEnergyHandler::SaveEnergyTimer() {
    if (gameKeys == nullptr || playerCredentials == nullptr ||
        playerCredentials->characterIdentity == nullptr)
        return;
    // A handler whose timer is not counting has nothing newer than the store: before its first frame
    // timeLeft has not been read back yet, and writing it would throw the stored time away.
    if (!timer) return;
    const int32_t id = Id();
    if (!gameKeys->HasKeyCharacterEnergyTimer(id)) return;
    gameKeys->SetCharacterEnergyTimer(id, TimeManager::ConvertingCurrentTimeInString());
    gameKeys->SetCharacterEnergyTimeLeft(id, static_cast<float>(timeLeft));
}

bool CharacterEnergyHandler::CanAct() const {
    if (gameKeys == nullptr || playerCredentials == nullptr ||
        playerCredentials->characterIdentity == nullptr)
        return false;
    return gameKeys->GetPlayerUnlock(Id());
}

int32_t CharacterEnergyHandler::Id() const { return playerCredentials->characterIdentity->Id; }

bool CharacterEnergyHandler::InMainMenu() const {
    return gameState != nullptr && gameState->IsMainMenuState();
}

void CharacterEnergyHandler::SaveCharacter() {
    RaiseIfHeard(SaveCharacterCredentialsEvent, playerCredentials);
}

}  // namespace hh
