#pragma once
// Opens and closes the shop window over the main menu, remembers the tab last open (the shop opens on it
// again), and goes back a step on Esc: the dialogue first, then the window. The shop belongs to the
// menu: once a run is starting (Play pressed, the menu still up for its last 0.6 s) it no longer opens,
// and the menu is given back only while the game is in the menu.

#include "character/AccessoryKind.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AccessoryDialogueManager;
class AudioSource;
class GameStatesAsset;
class ShopUIManager;
class SoundDataAsset;

class ShopWindow : public Component {
  public:
    // What the window cannot work without, given when it is added.
    struct Links {
        GameStatesAsset& gameState;  // the window opens only in the main menu
        SoundDataAsset& soundData;
    };
    explicit ShopWindow(const Links& links) : links(links) {}

    const Links links;
    Ref<ShopUIManager> shop;
    Ref<GameObject> menuDialogue;  // hidden while the shop is open
    Ref<GameObject> dialogue;      // the buy/sell dialogue
    Ref<AudioSource> AS;

    // Bound to the menu's SHOP button: opens the window on the tab last open.
    void Open();
    // Bound to the close button: closes the dialogue and the window, and gives the menu back.
    void Close();
    // Esc: closes the dialogue when it is up, else the window.
    void Back();
    void CloseDialogue();
    // Bound to a tab button, with the tab's list: opens that list's kind.
    void OpenTabOf(AccessoryDialogueManager* list);
    // The click cue every press of the shop plays.
    void Click();

  private:
    [[nodiscard]] bool InMenu() const;
    void OpenTab(AccessoryKind tab);

    AccessoryKind tab_ = AccessoryKind::Hat;
};

}  // namespace hh
