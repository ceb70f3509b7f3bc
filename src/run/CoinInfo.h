#pragma once
// A coin lying on the course. When the runner takes it, Grabed stops the coin's own motion and
// plays the pickup sound.

#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class MeshRenderer;
class SoundDataAsset;

class CoinInfo : public Component {
  public:
    // The pickup sounds, given when it is added.
    struct Links {
        SoundDataAsset& soundData;
    };
    explicit CoinInfo(const Links& links) : links(links) {}

    const Links links;
    Ref<MeshRenderer> mesh_;
    Ref<AudioSource> AS;

    // The carried look: the mesh stops moving and lies flat in the pile; the pickup sound is one of
    // the coin clips drawn at random.
    void Grabed();
    // The same, with the `chimeStep`-th clip of the rising chime (the top one beyond its last step).
    void Grabed(int chimeStep);

  private:
    void StopIdleMotion();
};

}  // namespace hh
