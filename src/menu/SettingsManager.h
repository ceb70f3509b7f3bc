#pragma once
// The player's settings: sound, vibration, pausing a run when the window loses focus, and the ghost
// on the course of the day, each on or off. They live in the key store (on until switched off) and act at
// once: sound off mutes every audio source through the audio system's master mute, vibration off makes every
// pulse do nothing, and the pause reads its setting where it is used. The component applies the stored
// choices when it wakes, with the gameplay scene at every launch, and its panel's toggles switch and store
// them.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace hh {

class GameKeysAsset;
struct Sprite;

class SettingsManager : public Component {
  public:
    // One toggle's look: "ON" or "OFF" on a background in the matching colour.
    struct Toggle {
        Ref<Text> stateText;
        Ref<Image> background;
        // The setting's icon, when it has a look for each state (the speaker, crossed out when off).
        Ref<Image> icon;
        const Sprite* onIcon = nullptr;
        const Sprite* offIcon = nullptr;
    };

    // What the settings are kept in, given when it is added.
    struct Links {
        GameKeysAsset& gameKeys;
    };
    explicit SettingsManager(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> SettingsDialogue;
    Toggle SoundToggle;
    Toggle VibrationToggle;
    Toggle AutoPauseToggle;
    Toggle GhostToggle;
    // Deep enough for the white "ON" / "OFF" to read on them.
    glm::vec4 onColour{0.09f, 0.50f, 0.20f, 1.0f};
    glm::vec4 offColour{0.30f, 0.32f, 0.38f, 1.0f};

    void OpenSettings();
    void CloseSettings();
    void ToggleSound();
    void ToggleVibration();
    void ToggleAutoPause();
    void ToggleGhost();

    // Applies the stored sound and vibration choices to the platform.
    static void ApplySettings(const GameKeysAsset& keys);

    void Awake() override;

  private:
    void Refresh();
};

}  // namespace hh
