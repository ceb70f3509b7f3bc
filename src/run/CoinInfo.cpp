#include "run/CoinInfo.h"

#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

namespace hh {

void CoinInfo::Grabed() {
    if (MeshRenderer* mesh = mesh_.get()) {
        // The coin's idle motion is a tween on the mesh's transform (and any on the renderer itself).
        Tween::Pause(mesh->transform());
        Tween::Pause(*mesh);
        mesh->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (soundData != nullptr) soundData->PlayCoinCollectSound(AS.get());
}

}  // namespace hh
