#include "flow/GameManager.h"

#include "core/DelegateEventAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/GameStatesAsset.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/CameraFollow.h"
#include "presentation/Follow.h"
#include "presentation/NewCameraFollow.h"
#include "presentation/SimpleCamFollow.h"
#include "presentation/SmoothFollow.h"

namespace hh {

namespace {
template <class TFollow>
void RemoveAll(GameObject& object) {
    for (TFollow* follow : object.GetComponents<TFollow>()) object.scene().Destroy(*follow);
}
}  // namespace

void GameManager::Awake() {
    // The state asset outlives scenes: a reload after a run starts again from the main menu.
    if (gameState != nullptr) gameState->gamestate = GameState::MainMenu;
}

void GameManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (subscribed_) return;
    subscribed_ = true;
    if (GameOverEvent != nullptr) GameOverEvent->Subscribe(this, &GameManager::CameraShift);
}

void GameManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameOverEvent != nullptr) GameOverEvent->Unsubscribe(this, &GameManager::CameraShift);
}

void GameManager::CallCharcterTurnBackEvent() {
    if (CharcterTurnBackEvent != nullptr && CharcterTurnBackEvent->HasSubscribers())
        CharcterTurnBackEvent->Raise();
    if (StopTurnBackTutorialEvent != nullptr && StopTurnBackTutorialEvent->HasSubscribers())
        StopTurnBackTutorialEvent->Raise();
}

void GameManager::CameraShift(float /*time*/) {
    Camera* camera = cam.get();
    if (camera == nullptr) return;
    // Whichever follow component the scene gave the run camera, none may pull it back to the runner
    // once the flight begins. A component marked for destruction no longer runs this frame.
    GameObject& object = camera->gameObject();
    RemoveAll<SimpleCamFollow>(object);
    RemoveAll<CameraFollow>(object);
    RemoveAll<SmoothFollow>(object);
    RemoveAll<NewCameraFollow>(object);
    RemoveAll<Follow>(object);

    // Tweens of the camera drive its transform; a custom one may be tied to the camera itself.
    Transform& t = camera->transform();
    (void)Tween::Pause(t);
    (void)Tween::Pause(*camera);
    Tween::Move(t, kOverviewPosition, kOverviewFlight).SetEase(Ease::InOutQuad).SetDelay(kOverviewDelay);
}

}  // namespace hh
