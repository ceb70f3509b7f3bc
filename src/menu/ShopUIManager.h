#pragma once
// The shop window and its five tabs, one per accessory kind. Opening a tab first closes all five, so
// exactly one tab's page is shown afterwards; opening the window keeps whichever tab was open.
//
// AdjustSprite is the one sprite setter every button of the menus goes through.

#include <array>

#include "character/AccessoryKind.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class Image;
struct Sprite;

class ShopUIManager : public Component {
  public:
    // One tab: its button's looks and the page it shows (which holds the kind's list).
    struct shopButtonsCredentials {
        Ref<Image> btnImage;
        const Sprite* btnSelectedSprite = nullptr;
        const Sprite* btnUnselectedSprite = nullptr;
        Ref<GameObject> Dialogue;
    };

    Ref<GameObject> ShopDialogue;                                                      // the shop window
    std::array<shopButtonsCredentials, kAccessoryKinds.size()> ShopButtonCredentials;  // by kind

    [[nodiscard]] shopButtonsCredentials& Tab(AccessoryKind kind) {
        return ShopButtonCredentials[Index(kind)];
    }

    // Bound to the shop's buttons.
    void OpenShop();
    void CloseShop();
    void OpenKindShop(AccessoryKind kind);
    void UnSelectAllShops();

    // Shows `s` on `btn` and sizes the image to the sprite's native size. A missing image is left
    // alone; a missing sprite clears the picture and keeps the size.
    static void AdjustSprite(Image* btn, const Sprite* s);

  private:
    static void UnSelect(const shopButtonsCredentials& record);
    static void Select(const shopButtonsCredentials& record);
};

}  // namespace hh
