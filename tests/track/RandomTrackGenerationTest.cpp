// The course generator on small test templates with a seeded generator: slot per segment number,
// attachment at the previous connector, the hurdle rule, the creation trigger after each batch, and
// showing the course and the finish line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "support/VecNear.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackInfo.h"

namespace hh {
namespace {

using testing::VecNear;

// Builds course generators from tiny templates and drives them by raising their channel, then
// checks which segments come out, where they stand and which hurdles they carry. Build seeds the
// shared random source and sets up the course, which holds four segments when it returns; each
// raise adds four more. Tests read the result from trackList, often through Names and HurdlesOn.
// Since all generators in a test listen to the same two channels, a course has to be dropped
// before the next one is built and raised.
struct SegmentShape {
    glm::vec3 connector{0.0f, 0.0f, 10.0f};
    glm::vec3 connectorAngles{0.0f};
    int hurdlePlaces = 2;
};

class TrackGenerationTest : public ::testing::Test {
  protected:
    // A segment template named `name`: a TrackInfo root, its hurdle places and its connector.
    const Prefab* Segment(const std::string& name, SegmentShape shape = {}) {
        Prefab& p = prefabs.emplace_back();
        p.name = name;
        // The shape is captured by value because the template is built later, after Segment has
        // returned and its parameter is gone.
        p.build = [shape](GameObject& root) {
            auto& info = root.AddComponent<TrackInfo>();
            for (int i = 0; i < shape.hurdlePlaces; ++i) {
                GameObject& place = root.CreateChild("Place" + std::to_string(i));
                // Places stand at z = 2, 5, 8 and so on, so up to three of them fit before the
                // default connector at z = 10.
                place.transform().SetLocalPosition({0.0f, 0.0f, 2.0f + 3.0f * static_cast<float>(i)});
                info.hurdlesPositions.emplace_back(place);
            }
            GameObject& connector = root.CreateChild("Connector");
            connector.transform().SetLocalPosition(shape.connector);
            connector.transform().SetLocalEulerAngles(shape.connectorAngles);
            info.connector = connector;
        };
        return &p;
    }

    // Hurdle templates "H0" ... "H<n-1>".
    std::vector<const Prefab*> Hurdles(int n) {
        std::vector<const Prefab*> out;
        for (int i = 0; i < n; ++i) {
            // No build function is set: a hurdle needs only a name here, as the tests look at
            // nothing else about it.
            Prefab& p = prefabs.emplace_back();
            p.name = "H" + std::to_string(i);
            out.push_back(&p);
        }
        return out;
    }

    // A course object as the gameplay scene has one; the generator builds its first batch on creation.
    RandomTrackGeneration& Build(const std::vector<std::vector<const Prefab*>>& slots,
                                 std::vector<const Prefab*> hurdles, uint32_t seed = 1,
                                 const std::vector<std::vector<const Prefab*>>& ownHurdles = {},
                                 CourseProfile* profile = nullptr) {
        Random::Shared().Seed(seed);
        scene.BeginBatch();
        GameObject& course = scene.CreateGameObject("Course");
        start = &course.CreateChild("StartingPoint");
        start->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        start->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
        parent = &course.CreateChild("TracksParent");
        GameObject& trigger = parent->CreateChild("CreateTrackTrigger");
        auto& box = trigger.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        finish = &course.CreateChild("FinishLine");
        finish->SetActive(false);

        auto& g = course.AddComponent<RandomTrackGeneration>(RandomTrackGeneration::Links{
            .TrackGenerationEvent = generate,
            .CharcterTurnBackEvent = turnBack,
            .dailyCourse = daily,
            .courseProfile = profile != nullptr ? *profile : unusedProfile,
        });
        for (size_t i = 0; i < slots.size(); ++i)
            g.tracks.push_back(TrackStruck{
                slots[i], i < ownHurdles.size() ? ownHurdles[i] : std::vector<const Prefab*>{}, {}});
        g.HurdlesTemplate = std::move(hurdles);
        g.StartingPoint = *start;
        g.TracksParent = *parent;
        g.CreateTrackCollider = &box;
        g.FinishLineObject = *finish;
        if (beforeWaking) beforeWaking(g);
        scene.EndBatch();
        return g;
    }

    // Removes a course and lets the frame end, so that its channel subscriptions go with it.
    void Drop(RandomTrackGeneration& g) {
        scene.Destroy(g.gameObject());
        engine.StepFixed();
    }

    // A segment carries the name of its template, so this list shows which template each draw
    // picked, in course order.
    static std::vector<std::string> Names(const RandomTrackGeneration& g) {
        std::vector<std::string> names;
        for (const Ref<TrackInfo>& t : g.trackList) names.push_back(t->gameObject().name);
        return names;
    }

    // Names of the hurdles standing on a segment's places.
    static std::vector<std::string> HurdlesOn(const TrackInfo& t) {
        std::vector<std::string> out;
        // A hurdle is found as a child of the place it stands on, so an empty place adds nothing
        // to the result.
        for (const Ref<GameObject>& place : t.hurdlesPositions) {
            for (Transform* child : place->transform().children()) out.push_back(child->gameObject().name);
        }
        return out;
    }

    std::deque<Prefab> prefabs;
    // Called on each course built, after its wiring and before it wakes (and builds its first batch).
    std::function<void(RandomTrackGeneration&)> beforeWaking;
    DelegateEventAsset generate;
    DelegateEventAsset turnBack;
    DailyCourseAsset daily;       // no course of the day: the shared draws lay the course
    CourseProfile unusedProfile;  // where a test does not look at the profile
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject* start = nullptr;
    GameObject* parent = nullptr;
    GameObject* finish = nullptr;
};

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped; a magnitude of 1 means the two rotations agree.
void ExpectSameRotation(glm::quat a, glm::quat b) { EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f); }

TEST_F(TrackGenerationTest, SegmentsComeFromSlotsInStepsOfFiveAndTheLastSlotServesTheRest) {
    struct Case {
        int slots;
        std::vector<int> expected;  // slot of segments 1..24
    };
    std::vector<Case> cases;
    for (int slots : {1, 2, 3}) {
        Case c{slots, {}};
        for (int k = 1; k <= 24; ++k) c.expected.push_back(std::min((k - 1) / 5, slots - 1));
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.slots << " slots");
        std::vector<std::vector<const Prefab*>> slots;
        for (int s = 0; s < c.slots; ++s) {
            slots.push_back({Segment("S" + std::to_string(s) + "a"), Segment("S" + std::to_string(s) + "b")});
        }
        RandomTrackGeneration& g = Build(slots, Hurdles(5));
        for (int call = 0; call < 5; ++call) generate.Raise();
        ASSERT_EQ(g.trackList.size(), 24u);
        EXPECT_EQ(g.count, 24);
        EXPECT_EQ(g.index, c.slots - 1);
        for (size_t k = 0; k < 24; ++k) {
            const TrackInfo& t = *g.trackList[k];
            EXPECT_EQ(t.index, c.expected[k]) << "segment " << k + 1;
            EXPECT_EQ(t.gameObject().name.substr(0, 2), "S" + std::to_string(c.expected[k]))
                << "segment " << k + 1;
        }
        Drop(g);
    }
}

TEST_F(TrackGenerationTest, ASlotWithOneTemplateYieldsItEveryTimeAndASeedRepeatsTheCourse) {
    const Prefab* only = Segment("Only");
    RandomTrackGeneration& single = Build({{only}}, Hurdles(5));
    for (const std::string& name : Names(single)) EXPECT_EQ(name, "Only");
    Drop(single);

    const std::vector<const Prefab*> mixed = {Segment("A"), Segment("B"), Segment("C")};
    const auto hurdles = Hurdles(8);
    // Returns the segment names of a twelve-segment course followed by its hurdle names, so a
    // difference in either kind of draw shows up. The names are copied out before Drop, after
    // which the generator must not be used.
    auto course = [&](uint32_t seed) {
        RandomTrackGeneration& g = Build({mixed, mixed}, hurdles, seed);
        generate.Raise();
        generate.Raise();
        std::vector<std::string> drawn = Names(g);
        for (const Ref<TrackInfo>& t : g.trackList) {
            for (const std::string& h : HurdlesOn(*t)) drawn.push_back(h);
        }
        Drop(g);
        return drawn;
    };
    const auto first = course(77);
    EXPECT_EQ(course(77), first);
    // Both seeds are fixed, so this comparison gives the same outcome on each run rather than
    // failing by chance.
    EXPECT_NE(course(78), first) << "the draws come from the shared generator";
}

TEST_F(TrackGenerationTest, EachSegmentTakesThePlaceAndTurnOfThePreviousConnector) {
    const Prefab* climbing = Segment("Climb", {{0.5f, 1.5f, 9.0f}, {0.0f, 20.0f, 0.0f}, 1});
    RandomTrackGeneration& g = Build({{climbing}}, Hurdles(5));
    generate.Raise();
    ASSERT_EQ(g.trackList.size(), 8u);

    Transform* attach = &start->transform();
    for (const Ref<TrackInfo>& t : g.trackList) {
        const Transform& segment = t->transform();
        EXPECT_TRUE(VecNear(segment.position(), attach->position()));
        ExpectSameRotation(segment.rotation(), attach->rotation());
        EXPECT_EQ(segment.parent(), &parent->transform());
        EXPECT_TRUE(VecNear(segment.localScale(), glm::vec3(1.0f)));
        attach = &t->connector->transform();
    }
    // Turns carry on along the chain: the eighth segment faces 30 + 7 * 20 degrees.
    ExpectSameRotation(g.trackList.back()->transform().rotation(), QuatFromEuler({0.0f, 170.0f, 0.0f}));
}

TEST_F(TrackGenerationTest, FirstSegmentIsBareAndEveryLaterOneWithPlacesGetsExactlyOneHurdle) {
    const Prefab* placed = Segment("Placed", {{0, 0, 10}, {}, 3});
    const Prefab* bare = Segment("Bare", {{0, 0, 10}, {}, 0});
    // Twenty seeds vary where the two templates land, so the rule is tried with bare and placed
    // segments in different positions.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomTrackGeneration& g = Build({{placed, bare}}, Hurdles(5), seed);
        generate.Raise();
        generate.Raise();
        for (size_t k = 0; k < g.trackList.size(); ++k) {
            const TrackInfo& t = *g.trackList[k];
            // The first segment stays empty even when it has places, and three places still get
            // one hurdle, not three.
            const size_t expected = (k == 0 || t.hurdlesPositions.empty()) ? 0u : 1u;
            EXPECT_EQ(HurdlesOn(t).size(), expected) << "seed " << seed << " segment " << k + 1;
        }
        // Segment 2 always carries one when its template has places.
        if (!g.trackList[1]->hurdlesPositions.empty()) {
            EXPECT_EQ(HurdlesOn(*g.trackList[1]).size(), 1u);
        }
        Drop(g);
    }
}

TEST_F(TrackGenerationTest, OnlyTheFirstFiveHurdlesAppearWhileTheSlotValueIsZero) {
    // Over many seeds: with two slots segments 2-4 draw from H0-H4 only, while segment 5 (drawn from
    // slot 0 but offered its hurdle with slot value 1) and later ones may get any of the eight.
    // With a single slot the slot value never leaves 0.
    std::set<std::string> early, fifth, later, single;
    const auto hurdles = Hurdles(8);
    const std::vector<const Prefab*> slot = {Segment("P")};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Both slots hold the same template, so the slot value is the only thing that can change
        // which hurdles appear.
        RandomTrackGeneration& two = Build({slot, slot}, hurdles, seed);
        generate.Raise();
        generate.Raise();
        // Starts at the second segment because the first has no hurdle. The position k is
        // zero-based: 1 to 3 are segments 2 to 4, and 4 is segment 5.
        for (size_t k = 1; k < two.trackList.size(); ++k) {
            for (const std::string& h : HurdlesOn(*two.trackList[k]))
                (k < 4 ? early : k == 4 ? fifth : later).insert(h);
        }
        Drop(two);
        RandomTrackGeneration& one = Build({slot}, hurdles, seed);
        generate.Raise();
        generate.Raise();
        for (const Ref<TrackInfo>& t : one.trackList) {
            for (const std::string& h : HurdlesOn(*t)) single.insert(h);
        }
        Drop(one);
    }
    const std::set<std::string> firstFive = {"H0", "H1", "H2", "H3", "H4"};
    // Equality checks both directions: nothing beyond H4 turns up, and each of the five does turn
    // up somewhere in the sixty seeds.
    EXPECT_EQ(early, firstFive);
    EXPECT_EQ(single, firstFive);
    EXPECT_TRUE(fifth.count("H5") + fifth.count("H6") + fifth.count("H7") > 0)
        << "segment 5 may get any hurdle";
    EXPECT_EQ(later.size(), 8u);
}

TEST_F(TrackGenerationTest, FewerThanFiveHurdleTemplatesAreDrawnWithinTheList) {
    // The draw among "the first five" stays inside a shorter list instead of reading past its end.
    const std::vector<const Prefab*> slot = {Segment("P")};
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        RandomTrackGeneration& g = Build({slot}, Hurdles(2), seed);
        generate.Raise();
        for (size_t k = 1; k < g.trackList.size(); ++k) {
            const auto on = HurdlesOn(*g.trackList[k]);
            // Segment's default shape has two places, so a missing hurdle here would mean that a
            // draw had missed the short list.
            ASSERT_EQ(on.size(), 1u);
            seen.insert(on.front());
        }
        Drop(g);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"H0", "H1"}));

    // With no hurdle templates at all the course must still be built, simply without hurdles.
    RandomTrackGeneration& none = Build({slot}, {});
    generate.Raise();
    for (const Ref<TrackInfo>& t : none.trackList) EXPECT_TRUE(HurdlesOn(*t).empty());
}

TEST_F(TrackGenerationTest, ABareTemplateStillCountsTowardsTheSlotSteps) {
    const Prefab* bare = Segment("Bare", {{0, 0, 10}, {}, 0});
    const Prefab* next = Segment("Next");
    RandomTrackGeneration& g = Build({{bare}, {next}}, Hurdles(5));
    generate.Raise();
    const std::vector<std::string> names = Names(g);
    EXPECT_THAT(names,
                ::testing::ElementsAre("Bare", "Bare", "Bare", "Bare", "Bare", "Next", "Next", "Next"));
    for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(HurdlesOn(*g.trackList[k]).empty());
}

TEST_F(TrackGenerationTest, CreationTriggerSitsAtTheEndOfEachBatchsSecondSegment) {
    const Prefab* rising = Segment("Rising", {{0.0f, 0.5f, 10.0f}, {}, 1});
    RandomTrackGeneration& g = Build({{rising}}, Hurdles(5));
    Transform& trigger = g.CreateTrackCollider->transform();
    for (int n = 0; n <= 4; ++n) {
        if (n > 0) generate.Raise();
        ASSERT_EQ(g.trackList.size(), static_cast<size_t>(4 * (n + 1)));
        const Transform& end =
            g.trackList[static_cast<size_t>(4 * n + 1)]->connector->transform();  // segment 4n + 2
        EXPECT_TRUE(VecNear(trigger.position(), end.position()));
        ExpectSameRotation(trigger.rotation(), end.rotation());
        EXPECT_EQ(trigger.parent(), &parent->transform());
    }
}

TEST_F(TrackGenerationTest, CourseIsHiddenUntilShownAndTurningBackOnlyShowsTheFinishLine) {
    RandomTrackGeneration& g = Build({{Segment("A"), Segment("B")}}, Hurdles(5));
    // The segments already exist at this point; only the parent's inactive state keeps them out of
    // sight.
    EXPECT_FALSE(parent->activeSelf());
    EXPECT_EQ(g.trackList.size(), 4u);
    for (const Ref<TrackInfo>& t : g.trackList) EXPECT_FALSE(t->gameObject().activeInHierarchy());
    EXPECT_FALSE(g.CreateTrackCollider->isActiveAndEnabled()) << "the hidden trigger is out of the world";

    g.turnOnTrackParent();
    EXPECT_TRUE(parent->activeInHierarchy());
    EXPECT_TRUE(g.CreateTrackCollider->isActiveAndEnabled());
    // Showing the course builds nothing by itself, so this raise alone takes it from four segments
    // to eight.
    generate.Raise();
    ASSERT_EQ(g.trackList.size(), 8u);

    const std::vector<std::string> before = Names(g);
    // The object count also catches segments that were replaced by new ones with the same names
    // while the old ones were left in the scene.
    const size_t objects = scene.objects().size();
    EXPECT_FALSE(finish->activeSelf());
    turnBack.Raise();
    // Destruction finishes when the frame ends, so without this step a segment removed by the turn
    // would still look present in the checks below.
    engine.StepFixed();
    EXPECT_TRUE(finish->activeSelf());
    EXPECT_EQ(Names(g), before);
    EXPECT_EQ(g.count, 8);
    EXPECT_EQ(scene.objects().size(), objects) << "nothing removed or rebuilt";
    for (const Ref<TrackInfo>& t : g.trackList) EXPECT_TRUE(t);
}

TEST_F(TrackGenerationTest, ReEnablingTheCourseKeepsOneHandlerPerChannelAndDestructionEndsThem) {
    RandomTrackGeneration& g = Build({{Segment("A")}}, Hurdles(1));
    ASSERT_EQ(g.trackList.size(), 4u);
    // Hidden and shown again, as an object; and switched off and on, as a component.
    g.gameObject().SetActive(false);
    g.gameObject().SetActive(true);
    g.SetEnabled(false);
    g.SetEnabled(true);
    // Exactly one: zero would mean that switching back on did not subscribe again, two that
    // switching off left the old handler behind.
    EXPECT_EQ(generate.SubscriberCount(), 1u);
    EXPECT_EQ(turnBack.SubscriberCount(), 1u);
    generate.Raise();
    // 4 + 4 = 8. A doubled handler would give 12, and so would building the opening batch again on
    // re-enabling.
    EXPECT_EQ(g.trackList.size(), 8u) << "one batch per raise";

    Drop(g);
    // The channels outlive the course, so a handler left behind would be called on a destroyed
    // generator at the next raise.
    EXPECT_EQ(generate.SubscriberCount(), 0u);
    EXPECT_EQ(turnBack.SubscriberCount(), 0u);
}

// A slot with a hurdle mix of its own draws only from it, from the first segments on; a double place
// carries the drawn kind at both of its spots; and every laid segment's ground joins the profile.
TEST_F(TrackGenerationTest, ASlotsOwnMixADoublePlaceAndTheLaidGround) {
    Prefab& segment = prefabs.emplace_back();
    segment.name = "Double";
    segment.build = [](GameObject& root) {
        auto& info = root.AddComponent<TrackInfo>();
        GameObject& place = root.CreateChild("Place");
        place.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        GameObject& twin = place.CreateChild("Twin");
        twin.transform().SetLocalPosition({0.0f, 0.0f, 1.5f});
        info.hurdlesPositions.emplace_back(place);
        info.hurdleTwins.emplace_back(twin);
        GameObject& connector = root.CreateChild("Connector");
        connector.transform().SetLocalPosition({0.0f, 1.0f, 10.0f});
        info.connector = connector;
        info.ground = {{5.0f, 0.0f, false}, {5.0f, 1.0f, true}};
    };
    const std::vector<const Prefab*> all = Hurdles(6);
    CourseProfile profile;
    profile.Add(-50.0f, {{1.0f, 0.0f, false}});  // a course of an earlier scene, cleared on waking
    RandomTrackGeneration& g = Build({{&segment}}, all, 7, {{all[5], all[4]}}, &profile);
    ASSERT_EQ(g.trackList.size(), 4u);
    for (size_t k = 1; k < g.trackList.size(); ++k) {
        const TrackInfo& t = *g.trackList[k];
        std::vector<std::string> kinds;
        for (Transform* child : t.hurdlesPositions[0]->transform().children())
            if (child->gameObject().name != "Twin") kinds.push_back(child->gameObject().name);
        for (Transform* child : t.hurdleTwins[0]->transform().children())
            kinds.push_back(child->gameObject().name);
        ASSERT_EQ(kinds.size(), 2u) << "segment " << k + 1;
        EXPECT_EQ(kinds[0], kinds[1]) << "one kind on both spots";
        EXPECT_TRUE(kinds[0] == "H5" || kinds[0] == "H4") << kinds[0];
    }
    ASSERT_EQ(profile.stretches().size(), 8u);
    EXPECT_FLOAT_EQ(profile.stretches()[0].from, g.trackList[0]->transform().position().z);
    EXPECT_TRUE(profile.stretches()[1].mud);
    EXPECT_FLOAT_EQ(profile.stretches()[1].rise, 1.0f);
}

// Two leans over one slot of two templates, each lean giving all its weight to one template: a course
// is all of one template, and the leans come three to one as their weights are.
TEST_F(TrackGenerationTest, ACourseDrawsOneLeanByWeightAndEverySegmentByThatLeansWeights) {
    const std::vector<const Prefab*> both = {Segment("A"), Segment("B")};
    beforeWaking = [](RandomTrackGeneration& g) {
        g.leans = {{"all A", 3.0f, {{1.0f, 0.0f}}}, {"all B", 1.0f, {{0.0f, 1.0f}}}};
    };
    std::map<std::string, int> courses;
    CourseProfile profile;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        RandomTrackGeneration& g = Build({both}, Hurdles(5), seed, {}, &profile);
        generate.Raise();
        const std::vector<std::string> names = Names(g);
        ASSERT_EQ(names.size(), 8u);
        const std::string drawn = names.front();
        for (const std::string& name : names)
            EXPECT_EQ(name, drawn) << "seed " << seed << ": one lean a course";
        EXPECT_EQ(profile.lean, g.leans[static_cast<size_t>(g.lean)].name) << "seed " << seed;
        EXPECT_EQ(profile.lean, "all " + drawn) << "seed " << seed;
        ++courses[drawn];
        Drop(g);
    }
    // Three to one: 150 of 200 expected; the bounds lie some five standard deviations out.
    EXPECT_GT(courses["A"], 120);
    EXPECT_LT(courses["A"], 180);

    // A lean with a list that does not fit the slot is left out of the draw: all templates alike.
    beforeWaking = [](RandomTrackGeneration& g) { g.leans = {{"misfit", 1.0f, {{1.0f}}}}; };
    std::map<std::string, int> uniform;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomTrackGeneration& g = Build({both}, Hurdles(5), seed);
        for (const std::string& name : Names(g)) ++uniform[name];
        Drop(g);
    }
    EXPECT_GT(uniform["A"], 0);
    EXPECT_GT(uniform["B"], 0);
}

// Templates that fall by 1 and that rise by 1, from a start at height 2 over a floor at 1.5: no segment
// takes the ground below the floor, yet the falling one comes wherever the course has climbed enough.
// With nothing but the falling template, the course still goes on with it.
TEST_F(TrackGenerationTest, TheCourseNeverSinksBelowTheFloorWhileATemplateKeepsItAbove) {
    const Prefab* down = Segment("Down", {{0.0f, -1.0f, 10.0f}, {}, 0});
    const Prefab* up = Segment("Up", {{0.0f, 1.0f, 10.0f}, {}, 0});
    const std::vector<TrackStretch> falling = {{4.0f, 0.0f, false}, {6.0f, -1.0f, false}};
    const std::vector<TrackStretch> rising = {{10.0f, 1.0f, false}};
    EXPECT_FLOAT_EQ(LowestPoint(falling), -1.0f);
    EXPECT_FLOAT_EQ(LowestPoint(rising), 0.0f);
    EXPECT_FLOAT_EQ(LowestPoint({{2.0f, 1.0f, false}, {2.0f, -3.0f, false}, {2.0f, 1.5f, false}}), -2.0f);

    struct Case {
        const char* what;
        std::vector<const Prefab*> templates;
        std::vector<std::vector<TrackStretch>> grounds;
        bool floorKept;
    };
    const Case cases[] = {
        {"falling and rising", {down, up}, {falling, rising}, true},
        {"falling only", {down}, {falling}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fell = 0;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            beforeWaking = [&](RandomTrackGeneration& g) {
                g.tracks[0].grounds = c.grounds;
                g.floorHeight = 1.5f;
            };
            RandomTrackGeneration& g = Build({c.templates}, Hurdles(5), seed);
            generate.Raise();
            ASSERT_EQ(g.trackList.size(), 8u);
            for (const Ref<TrackInfo>& t : g.trackList) {
                const float attach = t->transform().position().y;
                const bool falls = t->gameObject().name == "Down";
                if (falls) ++fell;
                if (c.floorKept) {
                    EXPECT_GE(attach + (falls ? -1.0f : 0.0f), 1.5f - 1e-4f) << "seed " << seed;
                }
            }
            Drop(g);
        }
        EXPECT_GT(fell, 0) << "the falling template is drawn where it fits";
        if (!c.floorKept) {
            EXPECT_EQ(fell, 20 * 8);
        }
    }
}

}  // namespace
}  // namespace hh
