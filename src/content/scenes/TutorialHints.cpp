/*
 * Builds the two tutorial hints on a canvas of their own and the TutorialManager that controls
 * them. Each hint is made hidden, and the manager receives pointers to both, the channels that
 * start and stop them, and the menu objects passed in by the caller.
 */
#include "content/scenes/TutorialHints.h"

#include <string>

#include "content/SharedAssets.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "flow/PlayerSelectionManager.h"
#include "flow/TutorialManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/PulseOnEnable.h"

namespace hh {

namespace {

constexpr glm::vec4 kHintPanel{0.98f, 0.84f, 0.26f, 0.97f};
constexpr glm::vec4 kHintText{0.12f, 0.13f, 0.20f, 1.0f};

// A hint above a bottom corner of the screen: the text on a bright panel and a hand pointing down at
// the button below it. `anchor` is the corner (0 left, 1 right).
GameObject& AddHint(Scene& scene, Transform& canvas, const std::string& name, float anchor, float x,
                    const std::string& text) {
    // The corner serves as both anchor and pivot, so `x` is measured from the hint's own outer
    // edge: anchor 1 with -20 leaves a 20 unit margin on the right, anchor 0 with 20 the same on
    // the left. The hint's lower edge is 250 units up.
    GameObject& hint =
        UiObject(scene, name, canvas, {anchor, 0.0f}, {anchor, 0.0f}, {x, 250.0f}, {560.0f, 330.0f});
    // The panel takes the top 170 of the hint's 330 units and the hand the bottom 150, leaving a
    // gap of 10 between them.
    GameObject& panel = UiObject(scene, "Panel", hint.transform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f},
                                 {560.0f, 170.0f});
    AddImage(panel, SpriteId::RoundedPanel, kHintPanel).raycastTarget = false;
    GameObject& label = UiStretched(scene, "Text", panel.transform(), 14.0f);
    Text& t = AddText(label, text, 46.0f, kHintText, true);
    // The longer hint does not fit one line of the 532 units left inside the panel's margins.
    t.wrap = true;
    GameObject& hand =
        UiObject(scene, "Hand", hint.transform(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    AddImage(hand, SpriteId::Hand, Palette::kLabel).raycastTarget = false;
    hint.AddComponent<PulseOnEnable>();
    // Hidden from the start; the pulse belongs to the hint's root, so text and hand move together
    // once it is activated.
    hint.SetActive(false);
    return hint;
}

}  // namespace

TutorialManager& BuildTutorial(Scene& scene, Assets& assets, const TutorialWiring& wiring) {
    GameChannels& channels = GameChannels::Of(assets);
    GameObject& canvas = AddCanvas(scene, "TutorialCanvas", 2);
    GameObject& jumpHint = AddHint(scene, canvas.transform(), "JumpTutorial", 1.0f, -20.0f, "HOLD TO JUMP");
    GameObject& turnBackHint = AddHint(scene, canvas.transform(), "TurnBackJumpTutotial", 0.0f, 20.0f,
                                       "TURN BACK BEFORE YOU RUN OUT");

    // The manager sits on the canvas and not on a hint, so it stays active while both hints are
    // hidden.
    auto& tutorial = canvas.AddComponent<TutorialManager>(TutorialManager::Links{
        .gameKeys = assets.single<GameKeysAsset>(),
        .CheckJumpTutorialEvent = channels.CheckJumpTutorialEvent,
        .StopJumpTutorialEvent = channels.StopJumpTutorialEvent,
        .CheckTurnBackTutorialEvent = channels.CheckTurnBackTutorialEvent,
        .StopTurnBackTutorialEvent = channels.StopTurnBackTutorialEvent,
    });
    tutorial.JumpTutorial = &jumpHint;
    tutorial.TurnBackJumpTutotial = &turnBackHint;
    // The caller's pointers are passed on unchecked, so a field left null in the wiring is null in
    // the manager too.
    tutorial.JumpButton = wiring.jumpButton;
    tutorial.JumpParent = wiring.jumpParent;
    tutorial.PlayButton = wiring.playButton;
    tutorial.RetryButton = wiring.retryButton;
    tutorial.playerSelectionManager = wiring.selection;
    tutorial.MainMenuDialogue = wiring.menuDialogue;
    return tutorial;
}

}  // namespace hh
