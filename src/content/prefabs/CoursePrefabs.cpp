/*
 * Lays out course segments from authored data: ground pieces, coins, empty marks for the hurdles
 * and a mark at the end. CoursePrefabs::Build creates no scene objects; it stores one closure per
 * segment and works out ground profiles and lean weights straight from the data, so those can be
 * read before anything is built. When a closure runs, BuildSegment walks the stretches with a
 * running distance and height, hands each to the column or ramp builder, and notes the marks in
 * the root's TrackInfo. Slots, their templates and the lean weights share one order, so an index
 * into one fits the others.
 */
#include "content/prefabs/CoursePrefabs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/GameLayers.h"
#include "content/models/Shapes.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "track/TrackInfo.h"

namespace hh {

namespace {

BoxCollider& AddGroundCollider(GameObject& object, glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f)) {
    object.layer = GameLayers::Default;
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    return box;
}

// Lighter bands across a stretch's top, a band's length apart, from `from` to `to` along its z: painted
// stripes that show the pace. `y` is the top's height on `object`.
void AddBands(GameObject& object, float from, float to, float y, glm::vec4 colour, float width) {
    constexpr float kBand = 1.0f;
    const glm::vec4 light = glm::mix(colour, glm::vec4(1.0f), 0.16f);
    // Starts half a band in and draws only bands that fit whole, so a stretch 4 long, from -2 to
    // 2, gets bands at -1.5 to -0.5 and 0.5 to 1.5. The half gaps at both ends add up to a full
    // one where two such stretches meet. The small tolerance keeps a last band that rounding would
    // drop.
    for (float z = from + 0.5f * kBand; z + kBand <= to + 1e-3f; z += 2.0f * kBand) {
        AddShape(object, PrimitiveShape::Plane, {width, 1.0f, kBand}, {light.x, light.y, light.z, 1.0f},
                 {0.0f, y + 0.012f, z + 0.5f * kBand})
            .castShadows = false;
    }
}

// A flat or mud stretch: a solid column from the base up to the surface.
void BuildLevel(GameObject& segment, const GroundStretch& s, float z0, float h, float floor, glm::vec4 colour,
                const CourseLook& look, int number) {
    const bool mud = s.kind == StretchKind::Mud;
    GameObject& g = segment.CreateChild(fmt::format("{}{}", mud ? "Mud" : "Ground", number));
    if (mud) g.tag = std::string(Tags::Mud);
    const float height = h - floor;
    // The column is centred between floor and surface: with h 1 and floor -0.6 it is 1.6 high,
    // sits at y 0.2 and tops out at 1.
    g.transform().SetLocalPosition({0.0f, (h + floor) * 0.5f, z0 + s.length * 0.5f});
    const glm::vec3 size{look.width, height, s.length};
    AddShape(g, PrimitiveShape::Box, size, mud ? look.mudColour : colour);
    if (!mud) AddBands(g, -0.5f * s.length, 0.5f * s.length, 0.5f * height, colour, look.width);
    AddGroundCollider(g, size);
}

// A ramp: a wedge on a base for the eye, and a slab whose top face is the slope for the feet.
void BuildRamp(GameObject& segment, const GroundStretch& s, float z0, float h0, float floor, glm::vec4 colour,
               const CourseLook& look, int number) {
    const float h1 = h0 + Rise(s);
    const float low = std::min(h0, h1);
    const float rise = std::fabs(h1 - h0);
    const float zMid = z0 + s.length * 0.5f;

    GameObject& ramp = segment.CreateChild(fmt::format("Ramp{}", number));
    ramp.transform().SetLocalPosition({0.0f, low, zMid});
    // The ramp's origin is at the height of its lower end, so the base hangs below it: low 1 and
    // floor -0.6 give a box 1.6 high centred at -0.8. A base of no thickness is left out.
    if (low - floor > 1e-4f) {
        AddShape(ramp, PrimitiveShape::Box, {look.width, low - floor, s.length}, colour,
                 {0.0f, (floor - low) * 0.5f, 0.0f});
    }
    GameObject& wedge = ramp.CreateChild("Wedge");
    wedge.transform().SetLocalPosition({0.0f, rise * 0.5f, 0.0f});
    // The wedge rises towards +z; a ramp down is the same wedge turned round.
    if (s.kind == StretchKind::Down) wedge.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    AddShape(wedge, PrimitiveShape::Ramp, {look.width, rise, s.length}, colour);

    // The slab: centred under the middle of the slope, tilted about x so that +z climbs the slope.
    const float slope = std::atan2(h1 - h0, s.length);
    const float along = std::sqrt(s.length * s.length + (h1 - h0) * (h1 - h0));
    GameObject& surface = ramp.CreateChild("Slope");
    const glm::vec3 mid{0.0f, (h0 + h1) * 0.5f - low, 0.0f};
    // The slope's upward normal. Sinking the slab's centre by half its thickness along it, not
    // straight down, leaves the top face on the slope: a rise of 3 over a length of 4 gives a slab
    // 5 long, a normal of (0, 0.8, -0.6) and, at thickness 0.3, a centre 0.12 lower and 0.09
    // further along z than the middle of the slope.
    const glm::vec3 slabUp{0.0f, std::cos(slope), -std::sin(slope)};
    surface.transform().SetLocalPosition(mid - slabUp * (look.slabThickness * 0.5f));
    surface.transform().SetLocalEulerAngles({-glm::degrees(slope), 0.0f, 0.0f});
    AddGroundCollider(surface, {look.width, look.slabThickness, along});
    AddBands(surface, -0.5f * along, 0.5f * along, 0.5f * look.slabThickness, colour, look.width);
}

}  // namespace

std::vector<TrackStretch> GroundProfile(const SegmentData& segment) {
    std::vector<TrackStretch> out;
    out.reserve(segment.ground.size());
    for (const GroundStretch& s : segment.ground)
        out.push_back({s.length, Rise(s), s.kind == StretchKind::Mud});
    return out;
}

void BuildSegment(GameObject& root, const SegmentData& segment, const glm::vec4& groundColour,
                  const Prefab& coin, const CourseLook& look) {
    auto& info = root.AddComponent<TrackInfo>();

    float lowest = 0.0f;
    {
        float h = 0.0f;
        // Takes the lowest height at any stretch's end, the start at 0 included, so that all
        // pieces stand on one floor. Rises of -1 and +2 give heights -1 and 1, a lowest of -1 and,
        // with a base depth of 0.6, a floor at -1.6.
        for (const GroundStretch& s : segment.ground) lowest = std::min(lowest, h += Rise(s));
    }
    const float floor = lowest - look.baseDepth;

    float z = 0.0f;
    float h = 0.0f;
    int number = 1;
    info.ground = GroundProfile(segment);
    for (const GroundStretch& s : segment.ground) {
        if (s.kind == StretchKind::Up || s.kind == StretchKind::Down) {
            BuildRamp(root, s, z, h, floor, groundColour, look, number);
        } else {
            BuildLevel(root, s, z, h, floor, groundColour, look, number);
        }
        z += s.length;
        h += Rise(s);
        ++number;
    }

    GameObject& coins = root.CreateChild("Coins");
    for (const glm::vec3& p : segment.CoinPositions()) {
        GameObject& object = coins.CreateChild(coin.name);
        object.transform().SetLocalPosition(p);
        if (coin.build) coin.build(object);
    }

    for (size_t i = 0; i < segment.hurdles.size(); ++i) {
        GameObject& place = root.CreateChild(fmt::format("HurdlePlace{}", i + 1));
        place.transform().SetLocalPosition({0.0f, segment.HeightAt(segment.hurdles[i]), segment.hurdles[i]});
        info.hurdlesPositions.emplace_back(place);
        // A missing, zero or negative twin distance means a single hurdle. It still gets an empty
        // entry below, so that hurdleTwins and hurdlesPositions match index for index.
        const float twin = i < segment.hurdleTwins.size() ? segment.hurdleTwins[i] : 0.0f;
        if (twin > 0.0f) {
            GameObject& second = place.CreateChild("Twin");
            second.transform().SetLocalPosition({0.0f, 0.0f, twin});
            info.hurdleTwins.emplace_back(second);
        } else {
            info.hurdleTwins.emplace_back();
        }
    }

    GameObject& connector = root.CreateChild("Connector");
    connector.transform().SetLocalPosition({0.0f, segment.EndHeight(), segment.Length()});
    info.connector = connector;
}

void CoursePrefabs::Build(const CourseData& course, const Prefab& coin, const CourseLook& look,
                          const std::map<int32_t, const Prefab*>& hurdles) {
    prefabs_.clear();
    slots_.clear();
    leans_.clear();
    for (const LeanData& lean : course.leans) {
        CourseLean& out = leans_.emplace_back();
        out.name = lean.name;
        out.weight = lean.weight;
        for (const SlotData& slot : course.slots) {
            std::vector<float>& weights = out.slots.emplace_back();
            for (const SegmentData& segment : slot.segments)
                weights.push_back(lean.WeightOf(segment.Shape()));
        }
    }
    for (const SlotData& slot : course.slots) {
        TrackStruck& out = slots_.emplace_back();
        for (int32_t id : slot.hurdleKinds) {
            const auto found = hurdles.find(id);
            // An id without a template is passed over, so the list can be shorter than the slot's
            // kinds, or empty.
            if (found != hurdles.end()) out.hurdles.push_back(found->second);
        }
        for (const SegmentData& segment : slot.segments) {
            Prefab& prefab = prefabs_.emplace_back();
            prefab.name = fmt::format("{}: {}", slot.name, segment.name);
            // Segment, colour and look are copied into the closure, so it does not refer back to
            // the course data; the coin template is only referred to.
            prefab.build = [segment, colour = slot.colour, &coin, look](GameObject& root) {
                BuildSegment(root, segment, colour, coin, look);
            };
            out.tracks.push_back(&prefab);
            out.grounds.push_back(GroundProfile(segment));
        }
    }
}

}  // namespace hh
