#pragma once
// One launch of the whole game on a data folder, headless, for scenario tests: a real SQLite store,
// the shared assets and content, the engine with the game's scenes, started at "Loading", and input
// fed through a script as a player's fingers and keys would give it. It can also carry an audio system
// over a given backend and a render system over a given renderer.
//
//   HeadlessGame game(folder.Path());
//   game.ToMenu();
//   ASSERT_TRUE(game.Tap("PlayButton"));

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/Assets.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/view/RenderSystem.h"
#include "presentation/PanelMotion.h"
#include "run/CharacterCollectableHandler.h"

namespace hh::testing {

struct HeadlessGameOptions {
    // Stored before the scenes start; the first-launch lesson is not what most scenarios are about.
    int32_t tutorialDone = 1;
    std::unique_ptr<AudioBackend> audio{};  // an audio system over it, when given
    Renderer* renderer = nullptr;           // a render system over it at 540 x 960, when given
    SqlitePreferenceStoreSettings store{};  // how the store is opened
};

class HeadlessGame {
  public:
    static constexpr int kFps = 60;

    explicit HeadlessGame(const std::filesystem::path& folder, HeadlessGameOptions options = {}) {
        std::string error;
        store = SqlitePreferenceStore::Open(folder / kPreferenceFileName, &error, options.store);
        EXPECT_NE(store, nullptr) << error;
        EXPECT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        keys().SetStore(store.get());
        if (options.tutorialDone != 0) keys().SetTutorial(options.tutorialDone);
        engine = std::make_unique<Engine>();
        input = &engine->AddSystem<InputSystem>(*engine);
        script = &input->AddSource<ScriptedInput>();
        PhysicsSystem::Install(*engine);
        if (options.audio) audio = &engine->AddSystem<AudioSystem>(std::move(options.audio));
        if (options.renderer != nullptr)
            engine->AddSystem<RenderSystem>(*options.renderer, [] { return glm::ivec2(540, 960); });
        RegisterScenes(*engine, assets);
        EXPECT_TRUE(engine->scenes.LoadSceneNow("Loading"));
    }
    ~HeadlessGame() {
        // Program end: the pause hook, then the scene unloads and saves what it must.
        engine->Shutdown();
        engine.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    GameKeysAsset& keys() { return assets.single<GameKeysAsset>(); }
    Scene& scene() { return *engine->scenes.active(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->StepFixed();
    }
    // Frames stepped until `done`; -1 when it did not happen within `maxFrames`.
    template <class F>
    int StepUntil(F done, int maxFrames) {
        for (int i = 1; i <= maxFrames; ++i) {
            engine->StepFixed();
            if (done()) return i;
        }
        return -1;
    }
    // From the start scene to the main menu.
    void ToMenu() {
        ASSERT_GT(StepUntil([&] { return scene().name() == "GamePlay"; }, 4 * kFps), 0);
        Step(2);
        Settle();
    }
    // Steps until no panel is coming or going (the menu slides in as it opens, panels grow and shrink).
    void Settle() {
        auto still = [&] {
            for (const PanelMotion* motion : scene().FindObjectsOfType<PanelMotion>()) {
                if (motion->moving()) return false;
            }
            return true;
        };
        if (!still()) {
            ASSERT_GT(StepUntil(still, kFps), 0) << "a panel still moves after a second";
        }
    }

    [[nodiscard]] GameObject* FindActive(const std::string& name) {
        for (const auto& object : scene().objects()) {
            if (object->name == name && object->activeInHierarchy()) return object.get();
        }
        return nullptr;
    }
    // Where the named object's graphic is drawn, in screen pixels; nothing when it is not on screen.
    [[nodiscard]] std::optional<PixelRect> RectOf(const std::string& name) {
        GameObject* object = FindActive(name);
        if (object == nullptr) return std::nullopt;
        UiLayout layout;
        layout.Build(scene(), input->ui().screenSize);
        for (const UiElement& e : layout.elements()) {
            if (&e.graphic->gameObject() == object) return e.rect;
        }
        return std::nullopt;
    }
    // Taps the named button where it is drawn (two frames: down, then up); false when it is not on screen.
    bool Tap(const std::string& name) {
        const std::optional<PixelRect> rect = RectOf(name);
        if (!rect) return false;
        script->Tap({rect->x + rect->width / 2, rect->y + rect->height / 2});
        Step(2);
        return true;
    }
    // A key pressed on one frame and let go on the next.
    void PressKey(Key key) {
        script->PressKey(key);
        Step();
        script->ReleaseKey(key);
        Step();
    }
    void PressPad(PadButton button) {
        script->Push(InputEvent::Pad(button, true));
        Step();
        script->Push(InputEvent::Pad(button, false));
        Step();
    }
    [[nodiscard]] std::string Text(const std::string& name) {
        GameObject* object = FindActive(name);
        if (object == nullptr) return "<hidden>";
        const auto* text = object->GetComponent<hh::Text>();
        return text != nullptr ? text->text : "<no text>";
    }
    [[nodiscard]] GameObject* Runner() {
        for (const auto& object : scene().objects()) {
            if (object->GetComponent<CharacterCollectableHandler>() != nullptr && object->activeInHierarchy())
                return object.get();
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] T* Find() {
        const auto found = scene().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.front();
    }

    std::unique_ptr<SqlitePreferenceStore> store;
    Assets assets;
    std::unique_ptr<Engine> engine;
    InputSystem* input = nullptr;
    ScriptedInput* script = nullptr;
    AudioSystem* audio = nullptr;
};

}  // namespace hh::testing
