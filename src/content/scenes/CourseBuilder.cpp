#include "content/scenes/CourseBuilder.h"

#include <cassert>
#include <span>

#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/data/CourseData.h"
#include "content/data/HurdleKinds.h"
#include "content/models/SandboxScenery.h"
#include "content/models/Shapes.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/RunTemplates.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"
#include "track/LevelCompleteDetection.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackActivationWindow.h"
#include "track/TriggerBasedOnDelegateEvent.h"
#include "track/TutorialTrigger.h"

namespace hh {

namespace {

// With the default line size of 4 x 4 x 0.5 the centre lands at y = 2, so the box spans heights 0
// to 4 and reaches 0.25 to either side of its line.
BoxCollider& AddTrigger(GameObject& object, glm::vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});  // standing on the ground, reaching up
    box.SetIsTrigger(true);
    return box;
}

// Letter strokes in a letter's cell, (left, bottom, right, top) from 0 to 1.
struct Stroke {
    float u0, v0, u1, v1;
};
constexpr Stroke kH[] = {{0.0f, 0.0f, 0.24f, 1.0f}, {0.76f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.4f, 1.0f, 0.6f}};
constexpr Stroke kO[] = {
    {0.0f, 0.0f, 0.24f, 1.0f}, {0.76f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.2f}, {0.0f, 0.8f, 1.0f, 1.0f}};
constexpr Stroke kM[] = {
    {0.0f, 0.0f, 0.22f, 1.0f}, {0.78f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.8f, 1.0f, 1.0f}, {0.4f, 0.3f, 0.6f, 1.0f}};
constexpr Stroke kE[] = {
    {0.0f, 0.0f, 0.24f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.2f}, {0.0f, 0.4f, 0.8f, 0.6f}, {0.0f, 0.8f, 1.0f, 1.0f}};

// "HOME" and a little house before it on one face of the arch's banner. `facing` is +1 for the face
// towards +z, which a runner coming home reads (its right is -x), -1 for the other.
void AddLettering(GameObject& face, float facing, float depth) {
    const glm::vec4 ink{0.99f, 0.96f, 0.86f, 1.0f};
    const glm::vec2 cell{0.3f, 0.34f};
    const float gap = 0.08f;
    const float start = -0.5f * (4.0f * cell.x + 3.0f * gap) + 0.22f;  // room for the house on the left
    int letter = 0;
    auto write = [&](std::span<const Stroke> strokes) {
        const float left = start + static_cast<float>(letter++) * (cell.x + gap);
        for (const Stroke& st : strokes) {
            const float u = left + 0.5f * (st.u0 + st.u1) * cell.x;
            const float v = (0.5f * (st.v0 + st.v1) - 0.5f) * cell.y;
            AddShape(face, PrimitiveShape::Box, {(st.u1 - st.u0) * cell.x, (st.v1 - st.v0) * cell.y, depth},
                     ink, {-facing * u, v, 0.0f});
        }
    };
    write(kH);
    write(kO);
    write(kM);
    write(kE);
    // The house: walls, a door and a roof (a square turned on its corner, its lower half in the walls).
    const float house = -facing * (start - 0.38f);
    AddShape(face, PrimitiveShape::Box, {0.26f, 0.2f, depth}, ink, {house, -0.07f, 0.0f});
    AddShape(face, PrimitiveShape::Box, {0.07f, 0.12f, depth * 1.4f}, {0.55f, 0.1f, 0.1f, 1.0f},
             {house, -0.11f, 0.0f});
    GameObject& roof = face.CreateChild("Roof");
    roof.transform().SetLocalPosition({house, 0.03f, 0.0f});
    roof.transform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    AddShape(roof, PrimitiveShape::Box, {0.24f, 0.24f, depth}, ink, glm::vec3(0.0f));
}

// The home arch: two posts, a banner across the top with "HOME" on both faces, and a chequered strip
// on the ground where the line is.
void BuildFinishLineModel(GameObject& line, float width) {
    const glm::vec4 post{0.93f, 0.93f, 0.95f, 1.0f};
    const glm::vec4 band{0.80f, 0.14f, 0.14f, 1.0f};
    const glm::vec4 banner{0.74f, 0.10f, 0.12f, 1.0f};
    const float half = width * 0.5f + 0.15f;
    for (float side : {-1.0f, 1.0f}) {
        AddShape(line, PrimitiveShape::Cylinder, {0.16f, 2.5f, 0.16f}, post, {side * half, 1.25f, 0.0f});
        // Red bands round the posts.
        for (float y : {0.35f, 0.95f, 1.55f}) {
            AddShape(line, PrimitiveShape::Cylinder, {0.17f, 0.22f, 0.17f}, band, {side * half, y, 0.0f});
        }
    }
    AddShape(line, PrimitiveShape::Box, {2.0f * half + 0.3f, 0.5f, 0.08f}, banner, {0.0f, 2.3f, 0.0f});
    GameObject& trim = line.CreateChild("Trim");
    trim.transform().SetLocalPosition({0.0f, 2.3f, 0.0f});
    const glm::vec4 gold{0.96f, 0.74f, 0.2f, 1.0f};
    for (float y : {-0.26f, 0.26f})
        AddShape(trim, PrimitiveShape::Box, {2.0f * half + 0.34f, 0.05f, 0.1f}, gold, {0.0f, y, 0.0f});
    for (float side : {-1.0f, 1.0f})
        AddShape(trim, PrimitiveShape::Sphere, glm::vec3(0.2f), gold, {side * half, 0.42f, 0.0f});
    for (float facing : {1.0f, -1.0f}) {
        GameObject& face = trim.CreateChild(facing > 0.0f ? "Front" : "Back");
        face.transform().SetLocalPosition({0.0f, 0.0f, facing * 0.045f});
        AddLettering(face, facing, 0.02f);
    }

    // The chequered strip: two rows of squares across the course.
    GameObject& strip = line.CreateChild("Chequers");
    const int across = 10;
    const float square = width / static_cast<float>(across);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < across; ++i) {
            const bool dark = (row + i) % 2 == 0;
            auto& mesh =
                AddShape(strip, PrimitiveShape::Plane, {square, 1.0f, square},
                         dark ? glm::vec4(0.1f, 0.1f, 0.12f, 1.0f) : glm::vec4(0.97f, 0.97f, 0.97f, 1.0f),
                         {-0.5f * width + (static_cast<float>(i) + 0.5f) * square, 0.012f,
                          (static_cast<float>(row) - 0.5f) * square});
            mesh.castShadows = false;
        }
    }
}

// The course's segment slots, made once for the registry from the course data.
void MakeSegmentSlots(Assets& assets, CoursePrefabs& prefabs) {
    const Prefab* coin = assets.single<RunTemplates>().coin;
    assert(coin != nullptr && "CreateRunTemplates runs before the course is built");
    // The hurdle templates are made in the order of the hurdle kinds.
    std::map<int32_t, const Prefab*> byId;
    const std::vector<HurdleKind>& kinds = assets.single<HurdleKinds>().kinds;
    const std::vector<const Prefab*>& made = assets.single<RunTemplates>().hurdles;
    for (size_t i = 0; i < kinds.size() && i < made.size(); ++i) byId[kinds[i].credentials->Id->Id] = made[i];
    prefabs.Build(assets.single<CourseData>(), *coin, CourseLook{}, byId);
}

// The fixed pieces at the start: the platform, the runner's place, the home line and the finish line.
void AddStart(GameObject& course, Assets& assets, const CourseLayout& layout, const CourseLook& look,
              CourseObjects& out) {
    GameObject& platform = course.CreateChild("StartPlatform");
    platform.layer = GameLayers::Default;
    platform.transform().SetLocalPosition({0.0f, -look.baseDepth * 0.5f, -layout.startLength * 0.5f});
    const glm::vec3 platformSize{look.width, look.baseDepth, layout.startLength};
    AddShape(platform, PrimitiveShape::Box, platformSize, {0.42f, 0.4f, 0.38f, 1.0f}, glm::vec3(0.0f));
    platform.AddComponent<BoxCollider>().SetSize(platformSize);
    // Paved in square flags of two stones.
    const int across = 3;
    const float flag = look.width / static_cast<float>(across);
    for (int row = 0; static_cast<float>(row) * flag < layout.startLength - 1e-3f; ++row) {
        for (int i = 0; i < across; ++i) {
            const glm::vec4 stone = (row + i) % 2 == 0 ? glm::vec4(0.66f, 0.63f, 0.57f, 1.0f)
                                                       : glm::vec4(0.55f, 0.53f, 0.5f, 1.0f);
            AddShape(
                platform, PrimitiveShape::Plane, {flag - 0.04f, 1.0f, flag - 0.04f}, stone,
                {-0.5f * look.width + (static_cast<float>(i) + 0.5f) * flag, 0.5f * look.baseDepth + 0.012f,
                 0.5f * layout.startLength - (static_cast<float>(row) + 0.5f) * flag})
                .castShadows = false;
        }
    }

    GameObject& runnerPlace = course.CreateChild("RunnerStart");
    runnerPlace.transform().SetLocalPosition({0.0f, 0.0f, layout.runnerZ});
    out.characterStartingPosition = &runnerPlace.CreateChild("CharacterStartingPosition");

    GameObject& homeLine = course.CreateChild("HomeLine");
    homeLine.transform().SetLocalPosition({0.0f, 0.0f, layout.homeLineZ});
    AddTrigger(homeLine, layout.lineTriggerSize);
    auto& detection = homeLine.AddComponent<LevelCompleteDetection>(
        LevelCompleteDetection::Links{GameChannels::Of(assets).HomeLineCrossedEvent});
    out.homeLine = &detection;

    GameObject& finishLine = course.CreateChild("FinishLine");
    finishLine.transform().SetLocalPosition({0.0f, 0.0f, layout.homeLineZ});
    BuildFinishLineModel(finishLine, look.width);
    finishLine.SetActive(false);
    out.finishLine = &finishLine;
}

// Enters a hurdle just placed into the course profile, for the point of no return: where it stands, its
// trigger volume's top and depth, what a hit costs, and whether it still stands.
void EnterHurdle(CourseProfile& profile, GameObject& placed) {
    const HurdleInfo* info = placed.GetComponent<HurdleInfo>();
    const BoxCollider* volume = placed.GetComponent<BoxCollider>();
    if (info == nullptr || volume == nullptr || info->hurdleCredentialsAsset == nullptr) return;
    CourseHurdle h;
    h.z = placed.transform().position().z + volume->center().z;
    h.height = volume->center().y + 0.5f * volume->size().y;
    h.depth = volume->size().z;
    h.staminaDamage = info->hurdleCredentialsAsset->staminaDamage;
    h.speedDamage = info->hurdleCredentialsAsset->speedDamage;
    // Broken (or gone with its scene), it is no longer in the way.
    h.standing = [hurdle = Ref<const HurdleInfo>(info)] {
        const HurdleInfo* standing = hurdle.get();
        return standing != nullptr && !standing->done;
    };
    profile.AddHurdle(std::move(h));
}

// The generator, with the triggers that ask it for more course and that start the jump lesson.
RandomTrackGeneration& AddGenerator(GameObject& course, Assets& assets, std::vector<const Prefab*> hurdles,
                                    const CourseLayout& layout, const CoursePrefabs& prefabs,
                                    GameObject& finishLine) {
    GameObject& startingPoint = course.CreateChild("StartingPoint");
    GameObject& tracksParent = course.CreateChild("TracksParent");

    GameObject& creation = tracksParent.CreateChild("CreateTrackTrigger");
    auto& creationTrigger = AddTrigger(creation, layout.lineTriggerSize);
    creation.AddComponent<TriggerBasedOnDelegateEvent>(
        TriggerBasedOnDelegateEvent::Links{GameChannels::Of(assets).TrackGenerationEvent});

    GameObject& tutorial = tracksParent.CreateChild("TutorialTrigger");
    tutorial.transform().SetLocalPosition({0.0f, 0.0f, layout.tutorialZ});
    AddTrigger(tutorial, layout.lineTriggerSize);
    tutorial.AddComponent<TutorialTrigger>(
        TutorialTrigger::Links{GameChannels::Of(assets).CheckJumpTutorialEvent});

    auto& generator = course.AddComponent<RandomTrackGeneration>(RandomTrackGeneration::Links{
        .TrackGenerationEvent = GameChannels::Of(assets).TrackGenerationEvent,
        .CharcterTurnBackEvent = GameChannels::Of(assets).CharcterTurnBackEvent,
        .dailyCourse = assets.single<DailyCourseAsset>(),
        .courseProfile = assets.single<CourseProfile>(),
    });
    generator.tracks = prefabs.slots();
    generator.leans = prefabs.leans();
    // The course stays on or above the meadow around it.
    generator.floorHeight = SandboxScenerySettings{}.top;
    generator.HurdlesTemplate = std::move(hurdles);
    generator.StartingPoint = startingPoint;
    generator.CreateTrackCollider = &creationTrigger;
    generator.FinishLineObject = finishLine;
    generator.TracksParent = tracksParent;
    generator.hurdlePlaced = [profile = &generator.links.courseProfile](GameObject& placed) {
        EnterHurdle(*profile, placed);
    };
    return generator;
}

}  // namespace

CourseObjects BuildCourse(Scene& scene, Assets& assets, std::vector<const Prefab*> hurdles,
                          const CourseLayout& layout) {
    auto& prefabs = assets.single<CoursePrefabs>();
    if (prefabs.slots().empty()) MakeSegmentSlots(assets, prefabs);
    const CourseLook look{};
    CourseObjects out;
    // Wired completely before anything wakes: the generator builds its first batch in Awake.
    scene.BeginBatch();
    GameObject& course = scene.CreateGameObject("Course");
    AddStart(course, assets, layout, look, out);
    auto& generator = AddGenerator(course, assets, std::move(hurdles), layout, prefabs, *out.finishLine);
    out.generator = &generator;
    course.AddComponent<TrackActivationWindow>().generation = &generator;
    scene.EndBatch();
    return out;
}

}  // namespace hh
