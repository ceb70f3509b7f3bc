#include "content/GamePlayScene.h"

#include "character/PlayersContainerAsset.h"
#include "content/CourseBuilder.h"
#include "core/Assets.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "persistence/CharacterDialogueManager.h"
#include "persistence/GameKeys.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/Scene.h"

namespace hh {

void BuildGamePlayScene(Scene& scene, Assets& assets) {
    // The key store is seeded before the save records are read, so that on a fresh store the records
    // are created from characters already reset to their authored state.
    auto& gameKeys = scene.CreateGameObject("GameKeys").AddComponent<GameKeys>();
    gameKeys.gameKeysAsset = &assets.single<GameKeysAsset>();

    auto& dialogue =
        scene.CreateGameObject("CharacterDialogueManager").AddComponent<CharacterDialogueManager>();
    dialogue.playerContainer = &assets.single<PlayersContainerAsset>();
    dialogue.gameKeys = &assets.single<GameKeysAsset>();
    dialogue.SaveCharacterCredentialsEvent =
        &assets.channel<DelegateWithPlayerCredentialsAsset>("SaveCharacterCredentialsEvent");

    // The course builds its first segments, hidden, as the scene wakes.
    (void)BuildCourse(scene, assets, {});
}

}  // namespace hh
