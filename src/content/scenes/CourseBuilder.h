#pragma once
// Builds the course of the gameplay scene: the start area with the runner's place, the home line and
// the finish line, the generator with its slots, hurdles and creation trigger, and the tutorial trigger.
//
// Layout along +z on the centre line x = 0: the start platform ends at z = 0, where the first segment
// attaches (StartingPoint). The runner starts on the platform, behind the home line, so it crosses
// the line once on the way out (ignored) and again on the way home (banks the pile).

#include <glm/glm.hpp>
#include <vector>

#include "content/data/CourseLayout.h"
#include "platform/scene/Prefab.h"

namespace hh {

class Assets;
class GameObject;
class LevelCompleteDetection;
class RandomTrackGeneration;
class Scene;

struct CourseObjects {
    RandomTrackGeneration* generator = nullptr;
    // The runner is placed at the parent of CharacterStartingPosition.
    GameObject* characterStartingPosition = nullptr;
    LevelCompleteDetection* homeLine = nullptr;
    GameObject* finishLine = nullptr;
};

// `hurdles`: the hurdle templates; the first five are the ones allowed at the start of the course.
CourseObjects BuildCourse(Scene& scene, Assets& assets, std::vector<const Prefab*> hurdles,
                          const CourseLayout& layout = {});

}  // namespace hh
