// The run camera as a player sees through it, in the real gameplay scene: with 20 to 150 coins on the
// runner's back the next hurdle ahead and the coins before it are on screen, clear of the HUD and
// of the pile; the runner stays in view all through the turn back; at the home line the dancing runner
// is not covered by the finish banner. Positions are projected with the run camera's own settings, and
// the frames are also drawn by the GL renderer: the hurdle shows its own colour where it is projected.
//
// With HH_SCREENSHOT_DIR set, the moments of the run are also written there as pictures (run-0.png,
// run-20.png, run-30.png, run-45.png, hurdle-hit.png, turn-back.png, way-home.png, home-line.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "content/prefabs/RunTemplates.h"
#include "core/GameStatesAsset.h"
#include "core/Tags.h"
#include "platform/device/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraMath.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/RenderTestContext.h"
#include "platform/ui/Graphic.h"
#include "platform/view/RenderSystem.h"
#include "presentation/SmoothFollow.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/HurdleInfo.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;

constexpr glm::ivec2 kViewport{540, 960};

struct ScreenBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool behind = false;  // some corner behind the eye

    [[nodiscard]] bool empty() const { return right < left || bottom < top; }
    [[nodiscard]] bool Contains(glm::vec2 p) const {
        return !empty() && p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    [[nodiscard]] bool Overlaps(const ScreenBox& o) const {
        return !empty() && !o.empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    void Add(glm::vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    void Merge(const ScreenBox& o) {
        if (o.empty()) return;
        Add(glm::vec2{o.left, o.top});
        Add(glm::vec2{o.right, o.bottom});
        behind = behind || o.behind;
    }
};

bool InViewport(glm::vec2 p) { return p.x >= 0.0f && p.y >= 0.0f && p.x < kViewport.x && p.y < kViewport.y; }

class RunCameraRenderTest : public test::GlRendererTest {
  protected:
    void SetUp() override {
        GlRendererTest::SetUp();
        Random::Shared().Seed(7);
        game = std::make_unique<HeadlessGame>(folder.Path());
        game->ToMenu();
        ASSERT_TRUE(game->Tap("PlayButton"));
        ASSERT_GT(game->StepUntil([&] { return game->FindActive("TurnBackButton") != nullptr; }, 120), 0);
        runner = game->Runner();
        ASSERT_NE(runner, nullptr);
        auto* refs = runner->GetComponent<CharacterEventReferencesHandler>();
        ASSERT_NE(refs, nullptr);
        character = refs->playerCredentials;
        ASSERT_NE(character, nullptr);
        pile = runner->GetComponent<CharacterCollectableHandler>();
        GameObject* cameraObject = game->FindActive("RunCamera");
        ASSERT_NE(cameraObject, nullptr);
        camera = cameraObject->GetComponent<Camera>();
    }
    void TearDown() override { game.reset(); }

    // Frames of a runner that never tires: what is tested is the view, not how far the stamina goes.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds * HeadlessGame::kFps);
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Frame() {
        PlayerCredentialsClass& pc = character->playerCredentials;
        pc.Stamina = pc.TotalStamina;
        game->Step();
    }
    template <class F>
    bool RunUntil(F done, float seconds) {
        const int frames = static_cast<int>(seconds * HeadlessGame::kFps);
        for (int i = 0; i < frames; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }

    // Coins cloned from the course's own coin just ahead of the runner, which runs into them.
    void LoadPileTo(int coins) {
        const Prefab* coin = game->assets.single<RunTemplates>().coin;
        ASSERT_NE(coin, nullptr);
        const int missing = coins - pile->GetCollectablesLength();
        const glm::vec3 at = runner->transform().position() + Ahead() * 0.6f + glm::vec3(0.0f, 0.5f, 0.0f);
        for (int i = 0; i < missing; ++i) game->scene().Instantiate(*coin).transform().SetPosition(at);
        ASSERT_TRUE(RunUntil([&] { return pile->GetCollectablesLength() >= coins; }, 1.0f));
    }

    [[nodiscard]] glm::vec3 Ahead() const {
        return game->assets.single<GameStatesAsset>().returning ? glm::vec3(0, 0, -1) : glm::vec3(0, 0, 1);
    }
    [[nodiscard]] float AlongCourse(const GameObject& object) const {
        return glm::dot(object.transform().position() - runner->transform().position(), Ahead());
    }

    [[nodiscard]] CameraSettings View() const {
        CameraSettings view;
        view.position = camera->transform().position();
        view.rotation = camera->transform().rotation();
        view.verticalFovDegrees = camera->fieldOfView;
        view.nearPlane = camera->nearClip;
        view.farPlane = camera->farClip;
        return view;
    }
    // The screen box of every mesh under `object`, leaving out those under `without`.
    [[nodiscard]] ScreenBox Project(const GameObject& object, const GameObject* without = nullptr) const {
        ScreenBox box;
        const CameraSettings view = View();
        for (const MeshRenderer* mesh : object.GetComponentsInChildren<MeshRenderer>()) {
            if (without != nullptr && mesh->transform().IsChildOf(without->transform())) continue;
            glm::mat4 model = mesh->transform().localToWorldMatrix();
            model = glm::translate(model, mesh->offset);
            model = glm::scale(model, mesh->size);
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                      (corner & 4) ? 0.5f : -0.5f);
                const auto p =
                    WorldToViewportPixels(view, kViewport, glm::vec3(model * glm::vec4(local, 1.0f)));
                if (p)
                    box.Add(*p);
                else
                    box.behind = true;
            }
        }
        return box;
    }
    [[nodiscard]] ScreenBox PileBox() const {
        ScreenBox box;
        for (const Ref<GameObject>& coin : pile->collectables) {
            if (const GameObject* c = coin.get()) box.Merge(Project(*c));
        }
        return box;
    }
    // What the UI draws over the picture: every image at least `minAlpha` opaque.
    [[nodiscard]] std::vector<ScreenBox> HudBoxes(float minAlpha = 0.05f) const {
        UiLayout layout;
        layout.Build(game->scene(), glm::vec2(kViewport));
        std::vector<ScreenBox> boxes;
        for (const UiElement& e : layout.elements()) {
            if (dynamic_cast<const Image*>(e.graphic) == nullptr || e.colour.w < minAlpha) continue;
            ScreenBox b;
            b.Add(glm::vec2{e.rect.x, e.rect.y});
            b.Add(glm::vec2{e.rect.x + e.rect.width, e.rect.y + e.rect.height});
            boxes.push_back(b);
        }
        return boxes;
    }
    // Seen: on screen, in front of the eye, under no HUD image and not behind the pile.
    [[nodiscard]] bool Clear(glm::vec2 p, const ScreenBox& pileBox, const std::vector<ScreenBox>& hud) const {
        if (!InViewport(p) || pileBox.Contains(p)) return false;
        return std::none_of(hud.begin(), hud.end(), [&](const ScreenBox& b) { return b.Contains(p); });
    }
    // The share of an object's screen box that is clear, sampled on a grid.
    [[nodiscard]] float ClearShare(const ScreenBox& box, const ScreenBox& pileBox,
                                   const std::vector<ScreenBox>& hud) const {
        if (box.empty() || box.behind) return 0.0f;
        int clear = 0;
        constexpr int kSteps = 12;
        for (int i = 0; i < kSteps; ++i) {
            for (int j = 0; j < kSteps; ++j) {
                const glm::vec2 p{box.left + (box.right - box.left) * (i + 0.5f) / kSteps,
                                  box.top + (box.bottom - box.top) * (j + 0.5f) / kSteps};
                if (Clear(p, pileBox, hud)) ++clear;
            }
        }
        return static_cast<float>(clear) / (kSteps * kSteps);
    }

    // The runner's body without its pile: on screen, in front of the eye and not under the HUD.
    [[nodiscard]] ScreenBox BodyBox() const { return Project(*runner, pile->characterBucket.get()); }
    void ExpectTheRunnerInView(const std::string& what, float minAlpha = 0.05f) const {
        const ScreenBox body = BodyBox();
        const std::vector<ScreenBox> hud = HudBoxes(minAlpha);
        const glm::vec2 middle{(body.left + body.right) * 0.5f, (body.top + body.bottom) * 0.5f};
        EXPECT_TRUE(!body.behind && Clear(middle, ScreenBox{}, hud))
            << what << ": the runner's middle on screen at (" << middle.x << ", " << middle.y << ")";
    }

    [[nodiscard]] HurdleInfo* NextHurdle() const {
        HurdleInfo* next = nullptr;
        for (HurdleInfo* h : game->scene().FindObjectsOfType<HurdleInfo>()) {
            if (h->done || !h->gameObject().activeInHierarchy() || AlongCourse(h->gameObject()) < 2.0f)
                continue;
            if (next == nullptr || AlongCourse(h->gameObject()) < AlongCourse(next->gameObject())) next = h;
        }
        return next;
    }
    [[nodiscard]] std::vector<GameObject*> CoinsBefore(const HurdleInfo& hurdle) const {
        std::vector<GameObject*> coins;
        const float end = AlongCourse(hurdle.gameObject());
        for (const auto& object : game->scene().objects()) {
            if (!object->CompareTag(Tags::Coin) || !object->activeInHierarchy()) continue;
            const float along = AlongCourse(*object);
            if (along > 2.5f && along < end) coins.push_back(object.get());
        }
        return coins;
    }

    // The course ahead: the next hurdle, mostly clear, and every coin before it, clear.
    void ExpectTheCourseAheadInView(const std::string& what) {
        SCOPED_TRACE(what);
        const HurdleInfo* hurdle = NextHurdle();
        ASSERT_NE(hurdle, nullptr) << "a hurdle ahead";
        const ScreenBox pileBox = PileBox();
        const std::vector<ScreenBox> hud = HudBoxes();
        ASSERT_FALSE(pileBox.empty());
        ASSERT_GT(hud.size(), 3u) << "the HUD is up";
        // The whole pile is in view, its top under the HUD.
        EXPECT_TRUE(Clear({(pileBox.left + pileBox.right) * 0.5f, pileBox.top - 1.0f}, ScreenBox{}, hud))
            << "the pile's top at (" << (pileBox.left + pileBox.right) * 0.5f << ", " << pileBox.top << ")";
        const GameObject* model = hurdle->OrignalMeshes.get();
        ASSERT_NE(model, nullptr);
        const ScreenBox hurdleBox = Project(*model);
        EXPECT_GT(ClearShare(hurdleBox, pileBox, hud), 0.6f)
            << "the hurdle " << AlongCourse(hurdle->gameObject()) << " units ahead, on screen at ("
            << hurdleBox.left << ", " << hurdleBox.top << ") - (" << hurdleBox.right << ", "
            << hurdleBox.bottom << "), the pile at (" << pileBox.left << ", " << pileBox.top << ") - ("
            << pileBox.right << ", " << pileBox.bottom << ")";
        const std::vector<GameObject*> coins = CoinsBefore(*hurdle);
        for (const GameObject* coin : coins) {
            const ScreenBox c = Project(*coin);
            const glm::vec2 centre{(c.left + c.right) * 0.5f, (c.top + c.bottom) * 0.5f};
            EXPECT_TRUE(!c.behind && Clear(centre, pileBox, hud))
                << "a coin " << AlongCourse(*coin) << " units ahead, on screen at (" << centre.x << ", "
                << centre.y << ")";
        }

        // Drawn, the hurdle's middle shows the hurdle, not the pile's gold or the sky. A part behind a
        // coin of the course (an arc over the hurdle rewards the jump) shows that coin: not sampled.
        std::vector<ScreenBox> courseCoins;
        for (const auto& object : game->scene().objects()) {
            if (object->CompareTag(Tags::Coin) && object->activeInHierarchy())
                courseCoins.push_back(Project(*object));
        }
        const RgbaImage shot = Render();
        int hurdlePixels = 0, samples = 0;
        const auto parts = model->GetComponentsInChildren<MeshRenderer>();
        for (const MeshRenderer* mesh : parts) {
            const glm::vec3 centre =
                glm::vec3(mesh->transform().localToWorldMatrix() * glm::vec4(mesh->offset, 1.0f));
            const auto p = WorldToViewportPixels(View(), kViewport, centre);
            if (!p || !Clear(*p, pileBox, hud)) continue;
            if (std::any_of(courseCoins.begin(), courseCoins.end(),
                            [&](const ScreenBox& c) { return !c.behind && c.Contains(*p); }))
                continue;
            ++samples;
            const glm::u8vec4 seen = shot.At(static_cast<int>(p->x), static_cast<int>(p->y));
            // Lit, shaded or fogged, a part's colour keeps its hue: the dominant channel stays dominant.
            // A near-white or grey part has no hue to keep (shade tints it towards the sky's blue): it
            // shows near-grey, unlike the pile's gold or the sky. A part's middle may lie inside another
            // part of the same hurdle (a band round a bale): any part's colour is the hurdle's.
            const auto shows = [&](const MeshRenderer* part) {
                const glm::vec3 own = glm::vec3(part->color);
                if (std::max({own.x, own.y, own.z}) - std::min({own.x, own.y, own.z}) < 0.15f)
                    return std::max({seen[0], seen[1], seen[2]}) - std::min({seen[0], seen[1], seen[2]}) < 48;
                const int strongest = own.x >= own.y && own.x >= own.z ? 0 : (own.y >= own.z ? 1 : 2);
                const int other1 = (strongest + 1) % 3, other2 = (strongest + 2) % 3;
                return seen[strongest] >= seen[other1] && seen[strongest] >= seen[other2];
            };
            if (std::any_of(parts.begin(), parts.end(), shows)) ++hurdlePixels;
        }
        EXPECT_GT(samples, 0);
        EXPECT_GE(hurdlePixels * 2, samples) << "the hurdle's parts show their own colours";
    }

    [[nodiscard]] RgbaImage Render() {
        RenderSystem view(*renderer_, [] { return kViewport; });
        view.RunFrame(game->scene(), 0.0f);
        return renderer_->ReadPixels();
    }
    void Shoot(const std::string& name) {
        const char* dir = std::getenv("HH_SCREENSHOT_DIR");
        if (dir == nullptr || *dir == '\0') return;
        std::string error;
        EXPECT_TRUE(Render().SavePng((std::filesystem::path(dir) / name).string(), error)) << error;
    }

    testing::ScopedWallClock wallClock{638396640000000000};
    testing::TempFolder folder;
    std::unique_ptr<HeadlessGame> game;
    GameObject* runner = nullptr;
    PlayerCredentialsAsset* character = nullptr;
    CharacterCollectableHandler* pile = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RunCameraRenderTest, WithTwentyToAHundredAndFiftyCoinsTheNextHurdleAndItsCoinsAreInView) {
    // The camera has come round from the menu before the first coin.
    ASSERT_TRUE(RunUntil([&] { return camera->transform().forward().z > 0.97f; }, 3.0f));
    Run(0.3f);
    EXPECT_EQ(pile->GetCollectablesLength(), 0);
    Shoot("run-0.png");
    for (const int coins : {20, 30, 45, 60, 90, 120, 150}) {
        LoadPileTo(coins);
        Run(1.5f);  // the camera settles on the taller pile
        ASSERT_GE(pile->GetCollectablesLength(), coins);
        ExpectTheCourseAheadInView(std::to_string(coins) + " coins");
        // Above the bottle buttons and every other HUD image.
        ExpectTheRunnerInView(std::to_string(coins) + " coins");
        Shoot("run-" + std::to_string(coins) + ".png");
    }
}

// The whole way with a pile of the given size; the pictures are of the 20-coin run.
class RunCameraJourneyTest : public RunCameraRenderTest, public ::testing::WithParamInterface<int> {
  protected:
    void ShootAt20(const std::string& name) {
        if (GetParam() == 20) Shoot(name);
    }
};

TEST_P(RunCameraJourneyTest, TheRunnerStaysInViewThroughTheTurnAndTheBannerKeepsClearOfTheDance) {
    LoadPileTo(GetParam());
    // A hurdle hit on the way out: the runner does not jump.
    const auto broken = [&] {
        const auto hurdles = game->scene().FindObjectsOfType<HurdleInfo>();
        return std::any_of(hurdles.begin(), hurdles.end(), [](const HurdleInfo* h) { return h->done; });
    };
    ASSERT_TRUE(RunUntil(broken, 20.0f));
    Run(0.2f);
    ExpectTheRunnerInView("a hurdle hit");
    ShootAt20("hurdle-hit.png");
    Run(1.0f);

    ASSERT_TRUE(game->Tap("TurnBackButton"));
    for (int frame = 0; frame < 2 * HeadlessGame::kFps; ++frame) {
        Frame();
        ExpectTheRunnerInView("frame " + std::to_string(frame) + " of the turn");
        if (frame == HeadlessGame::kFps / 2) ShootAt20("turn-back.png");
    }
    Run(2.0f);
    ExpectTheRunnerInView("the way home");
    ShootAt20("way-home.png");

    const GameStatesAsset& state = game->assets.single<GameStatesAsset>();
    ASSERT_TRUE(RunUntil([&] { return state.IsLevelCompleteState(); }, 90.0f)) << "home";
    GameObject* finish = game->FindActive("FinishLine");
    ASSERT_NE(finish, nullptr);
    const MeshRenderer* banner = nullptr;
    for (const MeshRenderer* mesh : finish->GetComponents<MeshRenderer>()) {
        if (banner == nullptr || mesh->offset.y > banner->offset.y) banner = mesh;
    }
    ASSERT_NE(banner, nullptr);
    // From the line on, the whole dance.
    for (int frame = 0; frame < 3 * HeadlessGame::kFps; ++frame) {
        Frame();
        // The pop-up's card stands over the middle of the screen; its dimmed backdrop hides nothing.
        ExpectTheRunnerInView("the dance", 0.6f);
        ScreenBox bannerBox;
        const CameraSettings view = View();
        glm::mat4 model = glm::translate(finish->transform().localToWorldMatrix(), banner->offset);
        model = glm::scale(model, banner->size);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                  (corner & 4) ? 0.5f : -0.5f);
            if (auto p = WorldToViewportPixels(view, kViewport, glm::vec3(model * glm::vec4(local, 1.0f))))
                bannerBox.Add(*p);
        }
        const ScreenBox body = BodyBox();
        EXPECT_FALSE(bannerBox.Overlaps(body))
            << "frame " << frame << " of the dance: the banner at (" << bannerBox.left << ", "
            << bannerBox.top << ") - (" << bannerBox.right << ", " << bannerBox.bottom << "), the runner at ("
            << body.left << ", " << body.top << ") - (" << body.right << ", " << body.bottom << ")";
        if (frame == 2 * HeadlessGame::kFps) ShootAt20("home-line.png");
    }
}

INSTANTIATE_TEST_SUITE_P(Piles, RunCameraJourneyTest, ::testing::Values(20, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "Coins";
                         });

TEST_F(RunCameraRenderTest, AfterAFailureTheOverviewLooksDownOnTheFallenRunner) {
    LoadPileTo(20);
    Run(2.0f);
    character->playerCredentials.Stamina = 0.0f;
    // The failure takes the camera off the runner.
    const GameObject& eyeObject = camera->gameObject();
    ASSERT_GT(game->StepUntil([&] { return eyeObject.GetComponent<SmoothFollow>() == nullptr; },
                              20 * HeadlessGame::kFps),
              0);
    const glm::vec3 fallen = runner->transform().position();
    game->Step(static_cast<int>(4.8f * HeadlessGame::kFps));  // the flight is nearly over
    ExpectTheRunnerInView("the overview");
    const glm::vec3 eye = camera->transform().position();
    EXPECT_GT(eye.y - fallen.y, 3.0f) << "from above";
    EXPECT_LT(glm::distance(eye, fallen), 15.0f) << "near enough to see the runner";
    EXPECT_GT(glm::dot(camera->transform().forward(), glm::normalize(fallen - eye)), 0.98f);
    Shoot("failed-overview.png");
}

}  // namespace
}  // namespace hh
