#include "flow/CharacterEnergyHandler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/TimeManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/time/Time.h"

namespace hh {

void CharacterEnergyHandler::OnEnable() {
    // Once for the component's life: activating it again must not spend twice per run.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.Pre_GameStartEvent, this, &CharacterEnergyHandler::CheckEnergyTimer);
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
    if (!CanAct()) return;
    // A unit credited during a run reaches the menu's panel on the first menu frame after it.
    if (uiStale_ && InMainMenu()) {
        uiStale_ = false;
        links.updatePlayerCredentials_UI_Event.Raise(&links.playerCredentials);
    }
    if (!timer) return;
    timeLeft -= static_cast<double>(Time::deltaTime());
    energyReward();
    if (InMainMenu()) {
        links.EnergyTimer_UI_Event.Raise(
            timeLeft <= 0.0 ? std::string() : TimeManager::TimeInProperFormat(static_cast<float>(timeLeft)));
    }
}

void CharacterEnergyHandler::InitialCheckEnergyTimer() {
    if (!CanAct()) return;
    TimeManager::MoveEnergyClocksToUtc(links.gameKeys);
    const int32_t id = Id();
    PlayerCredentialsClass& p = links.playerCredentials.playerCredentials;
    const int32_t before = p.Energy;
    // A record is never above its capacity, whatever was stored.
    if (p.Energy > p.totalEnergy) p.Energy = p.totalEnergy;
    if (!links.gameKeys.HasKeyCharacterEnergyTimer(id)) {
        // Short of energy with no refill under way (a store edited by hand, or left so by an older
        // version): the refill starts now rather than never.
        links.gameKeys.Batch([&] {
            if (p.Energy != before) SaveCharacter();
            if (p.Energy < p.totalEnergy) ReSetCharacterEnergyTimer();
        });
        return;
    }
    // The game only ever stores a time left within one period; anything else was not written by it.
    const float stored = links.gameKeys.GetCharacterEnergyTimeLeft(id);
    const double storedLeft =
        std::isnan(stored) ? kRefillSeconds : std::clamp(static_cast<double>(stored), 0.0, kRefillSeconds);
    const double passed = TimeManager::reduceTime(links.gameKeys.GetCharacterEnergyTimer(id));
    timeLeft = storedLeft - passed;
    // Every period that ended while the game was away brings its unit; the rest carries into the timer.
    bool filled = false;
    if (timeLeft <= 0.0 && p.Energy < p.totalEnergy) {
        const double periods = std::floor(-timeLeft / kRefillSeconds) + 1.0;
        const double room = static_cast<double>(p.totalEnergy - p.Energy);
        const double units = std::min(periods, room);
        p.Energy += static_cast<int32_t>(units);
        timeLeft += units * kRefillSeconds;
        filled = p.Energy >= p.totalEnergy;
    }
    links.gameKeys.Batch([&] {
        if (p.Energy != before) SaveCharacter();
        if (timeLeft <= 0.0 || filled) {
            // Full: no further unit is needed.
            links.gameKeys.DeleteCharacterEnergyTimer(id);
            timer = false;
            timeLeft = 0.0;
            return;
        }
        // Still counting (a run's timer also runs at full energy); the stored pair starts from now.
        links.gameKeys.SetCharacterEnergyTimer(id, TimeManager::ConvertingCurrentTimeInString());
        links.gameKeys.SetCharacterEnergyTimeLeft(id, static_cast<float>(timeLeft));
        timer = true;
    });
    if (InMainMenu() && !timer) links.EnergyTimer_UI_Event.Raise(std::string());
    if (p.Energy != before) {
        if (InMainMenu()) {
            links.updatePlayerCredentials_UI_Event.Raise(&links.playerCredentials);
        } else {
            uiStale_ = true;
        }
    }
}

void CharacterEnergyHandler::energyReward() {
    if (timeLeft > 0.0) return;
    PlayerCredentialsClass& p = links.playerCredentials.playerCredentials;
    const int32_t before = p.Energy;
    p.Energy = p.Energy >= p.totalEnergy - 1 ? p.totalEnergy : p.Energy + 1;
    const int32_t id = Id();
    // The unit, the end of its timer and the start of the next in one commit: a kill between them
    // would give the unit twice or leave the character short with no refill under way.
    links.gameKeys.Batch([&] {
        if (p.Energy != before) SaveCharacter();
        links.gameKeys.DeleteCharacterEnergyTimer(id);
        if (p.Energy < p.totalEnergy) {
            ReSetCharacterEnergyTimer();
            timer = true;
        } else {
            timer = false;
        }
    });
    if (InMainMenu()) {
        links.updatePlayerCredentials_UI_Event.Raise(&links.playerCredentials);
    } else if (p.Energy != before) {
        uiStale_ = true;
    }
}

void CharacterEnergyHandler::ReSetCharacterEnergyTimer() {
    const int32_t id = Id();
    if (links.gameKeys.HasKeyCharacterEnergyTimer(id)) return;
    timeLeft = kRefillSeconds;
    links.gameKeys.Batch([&] {
        links.gameKeys.SetCharacterEnergyTimer(id, TimeManager::ConvertingCurrentTimeInString());
        links.gameKeys.SetCharacterEnergyTimeLeft(id, static_cast<float>(kRefillSeconds));
    });
    timer = true;
}

void CharacterEnergyHandler::CheckEnergyTimer() {
    if (!CanAct()) return;
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return;
    const PlayerCredentialsAsset* selected = links.GetCurrentPlayerCredentialsEvent.Ask();
    if (selected == nullptr || selected->characterIdentity == nullptr ||
        selected->characterIdentity->Id != Id())
        return;
    // The spent unit and the timer it starts in one commit.
    links.gameKeys.Batch([&] {
        // Even at full energy: the timer of a run starts with the run.
        ReSetCharacterEnergyTimer();
        if (links.gameKeys.GetTutorial() == 0) return;  // the tutorial's run is free
        PlayerCredentialsClass& p = links.playerCredentials.playerCredentials;
        const int32_t before = p.Energy;
        p.Energy = p.Energy <= 1 ? 0 : p.Energy - 1;
        if (p.Energy != before) SaveCharacter();
    });
}

void CharacterEnergyHandler::SaveEnergyTimer() {
    if (links.playerCredentials.characterIdentity == nullptr) return;
    // A handler whose timer is not counting has nothing newer than the store: before its first frame
    // timeLeft has not been read back yet, and writing it would throw the stored time away.
    if (!timer) return;
    const int32_t id = Id();
    if (!links.gameKeys.HasKeyCharacterEnergyTimer(id)) return;
    links.gameKeys.Batch([&] {
        links.gameKeys.SetCharacterEnergyTimer(id, TimeManager::ConvertingCurrentTimeInString());
        links.gameKeys.SetCharacterEnergyTimeLeft(id, static_cast<float>(timeLeft));
    });
}

bool CharacterEnergyHandler::CanAct() const {
    if (links.playerCredentials.characterIdentity == nullptr) return false;
    return links.gameKeys.GetPlayerUnlock(Id());
}

int32_t CharacterEnergyHandler::Id() const { return links.playerCredentials.characterIdentity->Id; }

bool CharacterEnergyHandler::InMainMenu() const { return links.gameState.IsMainMenuState(); }

void CharacterEnergyHandler::SaveCharacter() {
    links.SaveCharacterCredentialsEvent.Raise(&links.playerCredentials);
}

}  // namespace hh
