#pragma once
// Keeps only the stretch of course around the runner active.
//
// The course never loses a segment (the runner comes home over every one it passed), so a long run
// would otherwise make every frame pay for every segment: the coins' spin tweens, colliders, renderers.
// Segments lie in order along +z, so the ones within `margin` of the runner form one run of indices;
// each frame the window is found by binary search and only the segments that enter or leave it are
// switched, so the cost does not grow with the length of the course.

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

class RandomTrackGeneration;

class TrackActivationWindow : public Component {
  public:
    Ref<RandomTrackGeneration> generation;
    Ref<Transform> target;        // the runner; found by its "Player" tag while unset
    float margin = 50.0f;         // units of course kept on each side of the runner
    float searchInterval = 0.5f;  // seconds between looks for a runner while there is none

    void LateUpdate() override;

    // Index range [first, last) of the segments kept active, for tests.
    [[nodiscard]] size_t first() const { return first_; }
    [[nodiscard]] size_t last() const { return last_; }

  private:
    struct Span {
        float startZ;
        float endZ;
    };
    void LearnNewSegments();
    void SetSegmentsActive(size_t from, size_t to, bool active);

    std::vector<Span> spans_;
    size_t first_ = 0;
    size_t last_ = 0;
    bool windowSet_ = false;
    float searchCooldown_ = 0.0f;
};

}  // namespace hh
