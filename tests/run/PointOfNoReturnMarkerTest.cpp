// The point-of-no-return marker on the stamina gauge: where it stands, and the heartbeat and pulse
// once per crossing of the stamina over it.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "run/PointOfNoReturnMarker.h"

namespace hh {
namespace {

class PointOfNoReturnMarkerTest : public ::testing::Test {
  protected:
    PointOfNoReturnMarkerTest() {
        sounds.HeartbeatSound = &heartbeat;
        scene.BeginBatch();
        GameObject& object = scene.CreateGameObject("Marker logic");
        markerRect =
            &static_cast<RectTransform&>(scene.CreateGameObjectWith<RectTransform>("Marker").transform());
        marker = &object.AddComponent<PointOfNoReturnMarker>(PointOfNoReturnMarker::Links{
            .PointOfNoReturnEvent = mark,
            .staminaFillImageEventAsset = stamina,
            .soundData = sounds,
        });
        marker->marker = markerRect;
        marker->AS = source = &object.AddComponent<AudioSource>();
        fill = &scene.CreateGameObject("Fill").AddComponent<Image>();
        marker->staminaFill = fill;
        scene.EndBatch();
        engine.StepFixed();
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.StepFixed();
    }

    AudioClip heartbeat{"heartbeat", 0.5f};
    SoundDataAsset sounds;
    DelegateWithTwoFloatsAsset mark, stamina;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    RectTransform* markerRect = nullptr;
    PointOfNoReturnMarker* marker = nullptr;
    AudioSource* source = nullptr;
    Image* fill = nullptr;
};

TEST_F(PointOfNoReturnMarkerTest, TheMarkerStandsAtTheNeededShareOfTheGaugeOnceThereIsAMark) {
    EXPECT_FALSE(markerRect->gameObject().activeSelf()) << "hidden until the run gives a mark";
    const struct {
        // 60 of 40 stops at the right end and 5 of 0 falls back to the left end. Both anchors must
        // get the same x, otherwise the marker would stretch instead of standing at one point.
        float needed, total, at;
    } rows[] = {{10, 40, 0.25f}, {20, 40, 0.5f}, {0, 40, 0.0f}, {60, 40, 1.0f}, {5, 0, 0.0f}};
    for (const auto& row : rows) {
        mark.Raise(row.needed, row.total);
        EXPECT_TRUE(markerRect->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(markerRect->anchorMin.x, row.at) << row.needed << " of " << row.total;
        EXPECT_FLOAT_EQ(markerRect->anchorMax.x, row.at) << row.needed << " of " << row.total;
    }
}

TEST_F(PointOfNoReturnMarkerTest, TheHeartbeatPlaysOncePerCrossing) {
    // Each step: which value changes, to what, and how many beats there have been since the start.
    enum Kind { Stamina, Needed };
    // The beats are a running total. After the first beat a lead of 0.3 (19.0 over 18.7, then 19.8
    // over 19.5) is too small to arm the marker again, so falling back under the mark stays
    // silent. The rise to 26.0, 6.5 above the mark, does arm it, and the mark's own jump to 27.0
    // then gives beat two.
    const struct {
        Kind kind;
        float value;
        int beats;
    } steps[] = {
        {Needed, 20.0f, 0},  {Stamina, 30.0f, 0},                      // well above the mark: armed
        {Stamina, 20.1f, 0},                                           // close, not there
        {Stamina, 20.0f, 1},                                           // reached
        {Stamina, 19.0f, 1}, {Needed, 18.7f, 1},  {Needed, 19.5f, 1},  // meeting again frame by frame
        {Stamina, 19.8f, 1},                                           // only just above: not armed
        {Stamina, 19.4f, 1}, {Stamina, 26.0f, 1},                      // a bottle: armed again
        {Needed, 27.0f, 2},                                            // the mark passes the stamina
        {Needed, 10.0f, 2},  {Stamina, 9.0f, 3},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        if (s.kind == Stamina) {
            stamina.Raise(s.value, 40.0f);
        } else {
            mark.Raise(s.value, 40.0f);
        }
        EXPECT_EQ(marker->crossings(), s.beats);
        // The sound is compared with the same total as the crossings, so a beat that is counted
        // but not played, or played twice, fails here.
        EXPECT_EQ(source->playCount(), static_cast<uint64_t>(s.beats));
    }
    EXPECT_EQ(source->clip, &heartbeat);
}

TEST_F(PointOfNoReturnMarkerTest, TheMarkerPulsesOutAndBackOnACrossing) {
    mark.Raise(10.0f, 40.0f);
    // 30 against a mark of 10 arms the marker; without this raise the drop to 9 would not be a
    // crossing from above.
    stamina.Raise(30.0f, 40.0f);
    stamina.Raise(9.0f, 40.0f);
    ASSERT_EQ(marker->crossings(), 1);
    // kPulseSeconds covers the way out only. The way back takes as long again, and the extra tenth
    // of a second below is slack for whole frames.
    Seconds(PointOfNoReturnMarker::kPulseSeconds);
    EXPECT_GT(markerRect->localScale().x, 1.5f) << "grown";
    Seconds(PointOfNoReturnMarker::kPulseSeconds + 0.1f);
    EXPECT_FLOAT_EQ(markerRect->localScale().x, 1.0f) << "and back";
}

TEST_F(PointOfNoReturnMarkerTest, WithoutSoundsTheMarkerStillPulsesAndDestructionEndsTheHandlers) {
    sounds.HeartbeatSound = nullptr;
    mark.Raise(10.0f, 40.0f);
    stamina.Raise(30.0f, 40.0f);
    stamina.Raise(9.0f, 40.0f);
    EXPECT_EQ(marker->crossings(), 1);
    EXPECT_EQ(source->playCount(), 0u);
    marker->gameObject().SetActive(false);
    marker->gameObject().SetActive(true);
    EXPECT_EQ(mark.SubscriberCount(), 1u);
    scene.Destroy(marker->gameObject());
    engine.StepFixed();
    EXPECT_EQ(mark.SubscriberCount(), 0u);
    EXPECT_EQ(stamina.SubscriberCount(), 0u);
}

TEST_F(PointOfNoReturnMarkerTest, BelowTheMarkTheStaminaFillTurnsRedAndPulsesAndAboveItIsNormalAgain) {
    mark.Raise(20.0f, 40.0f);
    stamina.Raise(30.0f, 40.0f);
    engine.StepFixed();
    EXPECT_FALSE(marker->IsLow());
    EXPECT_EQ(fill->color, marker->staminaColour);

    stamina.Raise(19.0f, 40.0f);
    ASSERT_TRUE(marker->IsLow());
    // Over half a pulse the colour sweeps between the low red and its lighter red, always red.
    float least = 1.0f, most = 0.0f;
    for (int i = 0; i < 20; ++i) {
        engine.StepFixed();
        EXPECT_GT(fill->color.x, fill->color.y + 0.3f) << "red";
        least = std::min(least, fill->color.y);
        most = std::max(most, fill->color.y);
    }
    EXPECT_GT(most - least, 0.15f) << "it pulses";

    // A bottle drunk: above the mark again, the normal colour at once.
    stamina.Raise(35.0f, 40.0f);
    engine.StepFixed();
    EXPECT_EQ(fill->color, marker->staminaColour);
    // No mark yet (a fresh run): never low.
    EXPECT_FALSE(PointOfNoReturnMarker(PointOfNoReturnMarker::Links{mark, stamina, sounds}).IsLow());
}

}  // namespace
}  // namespace hh
