/*
 * Compares wallet and price as number texts and does nothing unless coins are missing. A refusal
 * starts a countdown that Update runs down, moving the button along x until Settle puts it back.
 * Settle also runs on disabling, so a shake cut short does not leave the button off centre.
 */
#include "presentation/UnaffordablePress.h"

#include <cmath>

#include "core/AndroidToast.h"
#include "core/SoundDataAsset.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hh {

std::string UnaffordablePress::Missing(const std::string& wallet, const std::string& priceText) {
    if (priceText.empty() || CurrencyData::GreateNumberCheck(wallet, priceText)) return {};
    // An empty wallet counts as 0 in the subtraction.
    return CurrencyData::SubtractCurrency(priceText, wallet.empty() ? "0" : wallet);
}

std::string UnaffordablePress::Message(const std::string& missing) {
    return missing + (missing == "1" ? " MORE COIN NEEDED" : " MORE COINS NEEDED");
}

void UnaffordablePress::Press() {
    if (!price) return;
    const std::string missing = Missing(links.gameKeys.GetCoins(), price());
    if (missing.empty()) return;
    ++refusals_;
    links.soundData.PlayRefuseSound(AS.get());
    AndroidToast::_ShowAndroidToastMessage(Message(missing));
    shakeLeft_ = kShakeSeconds;
}

void UnaffordablePress::Update() {
    if (shakeLeft_ <= 0.0f) return;
    Transform* t = shaken.get();
    // Unscaled time keeps the shake going while the game's time is stopped.
    shakeLeft_ -= Time::unscaledDeltaTime();
    if (t == nullptr || shakeLeft_ <= 0.0f) {
        Settle();
        return;
    }
    // A side-to-side shake that dies away towards the end.
    const float elapsed = kShakeSeconds - shakeLeft_;
    const float fade = shakeLeft_ / kShakeSeconds;
    // With 0.24 s left, `fade` is 0.75 and `elapsed` 0.08 s, so x is about 9.2 units.
    const float x = kShakeDistance * fade * std::sin(elapsed * kShakesPerSecond * 6.2831853f);
    glm::vec3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void UnaffordablePress::OnDisable() { Settle(); }

// Rest is local x 0, not a remembered position, so the shaken transform must be laid out there.
void UnaffordablePress::Settle() {
    shakeLeft_ = 0.0f;
    if (Transform* t = shaken.get()) {
        glm::vec3 p = t->localPosition();
        p.x = 0.0f;
        t->SetLocalPosition(p);
    }
}

}  // namespace hh
