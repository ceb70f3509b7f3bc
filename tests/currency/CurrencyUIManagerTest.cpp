// The coin counter text: every wallet it is sent is shown in display form.

#include <gtest/gtest.h>

#include <string>

#include "core/Channel.h"
#include "currency/CurrencyUIManager.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// A raise reaches the text within the call, so the display checks need no frames. The event
// outlives the engine, being declared before it.
class CurrencyUIManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject& counter = scene.CreateGameObject("CoinCounter");
        scene.BeginBatch();
        text = &counter.AddComponent<Text>();
        ui = &counter.AddComponent<CurrencyUIManager>(CurrencyUIManager::Links{UpdateCoinsUIEvent});
        ui->CoinText = text;
        scene.EndBatch();
    }

    DelegateWithStringAsset UpdateCoinsUIEvent;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Text* text = nullptr;
    CurrencyUIManager* ui = nullptr;
};

TEST_F(CurrencyUIManagerTest, EveryWalletSentIsShownInDisplayForm) {
    struct Case {
        std::string wallet;
        std::string shown;
    };
    // Digits are cut off, not rounded: 12345 gives 12.3 K, and 96 nines stay at 999.9 instead of
    // reaching 1000. A round thousand keeps its ".0", and an empty wallet gives an empty text.
    const Case cases[] = {{"12345", "12.3 K"}, {"1000", "1.0 K"}, {"999", "999"},
                          {"0", "0"},          {"", ""},          {std::string(96, '9'), "999.9 ZZ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        UpdateCoinsUIEvent.Raise(c.wallet);
        EXPECT_EQ(text->text, c.shown);
    }
}

TEST_F(CurrencyUIManagerTest, WithoutItsTextOrOnceDestroyedItChangesNothing) {
    text->text = "12";
    // Without a text the raise must pass harmlessly and leave the old value.
    ui->CoinText = nullptr;
    UpdateCoinsUIEvent.Raise("5000");
    EXPECT_EQ(text->text, "12");

    ui->CoinText = text;
    ui->gameObject().SetActive(false);
    ui->gameObject().SetActive(true);
    EXPECT_EQ(UpdateCoinsUIEvent.SubscriberCount(), 1u) << "subscribed once for its life";
    // Just the component is destroyed, so the text beside it survives and can still be read. The
    // step lets the destruction take effect before the subscribers are checked.
    scene.Destroy(*ui);
    engine.StepFixed();
    EXPECT_FALSE(UpdateCoinsUIEvent.HasSubscribers());
    UpdateCoinsUIEvent.Raise("5000");
    EXPECT_EQ(text->text, "12");
}

}  // namespace
}  // namespace hh
