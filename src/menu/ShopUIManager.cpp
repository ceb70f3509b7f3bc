/*
 * Switches the shop window and its tabs. Each tab opener first runs UnSelectAllShops and then
 * Select on its own record, which swaps the button's sprite and shows the page together, so look
 * and page stay in step. No current tab is stored; the active page is the only record of it.
 */
#include "menu/ShopUIManager.h"

#include "platform/ui/Graphic.h"

namespace hh {

void ShopUIManager::AdjustSprite(Image* btn, const Sprite* s) {
    if (btn == nullptr) return;
    btn->sprite = s;
    // Must follow the assignment, because the size is taken from the new sprite.
    btn->SetNativeSize();
}

void ShopUIManager::OpenShop() {
    if (GameObject* window = ShopDialogue.get()) window->SetActive(true);
}

void ShopUIManager::CloseShop() {
    // Closing also drops the open tab, so a following OpenShop shows the window without a page
    // until a tab is opened.
    UnSelectAllShops();
    if (GameObject* window = ShopDialogue.get()) window->SetActive(false);
}

void ShopUIManager::OpenHatShop() {
    UnSelectAllShops();
    Select(HatShopButtonCredentials);
}

void ShopUIManager::OpenShoeShop() {
    UnSelectAllShops();
    Select(ShoeShopButtonCredentials);
}

void ShopUIManager::OpenGloveShop() {
    UnSelectAllShops();
    Select(GloveShopButtonCredentials);
}

void ShopUIManager::OpenBackpackShop() {
    UnSelectAllShops();
    Select(BackpackShopButtonCredentials);
}

void ShopUIManager::OpenBeltShop() {
    UnSelectAllShops();
    Select(BeltShopButtonCredentials);
}

// A new tab must be added here too, or its page would stay open beside the next one.
void ShopUIManager::UnSelectAllShops() {
    UnSelect(ShoeShopButtonCredentials);
    UnSelect(BackpackShopButtonCredentials);
    UnSelect(HatShopButtonCredentials);
    UnSelect(BeltShopButtonCredentials);
    UnSelect(GloveShopButtonCredentials);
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
