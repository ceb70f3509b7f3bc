#include "run/CoinInfo.h"

#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/TweenAnimationSystem.h"

namespace hh {

void CoinInfo::Grabed() {
    StopIdleMotion();
    links.soundData.PlayCoinCollectSound(AS.get());
}

void CoinInfo::Grabed(int chimeStep) {
    StopIdleMotion();
    links.soundData.PlayCoinCollectSound(AS.get(), chimeStep);
}

void CoinInfo::StopIdleMotion() {
    if (MeshRenderer* mesh = mesh_.get()) {
        // The coin's idle motion goes with its effect component; pausing catches the tweens at once
        // (the component itself goes at the end of the frame) and any others on the mesh.
        GameObject& meshObject = mesh->gameObject();
        if (auto* effect = meshObject.GetComponent<TweenAnimationSystem>())
            meshObject.scene().Destroy(*effect);
        Tween::Pause(mesh->transform());
        Tween::Pause(*mesh);
        mesh->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

}  // namespace hh
