#include "content/prefabs/RunTemplates.h"

#include <fmt/format.h>

#include <initializer_list>
#include <string>

#include "character/UniqueIdentityAsset.h"
#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/data/HurdleKinds.h"
#include "content/models/HurdleModels.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "presentation/TweenAnimationSystem.h"
#include "run/BeltInfo.h"
#include "run/BottleInfo.h"
#include "run/CoinInfo.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"

namespace hh {

namespace {

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.12f, 1.0f};
constexpr int32_t kStaminaBottleId = 1;  // any other id is a boost bottle
constexpr int32_t kBoastBottleId = 2;
// A coin on the course turns a quarter about the vertical every this many seconds, evenly.
constexpr float kCoinQuarterTurnSeconds = 0.4f;

// A coin stands on its edge facing the runner; in the pile its mesh lies flat (local rotation zero),
// 0.05 thick so that coins stacked 0.069 apart show a gap. The trigger box becomes the fallen coin's
// flat solid box when a run fails. While it lies on the course the mesh spins about the vertical: each
// loop turns a further quarter (the start angle plus 90 degrees of heading), which the pickup removes.
void BuildCoin(GameObject& root, SoundDataAsset* sounds) {
    root.tag = std::string(Tags::Coin);
    auto& box = root.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({0.3f, 0.3f, 0.3f});
    GameObject& meshObject = root.CreateChild("Mesh");
    meshObject.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& mesh = meshObject.AddComponent<MeshRenderer>();
    mesh.shape = PrimitiveShape::Cylinder;
    mesh.color = kGold;
    mesh.size = {0.3f, 0.05f, 0.3f};
    auto& spin = meshObject.AddComponent<TweenAnimationSystem>();
    spin.enableRotationAnimation = true;
    spin.LocalRotation = true;
    spin.Rotation_ = {90.0f, 90.0f, 0.0f};
    spin.rotationSpeed = kCoinQuarterTurnSeconds;
    spin.RotationLoopType = LoopType::Incremental;
    spin.ease = Ease::Linear;
    auto& coin = root.AddComponent<CoinInfo>(CoinInfo::Links{*sounds});
    coin.mesh_ = &mesh;
    coin.AS = &root.AddComponent<AudioSource>();
}

void BuildHurdle(GameObject& root, const HurdleKind& kind, SoundDataAsset* sounds,
                 DelegateReturnBoolAsset* boostQuestion, DelegateWithTwoFloatsAsset* hit) {
    const HurdleModelParts parts = HurdleModels::Build(kind.model, root);
    auto& hurdle = root.AddComponent<HurdleInfo>(HurdleInfo::Links{
        .soundData = *sounds, .IsSpeedBoastModeEvent = *boostQuestion, .HurdleHitEvent = *hit});
    hurdle.hurdleCredentialsAsset = kind.credentials;
    hurdle.OrignalMeshes = parts.intact;
    hurdle.BrokenMeshes = parts.broken;
    hurdle.rigs = parts.pieces;
    hurdle.AS = &root.AddComponent<AudioSource>();
}

struct BottlePart {
    PrimitiveShape shape;
    glm::vec4 colour;
    float y;  // centre height; the bottle's origin is its middle
    glm::vec3 size;
};

// A bottle about 0.34 tall around its origin, matching the solid box it gets when thrown.
void BuildBottle(GameObject& root, std::initializer_list<BottlePart> parts, UniqueIdentityAsset* type,
                 DelegateEventAsset* boost, SoundDataAsset* sounds) {
    // A thrown bottle lies on the track without stopping the runner, who drinks it by running into it.
    root.layer = GameLayers::Debris;
    int i = 0;
    for (const BottlePart& part : parts) {
        GameObject& object = root.CreateChild(fmt::format("Part{}", i++));
        object.transform().SetLocalPosition({0.0f, part.y, 0.0f});
        auto& mesh = object.AddComponent<MeshRenderer>();
        mesh.shape = part.shape;
        mesh.color = part.colour;
        mesh.size = part.size;
    }
    root.AddComponent<BottleInfo>(
        BottleInfo::Links{.Type = *type, .ActivateSpeedBoastEvent = *boost, .soundData = *sounds});
}

// Stamina: a green cylinder bottle with a white cap. Boost: a violet round flask with a long pale
// neck and a red stopper (an orange one passed for a coin, or for the stamina bottle, with red-green
// colour blindness).
void BuildStaminaBottle(GameObject& root, UniqueIdentityAsset* type, DelegateEventAsset* boost,
                        SoundDataAsset* sounds) {
    BuildBottle(root,
                {{PrimitiveShape::Cylinder, {0.25f, 0.75f, 0.35f, 1.0f}, -0.05f, {0.15f, 0.24f, 0.15f}},
                 {PrimitiveShape::Cylinder, {0.20f, 0.62f, 0.30f, 1.0f}, 0.105f, {0.06f, 0.07f, 0.06f}},
                 {PrimitiveShape::Cylinder, {0.95f, 0.95f, 0.95f, 1.0f}, 0.155f, {0.07f, 0.03f, 0.07f}}},
                type, boost, sounds);
}

void BuildBoastBottle(GameObject& root, UniqueIdentityAsset* type, DelegateEventAsset* boost,
                      SoundDataAsset* sounds) {
    BuildBottle(root,
                {{PrimitiveShape::Sphere, {0.75f, 0.25f, 0.85f, 1.0f}, -0.09f, {0.16f, 0.16f, 0.16f}},
                 {PrimitiveShape::Cylinder, {0.90f, 0.80f, 0.95f, 1.0f}, 0.065f, {0.05f, 0.15f, 0.05f}},
                 {PrimitiveShape::Box, {0.85f, 0.10f, 0.10f, 1.0f}, 0.155f, {0.06f, 0.03f, 0.06f}}},
                type, boost, sounds);
}

}  // namespace

void CreateRunTemplates(Assets& assets) {
    GameChannels& channels = GameChannels::Of(assets);
    auto& templates = assets.single<RunTemplates>();
    SoundDataAsset* sounds = &assets.single<SoundDataAsset>();
    auto* boostQuestion = &channels.IsSpeedBoastModeEvent;

    Prefab& coin = assets.get<Prefab>("CoinTemplate");
    coin.name = "Coin";
    coin.build = [sounds](GameObject& root) { BuildCoin(root, sounds); };
    templates.coin = &coin;

    auto* hit = &channels.HurdleHitEvent;
    templates.hurdles.clear();
    for (const HurdleKind& kind : assets.single<HurdleKinds>().kinds) {
        const int32_t id = kind.credentials->Id->Id;
        Prefab& hurdle = assets.get<Prefab>(fmt::format("HurdleTemplate{}", id));
        hurdle.name = fmt::format("Hurdle {}", kind.model);
        hurdle.build = [kind, sounds, boostQuestion, hit](GameObject& root) {
            BuildHurdle(root, kind, sounds, boostQuestion, hit);
        };
        templates.hurdles.push_back(&hurdle);
    }

    auto& staminaType = assets.get<UniqueIdentityAsset>("StaminaBottle.Type");
    staminaType.Id = kStaminaBottleId;
    auto& boastType = assets.get<UniqueIdentityAsset>("BoastBottle.Type");
    boastType.Id = kBoastBottleId;
    auto* boost = &channels.ActivateSpeedBoastEvent;
    Prefab& stamina = assets.get<Prefab>("StaminaBottleTemplate");
    stamina.name = "StaminaBottle";
    stamina.build = [type = &staminaType, boost, sounds](GameObject& root) {
        BuildStaminaBottle(root, type, boost, sounds);
    };
    templates.staminaBottle = &stamina;
    Prefab& boast = assets.get<Prefab>("BoastBottleTemplate");
    boast.name = "BoastBottle";
    boast.build = [type = &boastType, boost, sounds](GameObject& root) {
        BuildBoastBottle(root, type, boost, sounds);
    };
    templates.boastBottle = &boast;
}

}  // namespace hh
