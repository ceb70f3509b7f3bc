/*
 * Compares the wallet text and the ownership from before and after a button's handler to decide
 * what to play. BeforePress takes the snapshot and arms, AfterPress disarms and sets the
 * countdowns, and LateUpdate runs the count and the banner from them. An AfterPress without its
 * BeforePress does nothing.
 */
#include "presentation/PurchaseCelebration.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphic.h"
#include "presentation/UiBurst.h"

namespace hh {

namespace {
double WalletValue(const std::string& wallet) {
    return wallet.empty() ? 0.0 : std::strtod(wallet.c_str(), nullptr);
}
}  // namespace

void PurchaseCelebration::Awake() {
    if (GameObject* banner = unlockedBanner.get()) banner->SetActive(false);
}

void PurchaseCelebration::BeforePress() {
    walletBefore_ = links.gameKeys.GetCoins();
    ownedBefore_ = characterOwned ? characterOwned() : false;
    armed_ = true;
}

void PurchaseCelebration::AfterPress() {
    if (!armed_) return;
    armed_ = false;
    const std::string after = links.gameKeys.GetCoins();
    if (after == walletBefore_) return;  // nothing was bought or sold
    ++celebrations_;
    countFrom_ = WalletValue(walletBefore_);
    countTo_ = WalletValue(after);
    countLeft_ = kCountSeconds;
    // The old sum is shown at once, so the new one is not seen before the count starts.
    ShowWallet(countFrom_);
    // Only a purchase flies gold; a sale only counts up.
    if (countTo_ < countFrom_) {
        if (ParticleSystem* b = burst.get()) b->Emit(kBurstCount, 2.6f);
        if (UiBurst* b = uiBurst.get()) b->Burst();
    }
    // Ownership must turn from false to true across the press; without characterOwned the banner
    // stays down.
    if (!ownedBefore_ && characterOwned && characterOwned()) {
        if (GameObject* banner = unlockedBanner.get()) {
            banner->SetActive(true);
            // Starts at zero scale, so the banner is not seen full size before LateUpdate grows
            // it.
            banner->transform().SetLocalScale(glm::vec3(0.0f));
            bannerLeft_ = kBannerSeconds;
        }
    }
}

bool PurchaseCelebration::bannerShown() const {
    const GameObject* banner = unlockedBanner.get();
    return banner != nullptr && banner->activeSelf();
}

void PurchaseCelebration::ShowWallet(double value) {
    if (Text* t = walletText.get())
        t->text =
            CurrencyData::ConvertedCurrency(std::to_string(static_cast<long long>(std::llround(value))));
}

void PurchaseCelebration::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Written after the counter's own refresh of the frame, so that the count is what shows.
    if (countLeft_ > 0.0f) {
        countLeft_ = std::max(0.0f, countLeft_ - dt);
        // With 0.15 s left, t is 0.75 and OutQuad gives 0.9375: a count from 1000 to 200 shows
        // 250. At 0 s left it lands on countTo_.
        const float t = 1.0f - countLeft_ / kCountSeconds;
        ShowWallet(countFrom_ + (countTo_ - countFrom_) * static_cast<double>(Evaluate(Ease::OutQuad, t)));
    }
    GameObject* banner = unlockedBanner.get();
    if (bannerLeft_ <= 0.0f || banner == nullptr) return;
    bannerLeft_ = std::max(0.0f, bannerLeft_ - dt);
    const float shown = kBannerSeconds - bannerLeft_;
    const float grow = std::min(1.0f, shown / kBannerGrowSeconds);
    banner->transform().SetLocalScale(glm::vec3(Evaluate(Ease::OutBack, grow)));
    // Stays at 1 until the last 0.35 s, then falls linearly: 0.07 s left gives 0.2.
    const float alpha = std::min(1.0f, bannerLeft_ / kBannerFadeSeconds);
    for (Graphic* g : banner->GetComponentsInChildren<Graphic>()) g->color.w = alpha;
    if (bannerLeft_ <= 0.0f) banner->SetActive(false);
}

}  // namespace hh
