#pragma once
// The answer to a purchase press the wallet cannot cover: the button shakes side to side, a refusal cue
// plays and a toast says how many coins are missing. Bound to the button before its purchase, so that
// it judges the wallet and the price as they stand before the press is handled; an affordable press,
// or one that would buy nothing (`price` empty: owned, capped), passes silently.

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class GameKeysAsset;
class SoundDataAsset;
class Transform;

class UnaffordablePress : public Component {
  public:
    static constexpr float kShakeSeconds = 0.32f;   // real time
    static constexpr float kShakeDistance = 18.0f;  // canvas units
    static constexpr float kShakesPerSecond = 14.0f;

    // The wallet it judges and the cue it plays, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
        SoundDataAsset& soundData;
    };
    explicit UnaffordablePress(const Links& links) : links(links) {}

    const Links links;
    Ref<AudioSource> AS;
    std::function<std::string()> price;  // what the press would pay now; empty when it buys nothing
    Ref<Transform> shaken;               // the button's own rectangle

    // Bound to the button: refuses (shake, cue, toast) when the wallet is short.
    void Press();
    // The coins missing to pay `priceText` out of `wallet`, as a whole number text; empty when the wallet
    // covers it or there is no price.
    [[nodiscard]] static std::string Missing(const std::string& wallet, const std::string& priceText);
    // "12 MORE COINS NEEDED", "1 MORE COIN NEEDED".
    [[nodiscard]] static std::string Message(const std::string& missing);
    [[nodiscard]] int refusals() const { return refusals_; }
    [[nodiscard]] bool shaking() const { return shakeLeft_ > 0.0f; }

    void Update() override;
    void OnDisable() override;

  private:
    void Settle();

    int refusals_ = 0;
    float shakeLeft_ = 0.0f;
};

}  // namespace hh
