// Cached world placement: every read after a change, at any level of the hierarchy, must give what the
// parent chain gives when composed afresh from the local values.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

// The world placement of `t` composed from the local values of its chain, without any cache.
struct Fresh {
    // The three parts are accumulated separately, because rotation and scale cannot in general be
    // read back from a matrix that mixes rotation with uneven scale.
    glm::mat4 matrix{1.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 scale{1.0f};
};

// Gives the expected values for the whole file. It reads nothing but parent links and local
// values, so a stale world value cannot slip into both sides of a comparison.
Fresh Compose(const Transform& t) {
    std::vector<const Transform*> chain;
    // Walks up from t but inserts at the front, so the chain runs from the root down and each
    // local value is multiplied on the right of its parent's.
    for (const Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
    Fresh f;
    for (const Transform* p : chain) {
        f.matrix = f.matrix * p->localMatrix();
        // Normalised at each link, so that rounding does not build up over long chains such as the
        // one with 200 links below.
        f.rotation = glm::normalize(f.rotation * p->localRotation());
        // Multiplied per axis, with rotation ignored. For the fixture's leaf this is (2, 2, 2) *
        // (1, 0.5, 1) * (1, 1, 3) = (2, 1, 6).
        f.scale = f.scale * p->localScale();
    }
    return f;
}

// Every world read of `t` agrees with the fresh composition.
void ExpectWorldMatchesChain(const Transform& t, const std::string& what) {
    const Fresh f = Compose(t);
    const std::string label = what + " at " + t.gameObject().name;
    EXPECT_TRUE(VecNear(t.position(), glm::vec3(f.matrix[3]))) << label + " position";
    // q and -q are the same rotation, so the sign of the dot product is dropped; 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(t.rotation(), f.rotation)), 1.0f, 1e-5f) << label << " rotation";
    EXPECT_TRUE(VecNear(t.lossyScale(), f.scale)) << label + " scale";
    // Uses the rotation alone, because the matrix would also bring in the scale and change the
    // vector's length.
    EXPECT_TRUE(VecNear(t.forward(), f.rotation * glm::vec3(0, 0, 1))) << label + " forward";
    const glm::vec3 probe(0.3f, -1.2f, 2.5f);
    EXPECT_TRUE(VecNear(t.TransformPoint(probe), glm::vec3(f.matrix * glm::vec4(probe, 1.0f))))
        << label + " TransformPoint";
    const glm::vec3 world(4.0f, 1.0f, -3.0f);
    // The tolerance is wider here, since inverting the matrix adds rounding error of its own.
    EXPECT_TRUE(VecNear(t.InverseTransformPoint(world),
                        glm::vec3(glm::inverse(f.matrix) * glm::vec4(world, 1.0f)), 1e-3f))
        << label + " InverseTransformPoint";
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(VecNear(glm::vec3(t.localToWorldMatrix()[column]), glm::vec3(f.matrix[column])))
            << label + " matrix column " + std::to_string(column);
}

class TransformCacheTest : public ::testing::Test {
  public:  // the cases below reach the fixture's transforms
    // Takes position, angles and scale as local values, relative to the parent given. A null
    // parent makes a root.
    Transform& Make(const std::string& name, Transform* parent, glm::vec3 position, glm::vec3 angles,
                    glm::vec3 scale) {
        Transform& t = scene.CreateGameObject(name, parent).transform();
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(angles);
        t.SetLocalScale(scale);
        return t;
    }
    // Reads every level, so that each cache is filled before the change under test.
    void ReadAll() {
        // The result is thrown away; the read itself is the point. Without it a change could meet
        // a cache that was never filled, and a missing invalidation would go unnoticed.
        for (Transform* t : {&root, &middle, &leaf, &sibling}) (void)t->localToWorldMatrix();
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    // The transforms are initialised in the order of declaration, so each parent must stand above
    // its children. The turns and uneven scales make a wrong order of multiplication show up in
    // the results.
    Transform& root = Make("root", nullptr, {10, 0, 0}, {0, 90, 0}, {2, 2, 2});
    Transform& middle = Make("middle", &root, {0, 1, 3}, {20, 0, 0}, {1, 0.5f, 1});
    Transform& leaf = Make("leaf", &middle, {0.5f, 0, 1}, {0, 0, 30}, {1, 1, 3});
    Transform& sibling = Make("sibling", &root, {-1, 0, 0}, {0, 45, 0}, {1, 1, 1});
};

TEST_F(TransformCacheTest, ReadsAfterAChangeAtAnyLevelFollowTheChain) {
    struct Case {
        const char* what;
        std::function<void(TransformCacheTest&)> change;
    };
    // The cases run one after another on the same hierarchy without a reset, so each starts from
    // what the previous ones left. That works because the expected values are composed afresh
    // every time; a new case can go anywhere in the list.
    const std::vector<Case> cases = {
        {"root local position",
         [](auto& f) {
             f.root.SetLocalPosition({-4, 2, 7});
         }},
        {"root world rotation",
         [](auto& f) {
             f.root.SetEulerAngles({10, -30, 5});
         }},
        {"root scale",
         [](auto& f) {
             f.root.SetLocalScale({1, 3, 0.5f});
         }},
        {"root translate",
         [](auto& f) {
             f.root.Translate({0, 0, 1.5f});
         }},
        {"middle world position",
         [](auto& f) {
             f.middle.SetPosition({1, 1, 1});
         }},
        {"middle local rotation",
         [](auto& f) { f.middle.SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0))); }},
        {"middle rotate",
         [](auto& f) {
             f.middle.Rotate({0, 15, 0});
         }},
        {"middle scale",
         [](auto& f) {
             f.middle.SetLocalScale({2, 2, 2});
         }},
        {"middle look at", [](auto& f) { f.middle.LookAt(glm::vec3(0, 5, 0)); }},
        {"leaf local position",
         [](auto& f) {
             f.leaf.SetLocalPosition({0, -2, 0});
         }},
        {"leaf position and rotation",
         [](auto& f) {
             f.leaf.SetPositionAndRotation({3, 3, 3}, glm::angleAxis(1.0f, glm::vec3(1, 0, 0)));
         }},
        {"leaf local angles",
         [](auto& f) {
             f.leaf.SetLocalEulerAngles({0, 0, 90});
         }},
        {"sibling moved",
         [](auto& f) {
             f.sibling.SetLocalPosition({5, 5, 5});
         }},
        {"root then leaf",
         [](auto& f) {
             f.root.SetLocalPosition({0, 0, 0});
             f.leaf.SetLocalScale({0.5f, 0.5f, 0.5f});
         }},
        {"root read between two changes",
         [](auto& f) {
             f.root.SetLocalPosition({1, 2, 3});
             (void)f.root.position();  // only the root is fresh again; its subtree is still stale
             f.root.SetEulerAngles({0, 180, 0});
         }},
        {"middle read between two root changes",
         [](auto& f) {
             // The read that follows goes through root and middle but not leaf. The second change
             // must therefore reach fresh and stale levels alike.
             f.root.SetLocalPosition({1, 2, 3});
             (void)f.middle.position();
             f.root.SetLocalScale({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        ReadAll();
        c.change(*this);
        // All four transforms are checked, not just the changed one, so a change that fails to
        // reach a child or disturbs a sibling is caught.
        for (const Transform* t : {&root, &middle, &leaf, &sibling}) ExpectWorldMatchesChain(*t, c.what);
    }
}

TEST_F(TransformCacheTest, AWorldSetLandsWhereAsked) {
    ReadAll();
    // The position is given in world space, under two parents that are turned and scaled.
    leaf.SetPosition({7, -1, 2});
    EXPECT_TRUE(VecNear(leaf.position(), {7, -1, 2})) << "leaf position";
    const glm::quat turned = glm::angleAxis(0.4f, glm::normalize(glm::vec3(1, 1, 0)));
    middle.SetRotation(turned);
    EXPECT_NEAR(std::abs(glm::dot(middle.rotation(), turned)), 1.0f, 1e-5f);
    // Only the middle was turned, so the leaf, whose own local values did not change, must still
    // follow it.
    ExpectWorldMatchesChain(leaf, "after the middle turned");
}

TEST_F(TransformCacheTest, ReparentingKeepsWhatItPromisedAndTheSubtreeFollows) {
    Transform& other = Make("other", nullptr, {0, -5, 2}, {0, -90, 10}, {0.5f, 0.5f, 0.5f});
    for (const bool worldStays : {true, false}) {
        SCOPED_TRACE(worldStays ? "world placement stays" : "local placement stays");
        // The previous pass ends with the middle detached, so each pass first hangs it below the
        // root again. In the first pass it is there already.
        middle.SetParent(&root, false);
        ReadAll();
        (void)other.position();
        // Taken before the move. Which of these values must survive depends on the flag: the world
        // pair or the local position.
        const glm::vec3 worldPosition = middle.position();
        const glm::quat worldRotation = middle.rotation();
        const glm::vec3 localPosition = middle.localPosition();

        middle.SetParent(&other, worldStays);
        if (worldStays) {
            EXPECT_TRUE(VecNear(middle.position(), worldPosition, 1e-3f)) << "kept world position";
            EXPECT_NEAR(std::abs(glm::dot(middle.rotation(), worldRotation)), 1.0f, 1e-4f);
        } else {
            EXPECT_TRUE(VecNear(middle.localPosition(), localPosition)) << "kept local position";
        }
        ExpectWorldMatchesChain(middle, "after the move");
        ExpectWorldMatchesChain(leaf, "child after the move");

        // The old parent no longer moves it; the new one does.
        const glm::vec3 before = leaf.position();
        root.SetLocalPosition(root.localPosition() + glm::vec3(0, 10, 0));
        // The expected position is the one read before the old parent moved. Comparing with the
        // chain alone would not show that the link to the old parent is gone.
        EXPECT_TRUE(VecNear(leaf.position(), before)) << "old parent moved";
        other.SetLocalPosition(other.localPosition() + glm::vec3(0, 10, 0));
        ExpectWorldMatchesChain(leaf, "new parent moved");

        middle.SetParent(nullptr, false);
        EXPECT_TRUE(VecNear(middle.position(), middle.localPosition())) << "no parent: world is local";
        ExpectWorldMatchesChain(leaf, "child of a root");
    }
}

TEST_F(TransformCacheTest, SiblingOrderDoesNotMovePlacements) {
    ReadAll();
    const glm::vec3 before = sibling.position();
    // After both calls the middle stands before the sibling again. The order of children has been
    // rewritten twice, and the root's move must still reach both of them.
    sibling.SetAsFirstSibling();
    middle.SetAsFirstSibling();
    root.SetLocalPosition({0, 3, 0});
    ExpectWorldMatchesChain(sibling, "after reordering");
    ExpectWorldMatchesChain(leaf, "after reordering");
    // Makes sure the root's move really arrived: the sibling's height goes from 0 to 3.
    EXPECT_NE(sibling.position(), before);
}

TEST_F(TransformCacheTest, ADeepChainSeesAChangeAtAnyDepth) {
    constexpr int kDepth = 200;
    std::vector<Transform*> chain{&Make("link0", nullptr, {0, 0, 0}, {0, 0, 0}, {1, 1, 1})};
    for (int i = 1; i < kDepth; ++i) {
        // Every third link turns by 2 degrees, 66 links in all, so the chain bends by 132 degrees
        // and its end depends on the order of composition.
        chain.push_back(&Make("link" + std::to_string(i), chain.back(), {0, 0, 0.1f},
                              {0, (i % 3 == 0) ? 2.0f : 0.0f, 0}, {1, 1, 1}));
    }
    Transform& end = *chain.back();
    ExpectWorldMatchesChain(end, "built");
    // Both ends, their neighbours and the middle: links 0, 1, 100, 198 and 199.
    for (const int depth : {0, 1, kDepth / 2, kDepth - 2, kDepth - 1}) {
        SCOPED_TRACE("change at depth " + std::to_string(depth));
        (void)end.position();
        chain[static_cast<size_t>(depth)]->Translate({0, 1, 0});
        ExpectWorldMatchesChain(end, "end of the chain");
        // Link 50 lies below the first two changes and above the other three, so it has to follow
        // the former and stay put for the latter.
        ExpectWorldMatchesChain(*chain[kDepth / 4], "a quarter down");
    }
    // A branch hung below the middle of a fresh chain follows a change above it.
    Transform& branch = Make("branch", chain[kDepth / 2], {1, 0, 0}, {0, 0, 0}, {1, 1, 1});
    (void)branch.position();
    // Link 3 is far above link 100, where the branch hangs. Doubling its scale doubles the offsets
    // below it, so the branch ends up 2 units from link 100 instead of 1.
    chain[3]->SetLocalScale({2, 2, 2});
    ExpectWorldMatchesChain(branch, "branch");
    ExpectWorldMatchesChain(end, "end after the scale");
}

}  // namespace
}  // namespace hh
