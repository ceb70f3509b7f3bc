/*
 * Checks that a character display raises its character on the channel at each activation of its
 * model, and not when it is switched off. A small panel component subscribes and keeps what it is
 * shown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "run/CharacterDisplay.h"

namespace hh {
namespace {

// Stands in for the main menu's stats panel.
struct Panel : Component {
    std::vector<PlayerCredentialsAsset*> shown;
    void Show(PlayerCredentialsAsset* p) { shown.push_back(p); }
};

TEST(CharacterDisplayTest, HandsItsCharacterToThePanelEachTimeItBecomesActive) {
    PlayerCredentialsAsset character;
    DelegateWithPlayerCredentialsAsset channel;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");

    // Nobody listens yet: nothing is raised, nothing breaks.
    scene.BeginBatch();
    GameObject& model = scene.CreateGameObject("Model");
    auto& display = model.AddComponent<CharacterDisplay>(CharacterDisplay::Links{channel});
    display.playerCredentialsAsset = &character;
    scene.EndBatch();

    auto& panel = scene.CreateGameObject("Panel").AddComponent<Panel>();
    // Subscribing only after the model exists keeps its first activation out of the log.
    channel.Subscribe(&panel, &Panel::Show);
    model.SetActive(false);
    EXPECT_TRUE(panel.shown.empty());
    model.SetActive(true);
    model.SetActive(false);
    model.SetActive(true);
    // Two activations follow the subscription, so the same character is expected twice; repeats
    // are not filtered out.
    EXPECT_EQ(panel.shown, (std::vector<PlayerCredentialsAsset*>{&character, &character}));
}

}  // namespace
}  // namespace hh
