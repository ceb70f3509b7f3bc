// The settings: the stored choices applied when the component wakes (sound to the audio system's
// master mute, vibration to the pulses), the toggles storing and applying at once, and the panel's
// ON / OFF looks.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/My_Vibration.h"
#include "menu/SettingsManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace hh {
namespace {

// Runs the settings component against an in-memory store, a muted-or-not audio system and a
// vibrator that records its calls, so each choice is checked by its effect and not just by the
// stored number.
class SettingsManagerTest : public ::testing::Test {
  protected:
    SettingsManagerTest() {
        keys.SetStore(&store);
        // My_Vibration keeps the vibrator in static state shared by the whole process, so it is
        // set for each test and has to be undone below.
        My_Vibration::SetVibrator(&vibrator);
    }
    ~SettingsManagerTest() override {
        // The recorder dies with this fixture; leaving it registered would give later tests a
        // dangling pointer.
        My_Vibration::SetVibrator(nullptr);
        // Enabled is shared state too, and several tests end with vibration switched off.
        My_Vibration::SetEnabled(true);
    }

    // The component with its panel, woken on the stored settings.
    SettingsManager& Make() {
        // Can be called repeatedly in one test. Each call adds a new panel and component, and the
        // earlier ones stay in the scene.
        GameObject& panel = scene.CreateGameObject("SettingsDialogue");
        panel.SetActive(false);
        GameObject& object = scene.CreateGameObject("SettingsManager");
        // Kept inactive while the links are filled in, so the component first wakes on a complete
        // panel when the object is activated at the end.
        object.SetActive(false);
        auto& settings = object.AddComponent<SettingsManager>(SettingsManager::Links{keys});
        settings.SettingsDialogue = &panel;
        for (SettingsManager::Toggle* toggle :
             {&settings.SoundToggle, &settings.VibrationToggle, &settings.AutoPauseToggle}) {
            GameObject& button = scene.CreateGameObject("Toggle", &panel.transform());
            toggle->background = &button.AddComponent<Image>();
            toggle->stateText = &scene.CreateGameObject("State", &button.transform()).AddComponent<Text>();
        }
        object.SetActive(true);
        return settings;
    }
    // Packs text and colour of the three toggles into one string, in the order sound, vibration,
    // auto pause. Each entry ends with a space, so a toggle that is on gives "ON/on ". A colour
    // that is neither of the two gives "/?", which matches no expected string.
    [[nodiscard]] static std::string Looks(const SettingsManager& s) {
        std::string out;
        for (const SettingsManager::Toggle* t : {&s.SoundToggle, &s.VibrationToggle, &s.AutoPauseToggle}) {
            const bool green = t->background.get()->color == s.onColour;
            const bool grey = t->background.get()->color == s.offColour;
            out += t->stateText.get()->text + (green ? "/on " : grey ? "/off " : "/? ");
        }
        return out;
    }
    // Clears the record first, so pulses from earlier calls do not count, then asks for one pulse
    // and reports whether it reached the vibrator.
    [[nodiscard]] bool Pulses() {
        vibrator.Clear();
        My_Vibration::Vibrate_It(7);
        return !vibrator.Calls().empty();
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    RecordingVibrator vibrator;
    Engine engine;
    // Registered with the fixture's engine, which is how the component finds it; the settings are
    // never handed a reference.
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>(4));
    Scene& scene = engine.scenes.CreateEmptyActive("Menu");
};

TEST_F(SettingsManagerTest, TheStoredChoicesApplyWhenItWakes) {
    struct Case {
        std::optional<int32_t> sound, vibration, autoPause;  // nothing: never stored
        bool muted, pulses;
        const char* looks;
    };
    // The first row pins the defaults, where a choice never stored counts as on. The next three
    // switch off one setting each, so an effect wired to the wrong key shows up.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, std::nullopt, false, true, "ON/on ON/on ON/on "},
        {0, 1, 1, true, true, "OFF/off ON/on ON/on "},
        {1, 0, 1, false, false, "ON/on OFF/off ON/on "},
        {1, 1, 0, false, true, "ON/on ON/on OFF/off "},
        {0, 0, 0, true, false, "OFF/off OFF/off OFF/off "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looks);
        // Without this, the values of the previous row would remain for settings the current row
        // leaves unset.
        store.DeleteAll();
        if (c.sound) keys.SetSettingSound(*c.sound);
        if (c.vibration) keys.SetSettingVibration(*c.vibration);
        if (c.autoPause) keys.SetSettingAutoPause(*c.autoPause);
        audio.SetMuted(!c.muted);  // the opposite, to see it change
        My_Vibration::SetEnabled(!c.pulses);
        // Taken after the row's own writes, so any key that waking adds, such as a stored default,
        // makes the lists differ.
        const std::vector<std::string> stored = store.Keys();
        SettingsManager& settings = Make();
        EXPECT_EQ(audio.muted(), c.muted);
        EXPECT_EQ(Pulses(), c.pulses);
        EXPECT_EQ(Looks(settings), c.looks);
        EXPECT_EQ(store.Keys(), stored) << "waking writes nothing";
    }
}

TEST_F(SettingsManagerTest, TogglesStoreTheChoiceAndApplyItAtOnce) {
    // Nothing is stored yet, so all settings start as on and the first toggle of each must write
    // 0.
    SettingsManager& settings = Make();
    settings.OpenSettings();
    EXPECT_TRUE(settings.SettingsDialogue.get()->activeSelf());

    settings.ToggleSound();
    // The fallback of -1 is neither 0 nor 1, so a key that was never written cannot pass for a
    // stored choice.
    EXPECT_EQ(store.GetInt("SettingSound", -1), 0);
    EXPECT_TRUE(audio.muted());
    settings.ToggleVibration();
    EXPECT_EQ(store.GetInt("SettingVibration", -1), 0);
    EXPECT_FALSE(Pulses());
    settings.ToggleAutoPause();
    EXPECT_EQ(store.GetInt("SettingAutoPause", -1), 0);
    EXPECT_EQ(Looks(settings), "OFF/off OFF/off OFF/off ");
    EXPECT_EQ(store.GetInt("SettingGhost", -1), -1) << "the ghost's key is not stored until it is switched";
    // The first switch gives 0 and the second 1, so an unset ghost also counts as on.
    settings.ToggleGhost();
    EXPECT_EQ(store.GetInt("SettingGhost", -1), 0);
    settings.ToggleGhost();
    EXPECT_EQ(store.GetInt("SettingGhost", -1), 1);

    settings.ToggleSound();
    settings.ToggleVibration();
    settings.ToggleAutoPause();
    EXPECT_EQ(store.GetInt("SettingSound", -1), 1);
    EXPECT_EQ(store.GetInt("SettingVibration", -1), 1);
    EXPECT_EQ(store.GetInt("SettingAutoPause", -1), 1);
    EXPECT_FALSE(audio.muted());
    EXPECT_TRUE(Pulses());
    EXPECT_EQ(Looks(settings), "ON/on ON/on ON/on ");

    settings.CloseSettings();
    EXPECT_FALSE(settings.SettingsDialogue.get()->activeSelf());
}

TEST_F(SettingsManagerTest, WithoutAnAudioSystemOnlyVibrationApplies) {
    keys.SetSettingSound(0);
    keys.SetSettingVibration(0);
    Engine bare;  // current now, with no audio system
    Scene& menu = bare.scenes.CreateEmptyActive("Menu");
    auto& settings =
        menu.CreateGameObject("SettingsManager").AddComponent<SettingsManager>(SettingsManager::Links{keys});
    // The component has no panel or toggle widgets here either, so switching must cope with both
    // the missing looks and the missing audio. The choice is still stored: 0 becomes 1.
    settings.ToggleSound();
    // Vibration was stored as 0 and never toggled, so the silence comes from waking.
    EXPECT_FALSE(Pulses());
    EXPECT_EQ(keys.GetSettingSound(), 1);
}

}  // namespace
}  // namespace hh
