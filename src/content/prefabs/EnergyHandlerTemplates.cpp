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
        if (character == nullptr || character->characterIdentity == nullptr) continue;
        const int id = character->characterIdentity->Id;
        Prefab& handler = assets.get<Prefab>(fmt::format("Character{}.characterEnergyHandlerTemplate", id));
        handler = Prefab{fmt::format("CharacterEnergyHandler{}", id), [&assets, character](GameObject& root) {
                             auto& h = root.AddComponent<CharacterEnergyHandler>();
                             h.playerCredentials = character;
                             h.EnergyTimer_UI_Event = &GameChannels::Of(assets).EnergyTimer_UI_Event;
                             h.Pre_GameStartEvent = &GameChannels::Of(assets).Pre_GameStartEvent;
                             h.updatePlayerCredentials_UI_Event =
                                 &GameChannels::Of(assets).updatePlayerCredentials_UI_Event;
                             h.GetCurrentPlayerCredentialsEvent =
                                 &GameChannels::Of(assets).GetCurrentPlayerCredentialsEvent;
                             h.SaveCharacterCredentialsEvent =
                                 &GameChannels::Of(assets).SaveCharacterCredentialsEvent;
                             h.gameKeys = &assets.single<GameKeysAsset>();
                             h.gameState = &assets.single<GameStatesAsset>();
                         }};
        character->characterEnergyHandlerTemplate = &handler;
    }
}

}  // namespace hh
