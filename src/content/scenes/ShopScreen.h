#pragma once
// The accessory shop of the main menu, laid out on the 1080 x 1920 reference below the coin counter:
// the window with its title and close button, one tab per kind (hats, shoes, gloves, backpacks,
// belts) with the kind's icon, and on each tab's page the BUY and OWNED page buttons over a grid of
// item boxes. A box shows the item's picture, bonus and price; an owned one shows OWNED instead of the
// price, or EQUIPPED with a tick for the one its kind wears. Tapping a box opens the buy/sell dialogue
// over the window.
//
// While the shop is open the main menu's own panel is hidden (its keys with it) and comes back when
// the shop closes. Keys: arrows (D-pad) move between the boxes, page buttons, tabs and close; Enter
// (pad A) presses; Esc (pad B) closes the dialogue first, then the shop.
//
// The builder also makes the five box templates (the kinds' containers point at them) and a relay
// that redresses the menu model whichever character wears the change: the model listens on the first
// character's redress channel, while the shop raises the current character's.

#include <glm/glm.hpp>

namespace hh {

class Assets;
class BuyAndSellDialogueManager;
class Button;
class GameObject;
class Scene;
class ShopUIManager;
class Text;
class Transform;

struct ShopWiring {
    GameObject* menuDialogue = nullptr;  // hidden while the shop is open
    Text* walletText = nullptr;          // counted down by a purchase in the dialogue
};

struct ShopObjects {
    ShopUIManager* shop = nullptr;
    GameObject* window = nullptr;  // the shop window (ShopUIManager::ShopDialogue)
    Button* closeButton = nullptr;
    BuyAndSellDialogueManager* dialogue = nullptr;
    GameObject* dialogueWindow = nullptr;
};

// The main menu's SHOP button, under `parent` at `position` from its `anchor` point.
Button& AddShopButton(Scene& scene, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// Builds the shop and its dialogue, hidden, and binds `shopButton` to open it.
ShopObjects BuildShop(Scene& scene, Assets& assets, Button& shopButton, const ShopWiring& wiring);

}  // namespace hh
