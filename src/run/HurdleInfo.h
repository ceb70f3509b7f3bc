#pragma once
// A hurdle on the course. The runner entering its trigger volume breaks it, once: unless a boost
// runs, the runner loses this kind's stamina and run speed; the intact model gives way to the broken
// one, whose pieces fly sideways (the first three towards +x, the rest towards -x) and are hidden 2 s
// of game time later.
//
// The hurdle stays intact and armed when it cannot tell whether a boost runs (nobody answers). A hit
// that hurts the runner is announced on HurdleHitEvent with (stamina lost, stamina left), for the
// shake, the gauge's flash, the pulse and the thud.

#include <vector>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"
#include "platform/time/Task.h"

namespace hh {

class AudioSource;
class HurdleCredentialsAsset;
class Rigidbody;
class SoundDataAsset;

class HurdleInfo : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        SoundDataAsset& soundData;
        DelegateReturnBoolAsset& IsSpeedBoastModeEvent;
        DelegateWithTwoFloatsAsset& HurdleHitEvent;  // raised: (stamina lost, stamina left)
    };
    explicit HurdleInfo(const Links& links) : links(links) {}

    const Links links;
    HurdleCredentialsAsset* hurdleCredentialsAsset = nullptr;
    Ref<GameObject> OrignalMeshes;
    Ref<GameObject> BrokenMeshes;
    std::vector<Ref<Rigidbody>> rigs;  // the broken model's pieces
    bool done = false;
    Ref<AudioSource> AS;

    void OnTriggerEnter(Collider& other) override;

  private:
    Task DisableRigs(float time);
    TaskHandle cleanUp_;
};

}  // namespace hh
