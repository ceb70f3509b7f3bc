#include "content/RunTemplates.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "character/BeltContainer.h"
#include "character/BeltStatsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "content/HurdleKinds.h"
#include "content/HurdleModels.h"
#include "core/Assets.h"
#include "core/DelegateReturnBoolAsset.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "run/BeltInfo.h"
#include "run/CoinInfo.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"

namespace hh {

namespace {

constexpr glm::vec4 kGold{1.0f, 0.80f, 0.12f, 1.0f};

// A coin stands on its edge facing the runner; in the pile its mesh lies flat (local rotation zero),
// 0.05 thick so that coins stacked 0.069 apart show a gap. The trigger box becomes the fallen coin's
// flat solid box when a run fails.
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
    auto& coin = root.AddComponent<CoinInfo>();
    coin.mesh_ = &mesh;
    coin.soundData = sounds;
    coin.AS = &root.AddComponent<AudioSource>();
}

void BuildHurdle(GameObject& root, const HurdleKind& kind, SoundDataAsset* sounds,
                 DelegateReturnBoolAsset* boostQuestion) {
    const HurdleModelParts parts = HurdleModels::Build(kind.model, root);
    auto& hurdle = root.AddComponent<HurdleInfo>();
    hurdle.hurdleCredentialsAsset = kind.credentials;
    hurdle.OrignalMeshes = parts.intact;
    hurdle.BrokenMeshes = parts.broken;
    hurdle.rigs = parts.pieces;
    hurdle.AS = &root.AddComponent<AudioSource>();
    hurdle.soundData = sounds;
    hurdle.IsSpeedBoastModeEvent = boostQuestion;
}

// Leather, black, red and gold straps, by the belt's place in the shop.
glm::vec4 BeltColour(size_t index) {
    constexpr glm::vec4 colours[] = {{0.45f, 0.28f, 0.14f, 1.0f},
                                     {0.12f, 0.12f, 0.14f, 1.0f},
                                     {0.70f, 0.12f, 0.12f, 1.0f},
                                     {0.85f, 0.68f, 0.20f, 1.0f}};
    return colours[index % std::size(colours)];
}

// A strap round the waist (the belt's origin) with a buckle in front; stamina slots hang down the
// right side towards the back, boost slots down the left. Slots are scaled to 0.6, so the bottles on
// the belt are small; a thrown bottle keeps that size.
void BuildBelt(GameObject& root, const BeltStatsAsset& stats, glm::vec4 strapColour) {
    GameObject& strap = root.CreateChild("Strap");
    auto& band = strap.AddComponent<MeshRenderer>();
    band.shape = PrimitiveShape::Cylinder;
    band.color = strapColour;
    band.size = {0.56f, 0.07f, 0.56f};
    GameObject& buckle = root.CreateChild("Buckle");
    buckle.transform().SetLocalPosition({0.0f, 0.0f, 0.285f});
    auto& plate = buckle.AddComponent<MeshRenderer>();
    plate.color = kGold;
    plate.size = {0.1f, 0.08f, 0.02f};

    auto& belt = root.AddComponent<BeltInfo>();
    constexpr float kRadius = 0.31f;
    auto addSlots = [&](std::vector<Ref<GameObject>>& slots, int32_t count, float side, const char* name) {
        for (int32_t i = 0; i < count; ++i) {
            const float angle = glm::radians(70.0f + 32.0f * static_cast<float>(i));
            GameObject& slot = root.CreateChild(fmt::format("{}{}", name, i));
            slot.transform().SetLocalPosition(
                {side * std::sin(angle) * kRadius, -0.06f, std::cos(angle) * kRadius});
            slot.transform().SetLocalScale(glm::vec3(0.6f));
            slots.emplace_back(&slot);
        }
    };
    addSlots(belt.StaminaPositions, stats.totalStaminaBottles, 1.0f, "StaminaSlot");
    addSlots(belt.BoastPositions, stats.totalBoastBottles, -1.0f, "BoastSlot");
}

}  // namespace

void CreateRunTemplates(Assets& assets) {
    auto& templates = assets.single<RunTemplates>();
    SoundDataAsset* sounds = &assets.single<SoundDataAsset>();
    auto* boostQuestion = &assets.channel<DelegateReturnBoolAsset>("IsSpeedBoastModeEvent");

    Prefab& coin = assets.get<Prefab>("CoinTemplate");
    coin.name = "Coin";
    coin.build = [sounds](GameObject& root) { BuildCoin(root, sounds); };
    templates.coin = &coin;

    templates.hurdles.clear();
    for (const HurdleKind& kind : assets.single<HurdleKinds>().kinds) {
        const int32_t id = kind.credentials->Id->Id;
        Prefab& hurdle = assets.get<Prefab>(fmt::format("HurdleTemplate{}", id));
        hurdle.name = fmt::format("Hurdle {}", kind.model);
        hurdle.build = [kind, sounds, boostQuestion](GameObject& root) {
            BuildHurdle(root, kind, sounds, boostQuestion);
        };
        templates.hurdles.push_back(&hurdle);
    }

    const std::vector<BeltStatsAsset*>& belts = assets.single<BeltContainer>().Belts;
    for (size_t i = 0; i < belts.size(); ++i) {
        BeltStatsAsset* stats = belts[i];
        Prefab& belt = assets.get<Prefab>(fmt::format("Belt{}.BeltObject", stats->BeltIdentity->Id));
        belt.name = fmt::format("Belt {}", stats->BeltIdentity->Id);
        const glm::vec4 colour = BeltColour(i);
        belt.build = [stats, colour](GameObject& root) { BuildBelt(root, *stats, colour); };
        stats->BeltObject = &belt;
    }
}

}  // namespace hh
