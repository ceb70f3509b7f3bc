/*
 * Turns the shop's button presses into calls on ShopUIManager and PanelMotion, and plays the click
 * cue. The tab last chosen is kept in tab_, which OpenTab alone changes.
 */
#include "menu/ShopWindow.h"

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/ShopUIManager.h"
#include "platform/audio/AudioSource.h"
#include "presentation/PanelMotion.h"

namespace hh {

void ShopWindow::Open() {
    ShopUIManager* s = shop.get();
    if (s == nullptr || !InMenu()) return;
    s->OpenShop();
    // CloseShop can leave all five tabs unselected, so the window would come up without a page if
    // the remembered tab were not selected again here.
    OpenTab(tab_);
    if (GameObject* menu = menuDialogue.get()) PanelMotion::Show(*menu, false);
    Click();
}

void ShopWindow::Close() {
    ShopUIManager* s = shop.get();
    if (s == nullptr) return;
    if (GameObject* d = dialogue.get()) PanelMotion::Show(*d, false);
    s->CloseShop();
    if (GameObject* menu = menuDialogue.get(); menu != nullptr && InMenu()) PanelMotion::Show(*menu, true);
    Click();
}

void ShopWindow::Back() {
    GameObject* d = dialogue.get();
    // One step per press: a press that closes the dialogue returns before it reaches the window
    // behind it.
    if (d != nullptr && PanelMotion::Shown(*d)) {
        CloseDialogue();
        return;
    }
    ShopUIManager* s = shop.get();
    if (s != nullptr && s->ShopDialogue && PanelMotion::Shown(*s->ShopDialogue)) Close();
}

void ShopWindow::CloseDialogue() {
    if (GameObject* d = dialogue.get()) PanelMotion::Show(*d, false);
    Click();
}

void ShopWindow::OpenTabOf(AccessoryDialogueManager* list) {
    if (list == nullptr) return;
    OpenTab(list->kind);
    Click();
}

void ShopWindow::Click() { links.soundData.PlayClickSound(AS.get()); }

bool ShopWindow::InMenu() const { return links.gameState.IsMainMenuState(); }

void ShopWindow::OpenTab(AccessoryKind tab) {
    ShopUIManager* s = shop.get();
    if (s == nullptr) return;
    tab_ = tab;
    s->OpenKindShop(tab);
}

}  // namespace hh
