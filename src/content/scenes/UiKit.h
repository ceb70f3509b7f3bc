#pragma once
// Small builders shared by the screens: UI objects placed on the 1080 x 1920 reference layout, images,
// texts, labelled buttons and a canvas, in the game's palette.

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>

#include "content/art/SpriteId.h"
#include "platform/ui/Graphic.h"

namespace hh {

class Assets;
class Button;
class Canvas;
class GameKeysAsset;
class GameObject;
class Scene;
class Text;
class PanelMotion;
class Transform;
class UiCues;

namespace Palette {
inline constexpr glm::vec4 kPanel{0.07f, 0.09f, 0.16f, 0.92f};
inline constexpr glm::vec4 kPanelSolid{0.10f, 0.13f, 0.22f, 1.0f};
inline constexpr glm::vec4 kTrack{0.04f, 0.05f, 0.09f, 0.85f};
inline constexpr glm::vec4 kLabel{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kSoftLabel{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr glm::vec4 kPlay{0.09f, 0.50f, 0.20f, 1.0f};
inline constexpr glm::vec4 kEnergy{0.36f, 0.74f, 1.0f, 1.0f};
// The daily course's button: deep enough for its white label.
inline constexpr glm::vec4 kDaily{0.10f, 0.30f, 0.62f, 1.0f};
inline constexpr glm::vec4 kWarning{1.0f, 0.32f, 0.28f, 1.0f};
// A close button's disc: deep enough for its white cross.
inline constexpr glm::vec4 kClose{0.74f, 0.14f, 0.14f, 1.0f};
inline constexpr glm::vec4 kArrow{0.96f, 0.96f, 1.0f, 1.0f};
inline constexpr glm::vec4 kSky{0.40f, 0.64f, 0.95f, 1.0f};
inline constexpr glm::vec4 kPlate{0.95f, 0.70f, 0.18f, 1.0f};  // the name plate's gold rim
// A price the wallet does not cover: a light red that reads on the dark boxes and buttons.
inline constexpr glm::vec4 kShortPrice{1.0f, 0.62f, 0.58f, 1.0f};
// The pale disc an item's picture stands on in the shop and its dialogue: the picture's ink outline reads
// on it whatever the item's colours (a black top hat too).
inline constexpr glm::vec4 kPictureStage{0.84f, 0.88f, 0.96f, 1.0f};
}  // namespace Palette

// The UI's portrait safe area: the reference width (540 pixels at the default window), centred; a wider
// window shows more world beside it.
inline constexpr float kSafeAreaWidth = 1080.0f;

// A UI object under `parent`, its pivot placed `position` from the `anchor` point of the parent.
GameObject& UiObject(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size);
// A UI object stretched over its parent, inset on every side.
GameObject& UiStretched(Scene& scene, const std::string& name, Transform& parent, float inset = 0.0f);

Image& AddImage(GameObject& object, SpriteId sprite, glm::vec4 colour);
Text& AddText(GameObject& object, const std::string& value, float size, glm::vec4 colour, bool bold,
              TextAlignment alignment = TextAlignment::Center);

// A line of key hints on a dark strip, `position` from the `anchor` point of `parent` (the strip's
// bottom centre there), shown only once the player has used a key or a controller.
GameObject& AddKeyHint(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, float width, const std::string& text);

// A screen canvas laid out on the reference screen, kept whole on any window shape.
GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder);

// A panel over the screen on a canvas of its own: a dimmed backdrop stretched over the screen that
// catches stray taps (`dialogue`, hidden by the caller when it should start hidden), and on it a card of
// `cardSize` with a ribbon header `headerWidth` wide, of `headerColour`, holding `title`.
struct ModalCard {
    GameObject* canvas = nullptr;
    GameObject* dialogue = nullptr;
    GameObject* card = nullptr;
    PanelMotion* motion = nullptr;  // on `dialogue`: the card grows in and shrinks away
};
ModalCard AddModalCard(Scene& scene, const std::string& name, int sortingOrder, glm::vec2 cardSize,
                       float headerWidth, glm::vec4 headerColour, const std::string& title);

// The motion of a panel shown and hidden through `root`: `card` grows in and shrinks away as the
// `backdrop` fades, 200 ms each way in real time.
PanelMotion& AddGrowingPanel(GameObject& root, GameObject& card, Graphic& backdrop);

// A screen's soft UI sounds on `holder`, an object that stays active while the screen shows, each
// button in `pressed` clicking as it goes down and `panel` (when given) swishing in and out.
UiCues& AddUiCues(GameObject& holder, Assets& assets, std::initializer_list<Button*> pressed,
                  PanelMotion* panel = nullptr);

// The card's CLOSE button at its bottom with the "Esc to close" hint under it; Esc and a controller's B
// press it, and while the panel shows only its keys act (a modal KeyboardShortcuts on the dialogue). The
// panel is hidden.
Button& AddModalClose(Scene& scene, const ModalCard& panel, const std::string& name, glm::vec4 colour);

// Dims `face` with `shade` and turns its gold `price` red while the wallet does not cover what
// `priceOfPress` says a press would pay (empty: nothing to buy).
void AddAffordableLook(GameObject& face, GameObject& shade, Text& price, GameKeysAsset& keys,
                       std::function<std::string()> priceOfPress);

// A rounded button with a centred label (and its Text returned through `label` when asked for).
Button& AddLabelButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour, const std::string& text,
                       float fontSize, Text** label = nullptr);

}  // namespace hh
