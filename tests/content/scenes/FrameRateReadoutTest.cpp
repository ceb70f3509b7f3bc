// The run HUD's frame-rate readout is a developer's: the gameplay scene shows it, counting, only when
// asked to (`--show-fps`); otherwise it is not drawn and nothing counts.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/GamePlayScene.h"
#include "core/Assets.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "presentation/FPSDisplay.h"

namespace hh {
namespace {

// Matches on name alone, with no check for active state, so a hidden object is found too; the
// first match wins and the scene keeps ownership of the pointer.
GameObject* Named(const Scene& scene, const std::string& name) {
    for (const auto& object : scene.objects()) {
        if (object->name == name) return object.get();
    }
    return nullptr;
}

TEST(FrameRateReadoutTest, ShownAndCountingOnlyWhenAskedFor) {
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show ? "asked for" : "not asked for");
        // Declared before the assets and the engine, so it is destroyed after them: the keys asset
        // is given its address, and the scene builder below holds the assets by reference.
        MemoryPreferenceStore store;
        Assets assets;
        std::string error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        assets.single<GameKeysAsset>().SetStore(&store);
        assets.single<GameKeysAsset>().SetTutorial(1);
        Engine engine;
        engine.scenes.Register("GamePlay",
                               [&](Scene& s) { BuildGamePlayScene(s, assets, {.showFrameRate = show}); });
        ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
        Scene& scene = *engine.scenes.active();
        GameObject* hud = Named(scene, "GamePlayDialogue");
        ASSERT_NE(hud, nullptr);
        // activeInHierarchy() also depends on the parents, so a hidden HUD would make the readout
        // look switched off in both passes.
        hud->SetActive(true);  // as a run shows it
        // Gives a counter frames in which to write its text before it is read.
        for (int i = 0; i < 30; ++i) engine.StepFixed();

        GameObject* readout = Named(scene, "FrameRate");
        ASSERT_NE(readout, nullptr);
        EXPECT_EQ(readout->activeInHierarchy(), show);
        // Passing true takes in inactive objects, so with show false the component must be absent,
        // not merely hidden.
        EXPECT_EQ(scene.FindObjectsOfType<FPSDisplay>(true).empty(), !show);
        const std::string text = readout->GetComponent<Text>()->text;
        if (show) {
            // Only the suffix is checked, since the number depends on timing.
            EXPECT_NE(text.find(" FPS"), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
        }
    }
}

}  // namespace
}  // namespace hh
