/*
 * Builds UI pieces as scene objects and hands back references or raw pointers to what the scene
 * holds, keeping no state here. The object builders place a RectTransform, the component builders
 * then dress it with an image, text, motion, sounds or shortcuts, and the larger builders combine
 * both. A modal panel takes two calls in order: AddModalCard makes canvas, dialogue and card, then
 * AddModalClose adds the button to that result and hides the dialogue.
 */
#include "content/scenes/UiKit.h"

#include <utility>

#include "core/Assets.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "presentation/AffordableLook.h"
#include "presentation/KeyHintReveal.h"
#include "presentation/PanelMotion.h"
#include "presentation/UiCues.h"

namespace hh {

// The same point goes in as both anchors, so `size` is a fixed size and doesn't stretch with the
// parent.
GameObject& UiObject(Scene& scene, const std::string& name, Transform& parent, glm::vec2 anchor,
                     glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    GameObject& object = scene.CreateGameObjectWith<RectTransform>(name, &parent);
    static_cast<RectTransform&>(object.transform()).Place(anchor, anchor, pivot, position, size);
    return object;
}

GameObject& UiStretched(Scene& scene, const std::string& name, Transform& parent, float inset) {
    GameObject& object = scene.CreateGameObjectWith<RectTransform>(name, &parent);
    static_cast<RectTransform&>(object.transform()).Stretch(inset);
    return object;
}

Image& AddImage(GameObject& object, SpriteId sprite, glm::vec4 colour) {
    auto& image = object.AddComponent<Image>();
    image.sprite = &Sprites::Get(sprite);
    image.color = colour;
    return image;
}

Text& AddText(GameObject& object, const std::string& value, float size, glm::vec4 colour, bool bold,
              TextAlignment alignment) {
    auto& text = object.AddComponent<Text>();
    text.text = value;
    text.fontSize = size;
    text.color = colour;
    text.bold = bold;
    text.alignment = alignment;
    // A label lies over its button's face, so it must let presses through to the image beneath.
    text.raycastTarget = false;
    return text;
}

ModalCard AddModalCard(Scene& scene, const std::string& name, int sortingOrder, glm::vec2 cardSize,
                       float headerWidth, glm::vec4 headerColour, const std::string& title) {
    GameObject& canvas = AddCanvas(scene, name + "Canvas", sortingOrder);
    GameObject& dialogue = UiStretched(scene, name + "Dialogue", canvas.transform());
    // The backdrop keeps its raycast target while the card, ribbon and title give theirs up, so a
    // tap on the bare card also lands here and not on the screen below.
    Image& backdrop = AddImage(dialogue, SpriteId::WhiteSquare, {0.02f, 0.03f, 0.08f, 0.55f});
    GameObject& card =
        UiObject(scene, "Card", dialogue.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 40.0f}, cardSize);
    PanelMotion& motion = AddGrowingPanel(dialogue, card, backdrop);
    AddImage(card, SpriteId::RoundedPanel, Palette::kPanelSolid).raycastTarget = false;
    GameObject& band = UiObject(scene, "Header", card.transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f},
                                {headerWidth, 160.0f});
    AddImage(band, SpriteId::Ribbon, headerColour).raycastTarget = false;
    // The inset leaves the title 140 of the ribbon's 160 units in height.
    GameObject& titleObject = UiStretched(scene, "Title", band.transform(), 10.0f);
    AddText(titleObject, title, 72.0f, Palette::kLabel, true);
    return {&canvas, &dialogue, &card, &motion};
}

// Needs a `panel` filled by AddModalCard, since its card and dialogue are dereferenced unchecked.
// The button gets no action here, so the caller must bind what closing does. From the card's
// bottom edge the hint spans 16 to 76 units and the button 90 to 220, so changing either height or
// offset can make them overlap.
Button& AddModalClose(Scene& scene, const ModalCard& panel, const std::string& name, glm::vec4 colour) {
    Transform& card = panel.card->transform();
    Button& close = AddLabelButton(scene, card, name, {0.5f, 0.0f}, {0.0f, 90.0f}, {420.0f, 130.0f}, colour,
                                   "CLOSE", 56.0f);
    (void)AddKeyHint(scene, card, "KeyHint", {0.5f, 0.0f}, {0.0f, 16.0f}, 400.0f, "Esc to close");
    auto& shortcuts = panel.dialogue->AddComponent<KeyboardShortcuts>();
    shortcuts.modal = true;
    shortcuts.Add(Key::Escape, close).padButton = PadButton::B;
    // Comes last, once the card's contents and the shortcuts are in place; the shortcuts sit on
    // the dialogue, so they are switched off with it.
    panel.dialogue->SetActive(false);
    return close;
}

GameObject& AddCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& object = scene.CreateGameObjectWith<RectTransform>(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    // Expand lets the layout widen with the window: at 1920 units high, a 16:9 window would be
    // about 3413 wide. The cap keeps edge-anchored controls within the 1080 column.
    scaler.maxWidth = kSafeAreaWidth;
    return object;
}

Button& AddLabelButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, glm::vec4 colour, const std::string& text,
                       float fontSize, Text** label) {
    // The anchor doubles as the pivot, so a button grows inwards from the edge it hangs on: with
    // {0.5, 0} its bottom centre sits at `position`.
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, size);
    AddImage(object, SpriteId::RoundedButton, colour);
    GameObject& textObject = UiStretched(scene, "Label", object.transform(), 8.0f);
    Text& t = AddText(textObject, text, fontSize, Palette::kLabel, true);
    if (label != nullptr) *label = &t;
    return object.AddComponent<Button>();
}

GameObject& AddKeyHint(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, float width, const std::string& text) {
    // 36 units: 18 pixels at the default window, the least that reads comfortably.
    constexpr float kHintFont = 36.0f;
    constexpr float kHintHeight = 60.0f;
    GameObject& holder = UiObject(scene, name, parent, anchor, {0.5f, 0.0f}, position, {width, kHintHeight});
    GameObject& strip = UiStretched(scene, "Strip", holder.transform());
    AddImage(strip, SpriteId::RoundedPanel, {0.05f, 0.06f, 0.11f, 0.94f}).raycastTarget = false;
    GameObject& label = UiStretched(scene, "Label", strip.transform(), 6.0f);
    AddText(label, text, kHintFont, Palette::kLabel, false);
    // The reveal sits on the holder, which stays active, because the strip it is to show starts
    // switched off.
    holder.AddComponent<KeyHintReveal>().hint = &strip;
    strip.SetActive(false);
    return holder;
}

PanelMotion& AddGrowingPanel(GameObject& root, GameObject& card, Graphic& backdrop) {
    auto& motion = root.AddComponent<PanelMotion>();
    motion.parts = {PanelMotion::Grows(card.transform())};
    motion.backdrop = &backdrop;
    return motion;
}

UiCues& AddUiCues(GameObject& holder, Assets& assets, std::initializer_list<Button*> pressed,
                  PanelMotion* panel) {
    auto& cues = holder.AddComponent<UiCues>();
    cues.soundData = &assets.single<SoundDataAsset>();
    cues.pressSource = &holder.AddComponent<AudioSource>();
    cues.panelSource = &holder.AddComponent<AudioSource>();
    for (Button* button : pressed) {
        // Null entries are skipped, so a caller can list a button that its screen may lack.
        if (button != nullptr) cues.Bind(*button);
    }
    if (panel != nullptr) cues.Bind(*panel);
    return cues;
}

// `shade` and `price` are kept by address and `priceOfPress` is stored for later calls, so both
// objects and whatever the function captures must live as long as the component on `face`.
void AddAffordableLook(GameObject& face, GameObject& shade, Text& price, GameKeysAsset& keys,
                       std::function<std::string()> priceOfPress) {
    auto& afford = face.AddComponent<AffordableLook>(AffordableLook::Links{keys});
    afford.shade = &shade;
    afford.priceText = &price;
    afford.priceColour = Palette::kGold;
    afford.shortColour = Palette::kShortPrice;
    afford.price = std::move(priceOfPress);
}

}  // namespace hh
