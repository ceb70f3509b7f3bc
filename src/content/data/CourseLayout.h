#pragma once
// Where the course's fixed pieces stand along +z on the centre line: the start platform ends at z = 0,
// where the first segment attaches; the runner starts on the platform, behind the home line.

#include <glm/glm.hpp>

namespace hh {

struct CourseLayout {
    float startLength = 8.0f;  // of the start platform, behind z = 0
    float runnerZ = -5.0f;     // where the runner stands at the start
    float homeLineZ = -3.0f;
    float tutorialZ = 4.0f;                       // on the first segment, which never carries a hurdle
    glm::vec3 lineTriggerSize{4.0f, 4.0f, 0.5f};  // home line, creation and tutorial triggers
};

}  // namespace hh
