/*
 * Three channel handlers fill the pop-ups' texts. The run start stores the coin text in
 * walletAtStart, and completion subtracts it from the wallet of that moment. Failure reads neither
 * and counts the runner's pile instead.
 */
#include "flow/RunOutcomeFigures.h"

#include "core/Channel.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {

namespace {
// Empty coin text becomes "0", so the subtraction has a number on both sides.
std::string OrZero(std::string coins) { return coins.empty() ? "0" : coins; }
}  // namespace

void RunOutcomeFigures::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.GameStartEvent, this, &RunOutcomeFigures::NoteRunStart);
    subscriptions_.Add(&links.LevelCompletePopUpAppearedEvent, this, &RunOutcomeFigures::ShowCompletion);
    subscriptions_.Add(&links.GameOverPopUpAppearedEvent, this, &RunOutcomeFigures::ShowFailure);
}

void RunOutcomeFigures::NoteRunStart() { walletAtStart = OrZero(links.gameKeys.GetCoins()); }

void RunOutcomeFigures::ShowCompletion() {
    const std::string wallet = OrZero(links.gameKeys.GetCoins());
    // If no run start was noted, walletAtStart is still empty and the whole wallet counts as
    // banked. From 100 at the start to 112 now, the text is "+12".
    const std::string banked = CurrencyData::SubtractCurrency(wallet, OrZero(walletAtStart));
    if (Text* t = bankedText.get()) t->text = "+" + CurrencyData::ConvertedCurrency(banked);
    if (Text* t = walletText.get()) t->text = "WALLET " + CurrencyData::ConvertedCurrency(wallet);
}

void RunOutcomeFigures::ShowFailure() {
    const int lost = CarriedCoins();
    if (Text* t = lostText.get()) t->text = std::to_string(lost) + (lost == 1 ? " COIN LOST" : " COINS LOST");
}

int RunOutcomeFigures::CarriedCoins() const {
    const GameObject* runner = links.getMeCurrentSelectedPlayerEvent.Ask();
    // Without a runner or a pile the count is 0, shown as "0 COINS LOST".
    if (runner == nullptr) return 0;
    const auto* pile = runner->GetComponent<CharacterCollectableHandler>();
    return pile != nullptr ? static_cast<int>(pile->GetCollectablesLength()) : 0;
}

}  // namespace hh
