#pragma once
// One kind of hurdle: its identity and what breaking it costs the runner.

namespace hh {

class PlayerCredentialsAsset;
class UniqueIdentityAsset;

class HurdleCredentialsAsset {
  public:
    UniqueIdentityAsset* Id = nullptr;
    float staminaDamage = 0.0f;
    float speedDamage = 0.0f;

    // Takes this kind's damage off the run's base speed and the current stamina, neither below 0.
    // Returns the asset it was given.
    PlayerCredentialsAsset* ApplyHurdleDamage(PlayerCredentialsAsset* playerCredentialsAsset) const;
};

}  // namespace hh
