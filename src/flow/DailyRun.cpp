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
    subscriptions_.Add(GameStartEvent, this, &DailyRun::GameStarted);
    subscriptions_.Add(LevelCompleteEvent, this, &DailyRun::LevelCompleted);
    subscriptions_.Add(GameOverEvent, this, &DailyRun::GameOver);
}

void DailyRun::Start() {
    ShowBest();
    if (dailyCourse == nullptr) return;
    dailyCourse->underWay = false;
    if (!dailyCourse->armed) return;
    // The course was built for the day when the scene loaded; the mark is spent.
    dailyCourse->armed = false;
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
    if (dailyCourse == nullptr || dailyCourse->today.empty() || starter == nullptr) return;
    const PlayerCredentialsAsset* shown = starter->currentPlayerCredentials;
    if (shown == nullptr || shown->playerCredentials.Energy <= 0 || dailyCourse->always) {
        // No energy: the starter says so. With every run on the day's course, DAILY is Play.
        starter->CallGameStartEvent(DailyButton.get());
        return;
    }
    if (Button* daily = DailyButton.get()) daily->interactable = false;
    dailyCourse->armed = true;
    (void)Engine::Get().scenes.LoadSceneAsync("GamePlay");
}

void DailyRun::GameStarted() {
    if (dailyCourse != nullptr) dailyCourse->underWay = startsDaily_ || dailyCourse->always;
}

void DailyRun::LevelCompleted(float /*time*/) {
    if (dailyCourse == nullptr || !dailyCourse->underWay || gameKeys == nullptr ||
        gameKeys->store() == nullptr)
        return;
    dailyCourse->underWay = false;
    int32_t haul = 0;
    if (getMeCurrentSelectedPlayerEvent != nullptr) {
        if (GameObject* runner = getMeCurrentSelectedPlayerEvent->Ask()) {
            if (const auto* pile = runner->GetComponent<CharacterCollectableHandler>())
                haul = pile->GetCollectablesLength();
        }
    }
    DailyCourseAsset::RecordHaul(*gameKeys->store(), dailyCourse->today, haul);
    ShowBest();
}

void DailyRun::GameOver(float /*time*/) {
    if (dailyCourse != nullptr) dailyCourse->underWay = false;
}

void DailyRun::ShowBest() {
    Text* text = BestText.get();
    if (text == nullptr || dailyCourse == nullptr || gameKeys == nullptr || gameKeys->store() == nullptr)
        return;
    const auto table = DailyCourseAsset::Table(*gameKeys->store(), dailyCourse->today);
    const auto best = table.find(dailyCourse->today);
    text->text = best == table.end() ? std::string("NEW TODAY") : fmt::format("BEST {}", best->second);
}

}  // namespace hh
