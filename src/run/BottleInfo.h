#pragma once
// A bottle: a stamina bottle (Type Id 1) gives 10 stamina and clears exhaustion, any other starts
// the speed boost. On the belt it cannot be drunk by contact; once thrown it becomes a pick-up
// (allowtrigger) that the runner drinks by running into it, once (allow).

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class CharacterMovement;
class SoundDataAsset;
class UniqueIdentityAsset;

class BottleInfo : public Component {
  public:
    // What a bottle cannot work without, given when it is added.
    struct Links {
        UniqueIdentityAsset& Type;  // the stamina bottle's id, or the boost bottle's
        DelegateEventAsset& ActivateSpeedBoastEvent;
        SoundDataAsset& soundData;
    };
    explicit BottleInfo(const Links& links) : links(links) {}

    const Links links;
    bool allowtrigger = false;  // may be drunk by contact
    bool allow = false;         // has been drunk by contact
    Ref<AudioSource> AS;

    // Applies the bottle to the character `movement` runs, then hides the bottle.
    void Drink(CharacterMovement* movement);

    // The drinking sound plays on an emitter of its own, which stays active when the bottle is hidden.
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
