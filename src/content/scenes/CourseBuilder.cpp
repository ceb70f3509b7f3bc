#include "content/scenes/CourseBuilder.h"

#include <cassert>

#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/data/CourseData.h"
#include "content/data/HurdleKinds.h"
#include "content/models/Shapes.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/RunTemplates.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "run/HurdleCredentialsAsset.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"
#include "track/LevelCompleteDetection.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackActivationWindow.h"
#include "track/TriggerBasedOnDelegateEvent.h"
#include "track/TutorialTrigger.h"

namespace hh {

namespace {

BoxCollider& AddTrigger(GameObject& object, glm::vec3 size) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, size.y * 0.5f, 0.0f});  // standing on the ground, reaching up
    box.SetIsTrigger(true);
    return box;
}

// Two posts and a banner across the course.
void BuildFinishLineModel(GameObject& line, float width) {
    const glm::vec4 post{0.9f, 0.9f, 0.9f, 1.0f};
    const glm::vec4 banner{0.85f, 0.15f, 0.15f, 1.0f};
    const float half = width * 0.5f + 0.1f;
    AddShape(line, PrimitiveShape::Box, {0.12f, 2.2f, 0.12f}, post, {-half, 1.1f, 0.0f});
    AddShape(line, PrimitiveShape::Box, {0.12f, 2.2f, 0.12f}, post, {half, 1.1f, 0.0f});
    AddShape(line, PrimitiveShape::Box, {2.0f * half, 0.4f, 0.05f}, banner, {0.0f, 2.0f, 0.0f});
    AddShape(line, PrimitiveShape::Plane, {width, 1.0f, 0.3f}, banner, {0.0f, 0.01f, 0.0f});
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
    AddShape(platform, PrimitiveShape::Box, platformSize, {0.6f, 0.6f, 0.55f, 1.0f}, glm::vec3(0.0f));
    platform.AddComponent<BoxCollider>().SetSize(platformSize);

    GameObject& runnerPlace = course.CreateChild("RunnerStart");
    runnerPlace.transform().SetLocalPosition({0.0f, 0.0f, layout.runnerZ});
    out.characterStartingPosition = &runnerPlace.CreateChild("CharacterStartingPosition");

    GameObject& homeLine = course.CreateChild("HomeLine");
    homeLine.transform().SetLocalPosition({0.0f, 0.0f, layout.homeLineZ});
    AddTrigger(homeLine, layout.lineTriggerSize);
    auto& detection = homeLine.AddComponent<LevelCompleteDetection>();
    detection.HomeLineCrossedEvent = &GameChannels::Of(assets).HomeLineCrossedEvent;
    out.homeLine = &detection;

    GameObject& finishLine = course.CreateChild("FinishLine");
    finishLine.transform().SetLocalPosition({0.0f, 0.0f, layout.homeLineZ});
    BuildFinishLineModel(finishLine, look.width);
    finishLine.SetActive(false);
    out.finishLine = &finishLine;
}

// The generator, with the triggers that ask it for more course and that start the jump lesson.
RandomTrackGeneration& AddGenerator(GameObject& course, Assets& assets, std::vector<const Prefab*> hurdles,
                                    const CourseLayout& layout, const CoursePrefabs& prefabs,
                                    GameObject& finishLine) {
    GameObject& startingPoint = course.CreateChild("StartingPoint");
    GameObject& tracksParent = course.CreateChild("TracksParent");

    GameObject& creation = tracksParent.CreateChild("CreateTrackTrigger");
    auto& creationTrigger = AddTrigger(creation, layout.lineTriggerSize);
    auto& raiser = creation.AddComponent<TriggerBasedOnDelegateEvent>();
    raiser.delegateEvent = &GameChannels::Of(assets).TrackGenerationEvent;

    GameObject& tutorial = tracksParent.CreateChild("TutorialTrigger");
    tutorial.transform().SetLocalPosition({0.0f, 0.0f, layout.tutorialZ});
    AddTrigger(tutorial, layout.lineTriggerSize);
    tutorial.AddComponent<TutorialTrigger>().CheckJumpTutorialEvent =
        &GameChannels::Of(assets).CheckJumpTutorialEvent;

    auto& generator = course.AddComponent<RandomTrackGeneration>();
    generator.tracks = prefabs.slots();
    generator.HurdlesTemplate = std::move(hurdles);
    generator.StartingPoint = startingPoint;
    generator.TrackGenerationEvent = &GameChannels::Of(assets).TrackGenerationEvent;
    generator.CreateTrackCollider = &creationTrigger;
    generator.FinishLineObject = finishLine;
    generator.CharcterTurnBackEvent = &GameChannels::Of(assets).CharcterTurnBackEvent;
    generator.TracksParent = tracksParent;
    generator.dailyCourse = &assets.single<DailyCourseAsset>();
    generator.courseProfile = &assets.single<CourseProfile>();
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
