// The menu's carousel through the real game: each character stands on the pedestal in its own look,
// with its name on the plate, from the first menu frame on; paging swaps both, and the runner a run
// clones wears the same look as the menu showed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

struct Shown {
    const char* name;     // on the plate
    const char* ownPart;  // a part of its look no other look has
    PrimitiveShape head;
};

const std::vector<Shown> kCharacters = {
    {"DUSTY", "Beard", PrimitiveShape::Sphere},
    {"FERN", "Ponytail", PrimitiveShape::Sphere},
    {"BOLT", "Antenna", PrimitiveShape::Box},
    {"BLAZE", "Muzzle", PrimitiveShape::Sphere},
};

class MenuCharactersScenario : public ::testing::Test {
  protected:
    // The named part under the menu's model, when it is shown.
    bool ModelShows(const char* part) {
        GameObject* model = game.FindActive("MainMenuPlayerFbxObject");
        if (model == nullptr) return false;
        Transform* found = model->transform().Find(std::string("Rig/Armature/Hips/Spine/Head/") + part);
        if (found == nullptr) found = model->transform().Find(std::string("Rig/Armature/Hips/") + part);
        return found != nullptr && found->gameObject().activeInHierarchy();
    }
    PrimitiveShape HeadShape() {
        GameObject* model = game.FindActive("MainMenuPlayerFbxObject");
        return model->transform()
            .Find("Rig/Armature/Hips/Spine/Head")
            ->gameObject()
            .GetComponent<MeshRenderer>()
            ->shape;
    }
    void ExpectShowing(const Shown& c) {
        EXPECT_EQ(game.Text("CharacterNameText"), c.name);
        EXPECT_EQ(HeadShape(), c.head) << c.name;
        for (const Shown& other : kCharacters) {
            EXPECT_EQ(ModelShows(other.ownPart), &other == &c) << c.name << " and the " << other.ownPart;
        }
    }

    testing::TempFolder folder;
    testing::HeadlessGame game{folder.Path()};
};

TEST_F(MenuCharactersScenario, EveryCharacterShowsItsOwnLookAndNameFromTheFirstFrame) {
    ASSERT_GT(
        game.StepUntil([&] { return game.scene().name() == "GamePlay"; }, 4 * testing::HeadlessGame::kFps),
        0);
    ExpectShowing(kCharacters[0]);
    for (size_t i = 1; i < kCharacters.size(); ++i) {
        ASSERT_TRUE(game.Tap("NextButton"));
        ExpectShowing(kCharacters[i]);
    }
    // And back: the look follows the carousel both ways.
    ASSERT_TRUE(game.Tap("PreviousButton"));
    ExpectShowing(kCharacters[2]);
}

TEST_F(MenuCharactersScenario, TheRunnerWearsTheLookTheMenuShowed) {
    game.ToMenu();
    ASSERT_TRUE(game.Tap("NextButton"));  // FERN, whom the starter's wallet does not own: look only
    ASSERT_TRUE(game.Tap("PreviousButton"));
    ASSERT_TRUE(game.Tap("PlayButton"));
    game.Step(testing::HeadlessGame::kFps);
    GameObject* runner = game.Runner();
    ASSERT_NE(runner, nullptr);
    const Transform* head = runner->transform().Find("Model/Rig/Armature/Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->Find("Beard"), nullptr);
    EXPECT_EQ(head->Find("Antenna"), nullptr) << "a runner carries its own look only";
}

}  // namespace
}  // namespace hh
