/*
 * Builds the gear button, the modal card with four setting rows and its close button, and connects
 * them to one SettingsManager. Each row builder both creates widgets and fills in the manager's
 * matching Toggle with pointers to them, so the manager has to exist before the rows. Clicks then
 * go straight from the buttons to the manager, which has the icon, text and background of each
 * toggle at hand. The returned pointers let the caller reach the same objects.
 */
#include "content/scenes/SettingsScreen.h"

#include <string>

#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "menu/SettingsManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace hh {

namespace {

constexpr glm::vec4 kHeader{0.12f, 0.36f, 0.78f, 1.0f};
// Over the menu and the coin counter.
constexpr int kSettingsSortingOrder = 6;

// A round button with an icon on it.
Button& AddIconButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 position, float size, SpriteId icon) {
    // The anchor is passed for the pivot too, so the position is a corner-to-corner offset: with
    // {1, 1} and {-40, -36} the button ends 40 units from the right edge and 36 from the top.
    GameObject& object = UiObject(scene, name, parent, anchor, anchor, position, {size, size});
    AddImage(object, SpriteId::Circle, Palette::kPanel);
    GameObject& iconObject = UiObject(scene, "Icon", object.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.0f, 0.0f}, {size * 0.74f, size * 0.74f});
    // The icon takes no taps, so a press on it reaches the button's own circle below. At size 130
    // it is about 96 units wide, which leaves a rim of the circle around it.
    AddImage(iconObject, icon, Palette::kLabel).raycastTarget = false;
    return object.AddComponent<Button>();
}

// One setting: its icon, its name with a line under it, and the ON / OFF toggle on the right. The row
// takes nearly the card's width, so that the line reads at 36 units (18 px in the default window) on
// one line between the icon and the toggle.
Button& AddSettingRow(Scene& scene, Transform& card, const std::string& name, float y, SpriteId icon,
                      const std::string& label, const std::string& detail, SettingsManager::Toggle& toggle) {
    // Hung from the card's top edge, so y is negative and grows downwards. Across the 860 units,
    // the icon ends at 122, the texts run from 140 to 650 and the toggle starts at 860 - 22 - 180
    // = 658. Widening the texts by more than 8 units would run them under the toggle.
    GameObject& row =
        UiObject(scene, name + "Row", card, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {860.0f, 170.0f});
    AddImage(row, SpriteId::RoundedPanel, Palette::kPanel).raycastTarget = false;
    GameObject& iconObject =
        UiObject(scene, "Icon", row.transform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {22.0f, 0.0f}, {100.0f, 100.0f});
    Image& iconImage = AddImage(iconObject, icon, Palette::kLabel);
    iconImage.raycastTarget = false;
    // The toggle keeps a pointer to this image, so the image has to live as long as the manager
    // may redraw the setting.
    toggle.icon = &iconImage;
    GameObject& labelObject = UiObject(scene, "Label", row.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                       {140.0f, 24.0f}, {510.0f, 70.0f});
    AddText(labelObject, label, 52.0f, Palette::kLabel, true, TextAlignment::Left);
    GameObject& detailObject = UiObject(scene, "Detail", row.transform(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                        {140.0f, -38.0f}, {510.0f, 50.0f});
    AddText(detailObject, detail, 36.0f, Palette::kSoftLabel, false, TextAlignment::Left);

    // Filled in by AddLabelButton with the button's text, which the toggle needs to reach later.
    // The "ON" passed below is only the text it is built with.
    Text* state = nullptr;
    Button& button = AddLabelButton(scene, row.transform(), name + "Toggle", {1.0f, 0.5f}, {-22.0f, 0.0f},
                                    {180.0f, 110.0f}, Palette::kPlay, "ON", 52.0f, &state);
    toggle.stateText = state;
    // The button's own image, kept so that the toggle's colour can follow its state.
    toggle.background = button.gameObject().GetComponent<Image>();
    return button;
}

}  // namespace

SettingsScreenObjects BuildSettingsScreen(Scene& scene, Assets& assets, Transform& menu) {
    SettingsScreenObjects out;

    Button& gear =
        AddIconButton(scene, menu, "SettingsButton", {1.0f, 1.0f}, {-40.0f, -36.0f}, 130.0f, SpriteId::Gear);

    // The panel: a dimmed screen that catches stray taps, and the card.
    const ModalCard panel = AddModalCard(scene, "Settings", kSettingsSortingOrder, {900.0f, 1270.0f}, 840.0f,
                                         kHeader, "SETTINGS");
    // References into the modal card's objects; the rows go on the card, while the manager is
    // given the whole dialogue.
    GameObject& dialogue = *panel.dialogue;
    GameObject& card = *panel.card;

    // On an object of its own, not under the dialogue, so that hiding the panel does not
    // deactivate the component that has to open it again.
    auto& manager =
        scene.CreateGameObject("SettingsManager")
            .AddComponent<SettingsManager>(SettingsManager::Links{assets.single<GameKeysAsset>()});
    manager.SettingsDialogue = &dialogue;

    // The rows are 170 units high and 190 apart, which leaves gaps of 20: this one spans 220 to
    // 390 below the card's top and the next starts at 410. The last ends at 960 of the card's
    // 1270, leaving 310 below it. Another row at the same step would need 190 of those.
    Button& sound = AddSettingRow(scene, card.transform(), "Sound", -220.0f, SpriteId::Speaker, "SOUND",
                                  "Every sound of the game", manager.SoundToggle);
    // The speaker is crossed out while sound is off.
    manager.SoundToggle.onIcon = &Sprites::Get(SpriteId::Speaker);
    manager.SoundToggle.offIcon = &Sprites::Get(SpriteId::SpeakerOff);
    Button& vibration = AddSettingRow(scene, card.transform(), "Vibration", -410.0f, SpriteId::Vibrate,
                                      "VIBRATION", "Pulses on coins and bottles", manager.VibrationToggle);
    Button& autoPause = AddSettingRow(scene, card.transform(), "AutoPause", -600.0f, SpriteId::Pause,
                                      "AUTO PAUSE", "When the game loses focus", manager.AutoPauseToggle);
    Button& ghost = AddSettingRow(scene, card.transform(), "Ghost", -790.0f, SpriteId::Energy, "GHOST",
                                  "Race your best daily run", manager.GhostToggle);
    Button& close = AddModalClose(scene, panel, "CloseButton", kHeader);

    (void)AddUiCues(*panel.canvas, assets, {&gear, &sound, &vibration, &autoPause, &ghost, &close},
                    panel.motion);
    // Each button calls its own manager method, so a new setting needs its row, its listener here,
    // its place in the cue list above and a field in the returned struct.
    gear.onClick.AddListener(manager, &SettingsManager::OpenSettings);
    close.onClick.AddListener(manager, &SettingsManager::CloseSettings);
    sound.onClick.AddListener(manager, &SettingsManager::ToggleSound);
    vibration.onClick.AddListener(manager, &SettingsManager::ToggleVibration);
    autoPause.onClick.AddListener(manager, &SettingsManager::ToggleAutoPause);
    ghost.onClick.AddListener(manager, &SettingsManager::ToggleGhost);

    out.gear = &gear;
    out.dialogue = &dialogue;
    out.sound = &sound;
    out.vibration = &vibration;
    out.autoPause = &autoPause;
    out.ghost = &ghost;
    out.close = &close;
    out.manager = &manager;
    return out;
}

}  // namespace hh
