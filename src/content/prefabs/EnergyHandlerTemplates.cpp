/*
 * Registers a template for each character that has an identity, whose root gets an energy handler
 * linked to that character, and hangs it on the character's asset. Nothing is built here: the
 * channels and stores are looked up each time the template is built.
 */
#include "content/prefabs/EnergyHandlerTemplates.h"

#include <fmt/format.h>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/CharacterEnergyHandler.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace hh {

void CreateEnergyHandlerTemplates(Assets& assets) {
    for (PlayerCredentialsAsset* character : assets.single<PlayersContainerAsset>().players) {
        // The Id names the registry entry, so a character without an identity gets no template and
        // its pointer stays as it was.
        if (character == nullptr || character->characterIdentity == nullptr) continue;
        const int id = character->characterIdentity->Id;
        Prefab& handler = assets.get<Prefab>(fmt::format("Character{}.characterEnergyHandlerTemplate", id));
        // The closure copies the character pointer, since the loop variable is gone by the time it
        // runs, but holds the registry by reference; both the registry and the character must
        // outlive the template.
        handler =
            Prefab{fmt::format("CharacterEnergyHandler{}", id), [&assets, character](GameObject& root) {
                       GameChannels& channels = GameChannels::Of(assets);
                       root.AddComponent<CharacterEnergyHandler>(CharacterEnergyHandler::Links{
                           .playerCredentials = *character,
                           .EnergyTimer_UI_Event = channels.EnergyTimer_UI_Event,
                           .Pre_GameStartEvent = channels.Pre_GameStartEvent,
                           .updatePlayerCredentials_UI_Event = channels.updatePlayerCredentials_UI_Event,
                           .GetCurrentPlayerCredentialsEvent = channels.GetCurrentPlayerCredentialsEvent,
                           .gameKeys = assets.single<GameKeysAsset>(),
                           .gameState = assets.single<GameStatesAsset>(),
                           .SaveCharacterCredentialsEvent = channels.SaveCharacterCredentialsEvent,
                       });
                   }};
        character->characterEnergyHandlerTemplate = &handler;
    }
}

}  // namespace hh
