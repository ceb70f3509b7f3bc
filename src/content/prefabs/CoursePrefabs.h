#pragma once
// Turns the authored course (CourseData) into segment templates: one Prefab per segment, grouped into
// the generator's slots. Built once at start-up and kept in the registry, so the templates outlive
// every gameplay scene that clones them.
//
// A segment's objects, in its own frame (it runs along +z from z = 0):
// - ground: one solid column per flat or mud stretch (its top is the surface), and per ramp a
//   tilted slab whose top is the slope, drawn as a wedge on a base; every ground collider is on the
//   course's layer (GameLayers::Default), which the runner's ground rays see; mud ones are tagged "Mud";
// - coins: clones of the coin template (tag "Coin", trigger box, standing disc);
// - hurdle places (a double one with its twin as a child) and the connector: empty objects, level,
//   on the surface.

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "content/data/CourseData.h"
#include "platform/scene/Prefab.h"
#include "track/CourseLean.h"
#include "track/TrackStruck.h"

namespace hh {

class GameObject;

struct CourseLook {
    float width = 3.0f;          // of the ground, across x
    float baseDepth = 0.6f;      // the ground's solid reaches this far below the segment's lowest point
    float slabThickness = 0.3f;  // of a ramp's collider
    glm::vec4 mudColour{0.36f, 0.25f, 0.14f, 1.0f};
};

// A segment's ground as its TrackInfo holds it: each stretch's length, rise and whether it is mud.
[[nodiscard]] std::vector<TrackStretch> GroundProfile(const SegmentData& segment);

// Builds one segment under `root` (the template's root object); each coin is built by `coin`.
void BuildSegment(GameObject& root, const SegmentData& segment, const glm::vec4& groundColour,
                  const Prefab& coin, const CourseLook& look = {});

class CoursePrefabs {
  public:
    // (Re)builds the templates from the course, its coins from `coin`, which must outlive them; earlier
    // slot lists become invalid. A slot's own hurdle mix is taken from `hurdles` by Id.
    void Build(const CourseData& course, const Prefab& coin, const CourseLook& look = {},
               const std::map<int32_t, const Prefab*>& hurdles = {});

    // The generator's slot lists, in course order.
    [[nodiscard]] const std::vector<TrackStruck>& slots() const { return slots_; }
    // The course's leans, each with a weight per template of every slot, in the slot lists' order.
    [[nodiscard]] const std::vector<CourseLean>& leans() const { return leans_; }

  private:
    std::deque<Prefab> prefabs_;  // a deque keeps the addresses the slot lists hold
    std::vector<TrackStruck> slots_;
    std::vector<CourseLean> leans_;
};

}  // namespace hh
