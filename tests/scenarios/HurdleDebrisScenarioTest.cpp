// The pieces of a broken hurdle fly off sideways and stay clear of the runner, who runs on through
// them: none is caught by the running body and dragged along the course under its feet.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "platform/physics/Rigidbody.h"
#include "run/HurdleInfo.h"
#include "support/ChannelProbe.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

TEST(HurdleDebrisScenario, NoPieceIsDraggedAlongByTheRunner) {
    testing::PickupCourse course;
    (void)testing::AnswerTo(course.scene, GameChannels::Of(course.assets).IsSpeedBoastModeEvent, false);
    course.live().StaminaController = 0.0f;  // the runner keeps going through every kind
    const auto& templates = course.templates().hurdles;
    ASSERT_GE(templates.size(), 6u);
    std::vector<HurdleInfo*> hurdles;
    for (size_t k = 0; k < templates.size(); ++k) {
        const float z = 2.0f + 6.0f * static_cast<float>(k);
        hurdles.push_back(course.Place(*templates[k], {0.0f, 0.0f, z}).GetComponent<HurdleInfo>());
    }
    course.StartRun();

    struct Watch {
        const Rigidbody* piece;
        float startZ = 0.0f;
        float mostDragged = 0.0f;  // the furthest it moved along the course (it is flung across it)
    };
    std::vector<Watch> watched;
    std::vector<bool> seen(hurdles.size(), false);
    for (int frame = 0; frame < 60 * 12; ++frame) {
        course.Frames(1);
        for (size_t k = 0; k < hurdles.size(); ++k) {
            if (seen[k] || !hurdles[k]->done) continue;
            seen[k] = true;
            for (const Ref<Rigidbody>& piece : hurdles[k]->rigs)
                watched.push_back({piece.get(), piece->transform().position().z});
        }
        for (Watch& w : watched) {
            if (!w.piece->gameObject().activeInHierarchy()) continue;  // cleared away 2 s after the break
            const glm::vec3 p = w.piece->transform().position();
            w.mostDragged = std::max(w.mostDragged, std::abs(p.z - w.startZ));
        }
    }
    ASSERT_EQ(std::count(seen.begin(), seen.end(), true), static_cast<long>(hurdles.size())) << "all broken";
    for (const Watch& w : watched) {
        const std::string name =
            w.piece->transform().parent()->parent()->gameObject().name + " " + w.piece->gameObject().name;
        // Knocking into each other the pieces move a little along the course; one caught by a foot was
        // pushed along in front of the runner until it was cleared away, several units on.
        EXPECT_LT(w.mostDragged, 0.5f)
            << name << " was carried along the course, " << w.mostDragged << " units";
    }
}

}  // namespace
}  // namespace hh
