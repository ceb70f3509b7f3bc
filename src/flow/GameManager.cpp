#include "flow/GameManager.h"

#include <cmath>

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "presentation/CameraFollow.h"
#include "presentation/Follow.h"
#include "presentation/NewCameraFollow.h"
#include "presentation/SimpleCamFollow.h"
#include "presentation/SmoothFollow.h"

namespace hh {

namespace {
// Whom the camera follows, read from whichever follow component it has.
Transform* FollowTarget(const GameObject& object) {
    if (const auto* f = object.GetComponent<SmoothFollow>()) {
        if (GameObject* target = f->targetPosition.get()) return &target->transform();
    }
    if (const auto* f = object.GetComponent<SimpleCamFollow>()) {
        if (Transform* target = f->target.get()) return target;
    }
    if (const auto* f = object.GetComponent<CameraFollow>()) {
        if (Transform* target = f->Target.get()) return target;
    }
    return nullptr;
}

template <class TFollow>
void RemoveAll(GameObject& object) {
    for (TFollow* follow : object.GetComponents<TFollow>()) object.scene().Destroy(*follow);
}
}  // namespace

void GameManager::Awake() {
    // The state asset outlives scenes: a reload after a run starts again from the main menu.
    links.gameState.gamestate = GameState::MainMenu;
    links.gameState.returning = false;
}

void GameManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameOverEvent, this, &GameManager::CameraShift);
}

void GameManager::CallCharcterTurnBackEvent() {
    if (links.CharcterTurnBackEvent.HasSubscribers()) links.CharcterTurnBackEvent.Raise();
    if (links.StopTurnBackTutorialEvent.HasSubscribers()) links.StopTurnBackTutorialEvent.Raise();
    links.gameState.returning = true;
}

void GameManager::CameraShift(float /*time*/) {
    Camera* camera = cam.get();
    if (camera == nullptr) return;
    // Whichever follow component the scene gave the run camera, none may pull it back to the runner
    // once the flight begins. A component marked for destruction no longer runs this frame.
    GameObject& object = camera->gameObject();
    Transform* fallen = overviewOffset ? FollowTarget(object) : nullptr;
    RemoveAll<SimpleCamFollow>(object);
    RemoveAll<CameraFollow>(object);
    RemoveAll<SmoothFollow>(object);
    RemoveAll<NewCameraFollow>(object);
    RemoveAll<Follow>(object);

    // Tweens of the camera drive its transform; a custom one may be tied to the camera itself.
    Transform& t = camera->transform();
    (void)Tween::Pause(t);
    (void)Tween::Pause(*camera);
    fallen_ = fallen;
    const glm::vec3 overview = fallen != nullptr ? fallen->position() + *overviewOffset : kOverviewPosition;
    Tween::Move(t, overview, kOverviewFlight).SetEase(Ease::InOutQuad).SetDelay(kOverviewDelay);
}

void GameManager::LateUpdate() {
    const Transform* fallen = fallen_.get();
    Camera* camera = cam.get();
    if (fallen == nullptr || camera == nullptr) return;
    Transform& t = camera->transform();
    const glm::vec3 toRunner = fallen->position() - t.position();
    if (glm::length(toRunner) < 1e-4f) return;
    const glm::quat facing = LookRotation(toRunner);
    const float k = 1.0f - std::exp(-overviewTurnRate * Time::deltaTime());
    t.SetRotation(glm::slerp(t.rotation(), facing, k));
}

}  // namespace hh
