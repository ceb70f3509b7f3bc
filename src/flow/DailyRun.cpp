/*
 * Carries a daily run across a scene reload with flags in the shared course asset. Press sets
 * armed and reloads the gameplay scene; the new scene's Start clears it, remembers it in
 * startsDaily_ and calls the run starter. The game-start event then sets underWay, which decides
 * whether a completed run is recorded.
 */
#include "flow/DailyRun.h"

#include <fmt/format.h>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "flow/PlayerSelectionManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "run/CharacterCollectableHandler.h"
#include "track/DailyCourseAsset.h"

namespace hh {

void DailyRun::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameStartEvent, this, &DailyRun::GameStarted);
    subscriptions_.Add(&links.LevelCompleteEvent, this, &DailyRun::LevelCompleted);
    subscriptions_.Add(&links.GameOverEvent, this, &DailyRun::GameOver);
}

void DailyRun::Start() {
    ShowBest();
    // The flag sits in the asset and outlives a scene, so one left set by an abandoned run is
    // dropped here.
    links.dailyCourse.underWay = false;
    if (!links.dailyCourse.armed) return;
    // The course was built for the day when the scene loaded; the mark is spent.
    links.dailyCourse.armed = false;
    // Must be set before the starter is called: GameStarted reads it to mark the run.
    startsDaily_ = true;
    if (PlayerSelectionManager* starter = playerSelectionManager.get())
        starter->CallGameStartEvent(DailyButton.get());
}

void DailyRun::Update() {
    Button* daily = DailyButton.get();
    const Button* play = PlayButton.get();
    if (daily == nullptr || play == nullptr) return;
    const bool show = play->gameObject().activeSelf();
    if (daily->gameObject().activeSelf() != show) daily->gameObject().SetActive(show);
}

void DailyRun::Press() {
    PlayerSelectionManager* starter = playerSelectionManager.get();
    if (links.dailyCourse.today.empty() || starter == nullptr) return;
    const PlayerCredentialsAsset* shown = starter->currentPlayerCredentials;
    if (shown == nullptr || shown->playerCredentials.Energy <= 0 || links.dailyCourse.always) {
        // No energy: the starter says so. With every run on the day's course, DAILY is Play.
        starter->CallGameStartEvent(DailyButton.get());
        return;
    }
    // The load is asynchronous, so the button is locked against a second press in the meantime.
    if (Button* daily = DailyButton.get()) daily->interactable = false;
    links.dailyCourse.armed = true;
    (void)Engine::Get().scenes.LoadSceneAsync("GamePlay");
}

void DailyRun::GameStarted() { links.dailyCourse.underWay = startsDaily_ || links.dailyCourse.always; }

void DailyRun::LevelCompleted(float /*time*/) {
    if (!links.dailyCourse.underWay || links.gameKeys.store() == nullptr) return;
    // Cleared before recording, so a repeated completion event does not record the haul again.
    links.dailyCourse.underWay = false;
    // Stays 0 when no runner or pile is found, and 0 is still handed to RecordHaul.
    int32_t haul = 0;
    if (GameObject* runner = links.getMeCurrentSelectedPlayerEvent.Ask()) {
        if (const auto* pile = runner->GetComponent<CharacterCollectableHandler>())
            haul = pile->GetCollectablesLength();
    }
    DailyCourseAsset::RecordHaul(*links.gameKeys.store(), links.dailyCourse.today, haul);
    ShowBest();
}

void DailyRun::GameOver(float /*time*/) { links.dailyCourse.underWay = false; }

void DailyRun::ShowBest() {
    Text* text = BestText.get();
    if (text == nullptr || links.gameKeys.store() == nullptr) return;
    const auto table = DailyCourseAsset::Table(*links.gameKeys.store(), links.dailyCourse.today);
    const auto best = table.find(links.dailyCourse.today);
    // A day without an entry reads NEW TODAY; an entry of 42 reads BEST 42.
    text->text = best == table.end() ? std::string("NEW TODAY") : fmt::format("BEST {}", best->second);
}

}  // namespace hh
