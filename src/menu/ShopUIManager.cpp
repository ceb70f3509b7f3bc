/*
 * Shows one accessory page at a time by swapping the tab buttons' sprites and switching their
 * pages on or off, while the window itself is shown and hidden through PanelMotion.
 */
#include "menu/ShopUIManager.h"

#include "platform/ui/Graphic.h"
#include "presentation/PanelMotion.h"

namespace hh {

void ShopUIManager::AdjustSprite(Image* btn, const Sprite* s) {
    if (btn == nullptr) return;
    btn->sprite = s;
    btn->SetNativeSize();
}

void ShopUIManager::OpenShop() {
    if (GameObject* window = ShopDialogue.get()) PanelMotion::Show(*window, true);
}

void ShopUIManager::CloseShop() {
    GameObject* window = ShopDialogue.get();
    if (window != nullptr) PanelMotion::Show(*window, false);
    // A window on its way out keeps its page on show; its motion closes the tabs once it is gone.
    if (window == nullptr || !window->activeSelf()) UnSelectAllShops();
}

void ShopUIManager::OpenKindShop(AccessoryKind kind) {
    // Closing all the tabs first means no record of the open one is needed; choosing the tab that
    // is already open just switches its page off and on again.
    UnSelectAllShops();
    Select(Tab(kind));
}

void ShopUIManager::UnSelectAllShops() {
    for (const shopButtonsCredentials& record : ShopButtonCredentials) UnSelect(record);
}

void ShopUIManager::UnSelect(const shopButtonsCredentials& record) {
    AdjustSprite(record.btnImage.get(), record.btnUnselectedSprite);
    if (GameObject* page = record.Dialogue.get()) page->SetActive(false);
}

void ShopUIManager::Select(const shopButtonsCredentials& record) {
    AdjustSprite(record.btnImage.get(), record.btnSelectedSprite);
    if (GameObject* page = record.Dialogue.get()) page->SetActive(true);
}

}  // namespace hh
