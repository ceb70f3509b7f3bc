/*
 * Builds a see-through runner and a turn-back post from primitive shapes, then hands them to a
 * GhostRun component linked to the daily course, the key store and the run's channels. Figure,
 * marker and component are separate scene objects, while head and pile are children of the figure
 * and move with it.
 */
#include "content/scenes/GhostFigure.h"

#include "content/SharedAssets.h"
#include "content/models/Shapes.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/GhostRun.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {
constexpr glm::vec4 kGhostBody{0.78f, 0.90f, 1.0f, 0.42f};
constexpr glm::vec4 kGhostPile{1.0f, 0.82f, 0.25f, 0.5f};
constexpr glm::vec4 kGhostMarker{1.0f, 0.55f, 0.2f, 0.5f};

// The ghost is a glimpse, not a body: it casts no shadow.
void AddPart(GameObject& object, PrimitiveShape shape, glm::vec4 colour, glm::vec3 offset, glm::vec3 size) {
    // Offset comes before size here but after it in AddShape; both are vec3, so a swapped call
    // would still compile.
    AddShape(object, shape, size, colour, offset).castShadows = false;
}
}  // namespace

GhostRun& BuildGhost(Scene& scene, Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    GameObject& figure = scene.CreateGameObject("Ghost");
    // About the runner's size: a body and a head.
    AddPart(figure, PrimitiveShape::Capsule, kGhostBody, {0.0f, 0.42f, 0.0f}, {0.42f, 0.84f, 0.32f});
    GameObject& head = figure.CreateChild("GhostHead");
    // Spans 0.85 to 1.11 in height, just clear of the body's top at 0.84.
    AddPart(head, PrimitiveShape::Sphere, kGhostBody, {0.0f, 0.98f, 0.0f}, glm::vec3(0.26f));
    GameObject& pile = figure.CreateChild("GhostPile");
    // One unit tall and centred on its own origin, so a y scale of h makes it h tall, reaching h /
    // 2 above and below that origin.
    AddPart(pile, PrimitiveShape::Cylinder, kGhostPile, glm::vec3(0.0f), {0.3f, 1.0f, 0.3f});

    GameObject& marker = scene.CreateGameObject("GhostTurnBack");
    // A post that rises well over the course, with a flag.
    AddPart(marker, PrimitiveShape::Box, kGhostMarker, {0.0f, 1.0f, 0.0f}, {0.08f, 2.0f, 0.08f});
    GameObject& flag = marker.CreateChild("GhostTurnBackFlag");
    // Reaches from the post's centre line to x = -0.5, and from 1.65 to 1.95 in height, just under
    // the post's top at 2.0.
    AddPart(flag, PrimitiveShape::Box, kGhostMarker, {-0.25f, 1.8f, 0.0f}, {0.5f, 0.3f, 0.04f});

    auto& ghost = scene.CreateGameObject("GhostRun")
                      .AddComponent<GhostRun>(GhostRun::Links{
                          .dailyCourse = assets.single<DailyCourseAsset>(),
                          .gameKeys = assets.single<GameKeysAsset>(),
                          .GameStartEvent = channels.GameStartEvent,
                          .CharcterTurnBackEvent = channels.CharcterTurnBackEvent,
                          .LevelCompleteEvent = channels.LevelCompleteEvent,
                          .GameOverEvent = channels.GameOverEvent,
                          .getMeCurrentSelectedPlayerEvent = channels.getMeCurrentSelectedPlayerEvent,
                      });
    // Links carries only assets and channels, so these three pointers have to be filled in
    // separately.
    ghost.Figure = &figure;
    ghost.PileColumn = &pile;
    ghost.TurnBackMarker = &marker;
    return ghost;
}

}  // namespace hh
