#pragma once
// What a purchase shows: the wallet counter counts from the old sum to the new one, a burst of gold
// flies up from the pedestal (or out of the button, in the shop) and, when the press bought the character on
// show, "UNLOCKED" grows in over it, holds and fades. Bound round a purchase button's handler: BeforePress
// before it, AfterPress after it; a press that changed nothing (short wallet, nothing to buy) shows nothing.
// All on real time.

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace hh {

class GameKeysAsset;
class ParticleSystem;
class Text;
class UiBurst;

class PurchaseCelebration : public Component {
  public:
    static constexpr float kCountSeconds = 0.6f;
    static constexpr float kBannerSeconds = 1.5f;
    static constexpr float kBannerGrowSeconds = 0.25f;
    static constexpr float kBannerFadeSeconds = 0.35f;
    static constexpr int kBurstCount = 60;

    // The wallet it watches, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
    };
    explicit PurchaseCelebration(const Links& links) : links(links) {}

    const Links links;
    std::function<bool()> characterOwned;  // the character on show is owned
    Ref<ParticleSystem> burst;
    Ref<UiBurst> uiBurst;  // where the pedestal is out of sight (the shop)
    Ref<GameObject> unlockedBanner;
    Ref<Text> walletText;

    void BeforePress();
    void AfterPress();

    [[nodiscard]] bool counting() const { return countLeft_ > 0.0f; }
    [[nodiscard]] bool bannerShown() const;
    [[nodiscard]] int celebrations() const { return celebrations_; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void ShowWallet(double value);

    std::string walletBefore_;
    bool ownedBefore_ = false;
    bool armed_ = false;
    double countFrom_ = 0.0;
    double countTo_ = 0.0;
    float countLeft_ = 0.0f;
    float bannerLeft_ = 0.0f;
    int celebrations_ = 0;
};

}  // namespace hh
