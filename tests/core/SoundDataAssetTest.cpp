/*
 * Plays sound cues on one AudioSource and checks which clip it ends up with and how its volume,
 * loop flag and play count change. The fixture gives each single-clip cue a clip of its own and
 * leaves the source already playing something else, so a cue that does nothing can be told from
 * one that works. Coin sounds come from a list instead, either by a random draw or by a step
 * number. A separate test at the end sends vibration lengths to a recording vibrator.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "core/My_Vibration.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Random.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

class SoundDataAssetTest : public ::testing::Test {
  protected:
    // The source starts quiet, looping and on another clip, so each property a cue sets has a
    // different value beforehand. The coin list stays empty, and the Play here counts as the first
    // start.
    SoundDataAssetTest() {
        sounds.levelWinSound = &clips[0];
        sounds.levelFailSound = &clips[1];
        sounds.JumpSound = &clips[2];
        sounds.HurdleBreak = &clips[3];
        sounds.BottleDropSound = &clips[4];
        sounds.DrinkingWaterSound = &clips[5];
        sounds.UpgradeSound = &clips[6];
        sounds.ClickSound = &clips[7];
        sounds.BuySound = &clips[8];
        sounds.SellSound = &clips[9];
        sounds.BoostSound = &clips[10];
        sounds.HurdleHitSound = &clips[11];
        sounds.OverloadSound = &clips[12];
        sounds.HeartbeatSound = &clips[13];
        source.clip = &previous;
        source.volume = 0.3f;
        source.loop = true;
        source.Play();
    }

    // The order matches the indices in the constructor and in the cue table. All three have to
    // change together when a cue is added.
    AudioClip clips[14] = {{"win"},   {"fail"}, {"jump"}, {"hurdle"}, {"drop"}, {"drink"},    {"upgrade"},
                           {"click"}, {"buy"},  {"sell"}, {"boost"},  {"thud"}, {"overload"}, {"heartbeat"}};
    AudioClip previous{"previous"};
    SoundDataAsset sounds;
    Scene scene{"Sounds"};
    // Bound to a component inside the scene, so it has to be declared after the scene.
    AudioSource& source = scene.CreateGameObject("AS").AddComponent<AudioSource>();
};

TEST_F(SoundDataAssetTest, EachCuePlaysItsOwnClipAndReplacesThePreviousOne) {
    using Play = void (SoundDataAsset::*)(AudioSource*) const;
    // Member pointers let one loop run the same checks on each cue. A cue wired to the wrong field
    // shows up by the name of the expected clip.
    const std::vector<std::pair<Play, const AudioClip*>> cues = {
        {&SoundDataAsset::PlayLevelWinSound, &clips[0]},
        {&SoundDataAsset::PlayLevelFailSound, &clips[1]},
        {&SoundDataAsset::PlayJumpSound, &clips[2]},
        {&SoundDataAsset::PlayHurdleBreakSound, &clips[3]},
        {&SoundDataAsset::PlayBottleDropSound, &clips[4]},
        {&SoundDataAsset::PlayDrinkingWaterSound, &clips[5]},
        {&SoundDataAsset::PlayUpgradeSound, &clips[6]},
        {&SoundDataAsset::PlayClickSound, &clips[7]},
        {&SoundDataAsset::PlayBuySound, &clips[8]},
        {&SoundDataAsset::PlaySellSound, &clips[9]},
        {&SoundDataAsset::PlayBoostSound, &clips[10]},
        {&SoundDataAsset::PlayHurdleHitSound, &clips[11]},
        {&SoundDataAsset::PlayOverloadSound, &clips[12]},
        {&SoundDataAsset::PlayHeartbeatSound, &clips[13]},
    };
    for (const auto& [play, clip] : cues) {
        // Set back each time, because the cue before has already left volume 1 and no loop, which
        // would make the checks below pass by themselves.
        source.volume = 0.3f;
        source.loop = true;
        const uint64_t starts = source.playCount();
        (sounds.*play)(&source);
        EXPECT_EQ(source.clip, clip) << clip->name;
        EXPECT_EQ(source.volume, 1.0f) << clip->name;
        EXPECT_FALSE(source.loop) << clip->name;
        EXPECT_TRUE(source.isPlaying()) << clip->name;
        EXPECT_EQ(source.playCount(), starts + 1) << clip->name;
    }
    sounds.PlayJumpSound(&source);
    sounds.PlayJumpSound(&source);  // the same cue again starts over
    // The three extra starts are the one in the fixture's constructor and the two jumps above: 14
    // + 3 = 17.
    EXPECT_EQ(source.playCount(), cues.size() + 3);
}

// Mute stops the clip change and the start but not the volume, so the volume has to be set before
// the mute check.
TEST_F(SoundDataAssetTest, AMutedSourcePlaysNothingButIsStillTurnedUp) {
    source.mute = true;
    const uint64_t starts = source.playCount();
    sounds.PlayBuySound(&source);
    EXPECT_EQ(source.clip, &previous);
    EXPECT_EQ(source.volume, 1.0f);
    EXPECT_EQ(source.playCount(), starts);
}

// The loop flag stays true, so a missing clip must be noticed before the source is touched. A null
// source is accepted both with a missing clip and with an empty coin list.
TEST_F(SoundDataAssetTest, AMissingClipOrSourceDoesNothing) {
    sounds.SellSound = nullptr;
    sounds.PlaySellSound(&source);
    EXPECT_EQ(source.clip, &previous);
    EXPECT_TRUE(source.loop);
    sounds.PlaySellSound(nullptr);
    sounds.PlayCoinCollectSound(nullptr);
}

TEST_F(SoundDataAssetTest, CoinPickupsDrawFromEveryClip) {
    sounds.PlayCoinCollectSound(&source);  // no clips: nothing to play
    EXPECT_EQ(source.clip, &previous);

    sounds.CoinsCollectSounds = {&clips[0]};
    sounds.PlayCoinCollectSound(&source);
    EXPECT_EQ(source.clip, &clips[0]);

    sounds.CoinsCollectSounds = {&clips[1], &clips[2], &clips[3]};
    // The fixed seed makes the draws the same on each run. With even odds, 60 draws miss a given
    // one of three clips about 3 times in 100 billion.
    Random::Shared().Seed(7);
    std::set<const AudioClip*> heard;
    for (int i = 0; i < 60; ++i) {
        sounds.PlayCoinCollectSound(&source);
        heard.insert(source.clip);
    }
    EXPECT_EQ(heard, (std::set<const AudioClip*>{&clips[1], &clips[2], &clips[3]}));
}

// The step is an index held within the list: 3 and 500 both give the last of the three clips and
// -4 gives the first. An empty list has no valid index, so it has to be handled before that.
TEST_F(SoundDataAssetTest, TheChimeStepPicksItsClipAndHoldsTheTopOne) {
    sounds.PlayCoinCollectSound(&source, 2);  // no clips: nothing to play
    EXPECT_EQ(source.clip, &previous);
    sounds.CoinsCollectSounds = {&clips[1], &clips[2], &clips[3]};
    const std::pair<int, const AudioClip*> rows[] = {{0, &clips[1]}, {1, &clips[2]},   {2, &clips[3]},
                                                     {3, &clips[3]}, {500, &clips[3]}, {-4, &clips[1]}};
    for (const auto& [step, clip] : rows) {
        sounds.PlayCoinCollectSound(&source, step);
        EXPECT_EQ(source.clip, clip) << "step " << step;
    }
    sounds.PlayCoinCollectSound(nullptr, 1);
}

// A length of 0 is not passed on, and 2^40 is cut to the largest int, 2147483647, instead of
// losing its upper bits.
TEST(My_VibrationTest, PulsesReachTheChosenVibrator) {
    RecordingVibrator vibrator;
    My_Vibration::SetVibrator(&vibrator);
    My_Vibration::Vibrate_It(8);
    My_Vibration::Vibrate_It(7);
    My_Vibration::Vibrate_It(0);
    My_Vibration::Vibrate_It(int64_t{1} << 40);
    // The vibrator is held in static state and this one is local, so it has to be taken out before
    // the test returns. The call after it must reach nothing, which is why a single 8 is recorded.
    My_Vibration::SetVibrator(nullptr);
    My_Vibration::Vibrate_It(8);
    EXPECT_EQ(vibrator.Calls(), (std::vector<int>{8, 7, 2147483647}));
}

}  // namespace
}  // namespace hh
