// Change notification of watched transforms: own changes, ancestors' changes, re-parenting.

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Keeps the reported transforms in order of arrival, so tests can check both how often and for
// whom a report came. The pointers are not owned.
struct CountingWatcher : TransformWatcher {
    void OnTransformChanged(Transform& changed) override { seen.push_back(&changed); }
    std::vector<Transform*> seen;
};

class TransformWatcherTest : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    Transform& root = scene.CreateGameObject("root").transform();
    Transform& child = scene.CreateGameObject("child", &root).transform();
    Transform& grandchild = scene.CreateGameObject("grandchild", &child).transform();
    Transform& other = scene.CreateGameObject("other").transform();
};

// Walks through the setters one at a time and expects each to report. The counts are only required
// to be above zero, so a setter built from several smaller changes may report more than once.
TEST_F(TransformWatcherTest, EveryKindOfChangeIsReported) {
    CountingWatcher watcher;
    grandchild.AddWatcher(watcher);
    // Clearing first means each result counts only the reports caused by that one change.
    const auto changes = [&](auto&& change) {
        watcher.seen.clear();
        change();
        return watcher.seen.size();
    };
    EXPECT_GT(changes([&] { grandchild.SetLocalPosition({1, 0, 0}); }), 0u);
    EXPECT_GT(changes([&] { grandchild.SetPosition({0, 1, 0}); }), 0u);
    EXPECT_GT(changes([&] { grandchild.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }), 0u);
    EXPECT_GT(changes([&] { grandchild.SetEulerAngles({0, 10, 0}); }), 0u);
    EXPECT_GT(changes([&] { grandchild.SetLocalScale({2, 2, 2}); }), 0u);
    EXPECT_GT(changes([&] { grandchild.Rotate({0, 5, 0}); }), 0u);
    EXPECT_GT(changes([&] { grandchild.LookAt(glm::vec3(5, 0, 5)); }), 0u);
    // The watcher sits two levels below `root`, so a report must travel through `child`, which has
    // no watcher of its own.
    EXPECT_GT(changes([&] { root.SetPosition({3, 0, 0}); }), 0u) << "an ancestor moved";
    EXPECT_GT(changes([&] { child.SetLocalScale({1, 3, 1}); }), 0u);
    EXPECT_EQ(changes([&] { other.SetPosition({1, 1, 1}); }), 0u) << "an unrelated object";
    EXPECT_EQ(changes([&] { (void)grandchild.position(); }), 0u) << "reading is not a change";
    // The watcher is a local and the transforms belong to the fixture, which outlives the test
    // body. It has to be taken off before it goes out of scope.
    grandchild.RemoveWatcher(watcher);
    EXPECT_EQ(changes([&] { root.SetPosition({0, 0, 0}); }), 0u);
}

TEST_F(TransformWatcherTest, ReparentingMovesTheWatchBetweenBranches) {
    CountingWatcher watcher;
    grandchild.AddWatcher(watcher);
    grandchild.SetParent(&other);
    EXPECT_FALSE(watcher.seen.empty()) << "a new parent is a change";
    // Drops the report of the re-parenting itself, so the next check sees only what moving the old
    // root causes.
    watcher.seen.clear();
    root.SetPosition({5, 0, 0});
    EXPECT_TRUE(watcher.seen.empty()) << "the old branch no longer carries it";
    other.SetPosition({0, 5, 0});
    EXPECT_EQ(watcher.seen.size(), 1u);
    // The report names the watched transform, not the ancestor that moved.
    EXPECT_EQ(watcher.seen[0], &grandchild);
    grandchild.SetParent(nullptr);
    // Cleared after the detaching because that step may report as well. Only the later move of
    // `other` is under test.
    watcher.seen.clear();
    other.SetPosition({0, 6, 0});
    EXPECT_TRUE(watcher.seen.empty());
    grandchild.RemoveWatcher(watcher);
}

// One change at the root must give each watcher exactly one report, carrying its own transform.
// Reports go down the hierarchy only: the later change to `grandchild` raises the lower count to 2
// and leaves the upper at 1.
TEST_F(TransformWatcherTest, SeveralWatchersAtDifferentDepths) {
    CountingWatcher upper, lower;
    child.AddWatcher(upper);
    grandchild.AddWatcher(lower);
    root.SetLocalPosition({1, 2, 3});
    ASSERT_EQ(upper.seen.size(), 1u);
    ASSERT_EQ(lower.seen.size(), 1u);
    EXPECT_EQ(upper.seen[0], &child);
    EXPECT_EQ(lower.seen[0], &grandchild);
    grandchild.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(upper.seen.size(), 1u) << "a child's change does not concern its parent";
    EXPECT_EQ(lower.seen.size(), 2u);
    child.RemoveWatcher(upper);
    grandchild.RemoveWatcher(lower);
}

}  // namespace
}  // namespace hh
