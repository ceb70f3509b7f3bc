#include "content/sounds/GameSounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "content/sounds/GameMusic.h"
#include "core/Assets.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace hh {

namespace {

constexpr uint32_t kNoiseSeed = Synth::kDefaultNoiseSeed;

// Note pitches in Hz.
constexpr float kC4 = 261.63f, kEb4 = 311.13f, kG4 = 392.00f;
constexpr float kB3 = 246.94f, kF3 = 174.61f;
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f;
constexpr float kC6 = 1046.50f, kE6 = 1318.51f, kG6 = 1567.98f, kC7 = 2093.00f;

// A bell: a sine with a faint inharmonic partial that dies away first.
void Bell(Synth& s, float start, float hz, float duration, float decay, float gain) {
    s.Add({.start = start, .duration = duration, .fromHz = hz, .toHz = hz, .gain = gain, .decay = decay});
    s.Add({.start = start,
           .duration = duration * 0.5f,
           .fromHz = hz * 2.76f,
           .toHz = hz * 2.76f,
           .gain = gain * 0.3f,
           .decay = decay * 0.3f});
}

// Coin pickup: a bright two-note chime, the second a fourth above the first. The variants climb a
// major scale from A5, one step per variant, so that a run of pickups rises.
AudioClip Coin(int variant, bool render) {
    constexpr std::array<float, kCoinSoundVariants> kBase = {880.00f,  987.77f,  1108.73f, 1174.66f,
                                                             1318.51f, 1479.98f, 1661.22f, 1760.00f};
    const float base = kBase[static_cast<size_t>(variant) % kBase.size()];
    Synth s(0.32f, 44100, kNoiseSeed, render);
    Bell(s, 0.0f, base, 0.10f, 0.04f, 0.6f);
    Bell(s, 0.06f, base * 4.0f / 3.0f, 0.26f, 0.08f, 0.8f);
    return s.ToClip(fmt::format("coin {}", variant + 1), 0.6f);
}

// Jump: a quick blip sliding upwards.
AudioClip Jump(bool render) {
    Synth s(0.16f, 44100, kNoiseSeed, render);
    s.Add({.duration = 0.15f,
           .fromHz = 260.0f,
           .toHz = 780.0f,
           .wave = Waveform::Square,
           .gain = 0.35f,
           .decay = 0.10f,
           .release = 0.03f});
    s.Add({.duration = 0.15f,
           .fromHz = 260.0f,
           .toHz = 780.0f,
           .wave = Waveform::Triangle,
           .gain = 0.6f,
           .decay = 0.10f,
           .release = 0.03f});
    return s.ToClip("jump", 0.55f);
}

// Hurdle break: a crackling crunch over a falling thud.
AudioClip HurdleBreak(bool render) {
    Synth s(0.42f, 44100, 0x51ED2701u, render);
    s.Add({.duration = 0.40f,
           .fromHz = 4000.0f,
           .toHz = 500.0f,
           .wave = Waveform::Noise,
           .gain = 1.0f,
           .attack = 0.002f,
           .decay = 0.12f,
           .release = 0.05f,
           .grainHz = 90.0f});
    s.Add({.start = 0.06f,
           .duration = 0.25f,
           .fromHz = 2500.0f,
           .toHz = 800.0f,
           .wave = Waveform::Noise,
           .gain = 0.7f,
           .decay = 0.08f,
           .release = 0.04f,
           .grainHz = 140.0f});
    s.Add(
        {.duration = 0.22f, .fromHz = 140.0f, .toHz = 45.0f, .gain = 0.9f, .decay = 0.07f, .release = 0.04f});
    // Half of full scale (-6 dBFS), as the hit's thud: the two often sound together.
    return s.ToClip("hurdle break", 0.5f);
}

// Drinking: three gulps, each a low bubble whose pitch pops upwards, with a small bubble after it.
AudioClip Drink(bool render) {
    Synth s(0.55f, 44100, kNoiseSeed, render);
    for (int i = 0; i < 3; ++i) {
        const float t = 0.17f * static_cast<float>(i);
        s.Add({.start = t,
               .duration = 0.10f,
               .fromHz = 200.0f,
               .toHz = 560.0f,
               .gain = 0.9f,
               .attack = 0.008f,
               .decay = 0.05f,
               .release = 0.02f});
        s.Add({.start = t + 0.07f,
               .duration = 0.04f,
               .fromHz = 700.0f,
               .toHz = 1300.0f,
               .gain = 0.35f,
               .decay = 0.02f});
    }
    return s.ToClip("drink", 0.6f);
}

// Bottle drop: a glassy clink, a smaller one as it bounces, and a soft knock.
AudioClip BottleDrop(bool render) {
    Synth s(0.38f, 44100, 0x0B0771E5u, render);
    Bell(s, 0.0f, 2100.0f, 0.25f, 0.05f, 0.6f);
    Bell(s, 0.13f, 2300.0f, 0.20f, 0.04f, 0.3f);
    s.Add({.duration = 0.08f,
           .fromHz = 600.0f,
           .toHz = 300.0f,
           .wave = Waveform::Noise,
           .gain = 0.5f,
           .decay = 0.03f});
    return s.ToClip("bottle drop", 0.6f);
}

// Boost: a whoosh whose hiss rises in pitch and loudness, over a rising hum.
AudioClip Boost(bool render) {
    Synth s(0.72f, 44100, 0xB0057EDu, render);
    s.Add({.duration = 0.70f,
           .fromHz = 300.0f,
           .toHz = 6000.0f,
           .wave = Waveform::Noise,
           .gain = 1.0f,
           .attack = 0.45f,
           .release = 0.25f});
    s.Add({.duration = 0.70f,
           .fromHz = 110.0f,
           .toHz = 440.0f,
           .wave = Waveform::Saw,
           .gain = 0.25f,
           .attack = 0.40f,
           .release = 0.25f,
           .vibratoHz = 7.0f,
           .vibratoDepth = 0.02f});
    return s.ToClip("boost", 0.65f);
}

// Level won: a short major arpeggio, the top note held.
AudioClip Win(bool render) {
    Synth s(0.95f, 44100, kNoiseSeed, render);
    const std::array<float, 4> notes = {kC5, kE5, kG5, kC6};
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        const float t = 0.11f * static_cast<float>(i);
        const float duration = last ? 0.6f : 0.18f;
        const float decay = last ? 0.3f : 0.15f;
        s.Add({.start = t,
               .duration = duration,
               .fromHz = notes[i],
               .toHz = notes[i],
               .wave = Waveform::Triangle,
               .gain = 0.7f,
               .decay = decay,
               .release = 0.04f});
        s.Add({.start = t,
               .duration = duration,
               .fromHz = notes[i] * 2.0f,
               .toHz = notes[i] * 2.0f,
               .gain = 0.2f,
               .decay = decay * 0.6f,
               .release = 0.04f});
    }
    return s.ToClip("level win", 0.7f);
}

// Level failed: three falling tones and a last one that sags further.
AudioClip Lose(bool render) {
    Synth s(1.1f, 44100, kNoiseSeed, render);
    const std::array<float, 3> notes = {kG4, kEb4, kC4};
    for (size_t i = 0; i < notes.size(); ++i) {
        s.Add({.start = 0.22f * static_cast<float>(i),
               .duration = 0.24f,
               .fromHz = notes[i],
               .toHz = notes[i],
               .wave = Waveform::Triangle,
               .gain = 0.8f,
               .decay = 0.25f,
               .release = 0.04f});
    }
    s.Add({.start = 0.66f,
           .duration = 0.44f,
           .fromHz = kB3,
           .toHz = kF3,
           .wave = Waveform::Triangle,
           .gain = 0.8f,
           .decay = 0.3f,
           .release = 0.12f,
           .vibratoHz = 5.0f,
           .vibratoDepth = 0.03f});
    return s.ToClip("level fail", 0.7f);
}

// Upgrade: a quick rising run with a sparkle on top.
AudioClip Upgrade(bool render) {
    Synth s(0.55f, 44100, kNoiseSeed, render);
    const std::array<float, 4> notes = {kC5, kG5, kC6, kE6};
    for (size_t i = 0; i < notes.size(); ++i) {
        s.Add({.start = 0.06f * static_cast<float>(i),
               .duration = 0.12f,
               .fromHz = notes[i],
               .toHz = notes[i] * 1.02f,
               .wave = Waveform::Triangle,
               .gain = 0.7f,
               .decay = 0.08f});
    }
    Bell(s, 0.24f, kC7, 0.30f, 0.10f, 0.5f);
    return s.ToClip("upgrade", 0.65f);
}

// Button click: a soft, very short tick.
AudioClip Click(bool render) {
    Synth s(0.04f, 44100, 0xC11C4u, render);
    s.Add({.duration = 0.02f,
           .fromHz = 3000.0f,
           .toHz = 3000.0f,
           .wave = Waveform::Noise,
           .gain = 0.6f,
           .attack = 0.001f,
           .decay = 0.005f,
           .release = 0.005f});
    s.Add({.duration = 0.025f,
           .fromHz = 1800.0f,
           .toHz = 1800.0f,
           .gain = 0.5f,
           .attack = 0.001f,
           .decay = 0.006f,
           .release = 0.005f});
    return s.ToClip("click", 0.35f);
}

// Purchase: the rattle of a till drawer, then a bright two-bell ding.
AudioClip Buy(bool render) {
    Synth s(0.72f, 44100, 0xCA5Bu, render);
    s.Add({.duration = 0.05f,
           .fromHz = 5000.0f,
           .toHz = 3000.0f,
           .wave = Waveform::Noise,
           .gain = 0.5f,
           .attack = 0.001f,
           .decay = 0.012f,
           .grainHz = 300.0f});
    Bell(s, 0.03f, kG6, 0.60f, 0.20f, 0.8f);
    Bell(s, 0.10f, kC7, 0.55f, 0.18f, 0.6f);
    return s.ToClip("buy", 0.65f);
}

// Sale: the ding of a purchase turned downwards, with a jingle of coins.
AudioClip Sell(bool render) {
    Synth s(0.6f, 44100, 0x5E11u, render);
    Bell(s, 0.0f, kC7, 0.30f, 0.10f, 0.7f);
    Bell(s, 0.12f, kG6, 0.45f, 0.16f, 0.7f);
    s.Add({.start = 0.05f,
           .duration = 0.20f,
           .fromHz = 7000.0f,
           .toHz = 4000.0f,
           .wave = Waveform::Noise,
           .gain = 0.25f,
           .decay = 0.06f,
           .grainHz = 60.0f});
    return s.ToClip("sell", 0.65f);
}

// Hurdle hit: a dull body thud, a low sine dropping fast under a short knock of noise.
AudioClip Thud(bool render) {
    Synth s(0.26f, 44100, 0x7A0D1u, render);
    s.Add({.duration = 0.24f,
           .fromHz = 150.0f,
           .toHz = 45.0f,
           .gain = 1.0f,
           .attack = 0.002f,
           .decay = 0.07f,
           .release = 0.04f});
    s.Add({.duration = 0.05f,
           .fromHz = 900.0f,
           .toHz = 250.0f,
           .wave = Waveform::Noise,
           .gain = 0.45f,
           .attack = 0.001f,
           .decay = 0.015f});
    return s.ToClip("hurdle hit", 0.5f);  // -6 dBFS
}

// Overload: a heavy groan, two low buzzing tones sagging downwards.
AudioClip Overload(bool render) {
    Synth s(0.62f, 44100, kNoiseSeed, render);
    s.Add({.duration = 0.26f,
           .fromHz = 196.0f,
           .toHz = 185.0f,
           .wave = Waveform::Saw,
           .gain = 0.5f,
           .decay = 0.3f,
           .release = 0.04f});
    s.Add({.start = 0.24f,
           .duration = 0.38f,
           .fromHz = 147.0f,
           .toHz = 110.0f,
           .wave = Waveform::Saw,
           .gain = 0.5f,
           .decay = 0.35f,
           .release = 0.1f});
    return s.ToClip("overload", 0.6f);
}

// Heartbeat: lub-dub, two soft low thumps, the second a little higher and quieter.
AudioClip Heartbeat(bool render) {
    Synth s(0.5f, 44100, kNoiseSeed, render);
    s.Add({.duration = 0.14f,
           .fromHz = 70.0f,
           .toHz = 48.0f,
           .gain = 1.0f,
           .attack = 0.006f,
           .decay = 0.05f,
           .release = 0.03f});
    s.Add({.start = 0.2f,
           .duration = 0.14f,
           .fromHz = 82.0f,
           .toHz = 55.0f,
           .gain = 0.75f,
           .attack = 0.006f,
           .decay = 0.05f,
           .release = 0.03f});
    return s.ToClip("heartbeat", 0.8f);
}

// Refusal: a soft low "uh-uh", two short muted tones, the second lower.
AudioClip Refuse(bool render) {
    Synth s(0.3f, 44100, Synth::kDefaultNoiseSeed, render);
    s.Add({.duration = 0.1f,
           .fromHz = 220.0f,
           .toHz = 210.0f,
           .wave = Waveform::Square,
           .gain = 0.22f,
           .attack = 0.004f,
           .decay = 0.08f,
           .release = 0.02f});
    s.Add({.start = 0.13f,
           .duration = 0.14f,
           .fromHz = 165.0f,
           .toHz = 155.0f,
           .wave = Waveform::Square,
           .gain = 0.22f,
           .attack = 0.004f,
           .decay = 0.1f,
           .release = 0.03f});
    return s.ToClip("refuse", 0.5f);
}

// A panel coming in: a soft airy swish rising in pitch.
AudioClip Panel(bool render) {
    Synth s(0.18f, 44100, 0x5A15u, render);
    s.Add({.duration = 0.16f,
           .fromHz = 1200.0f,
           .toHz = 3200.0f,
           .wave = Waveform::Noise,
           .gain = 0.25f,
           .attack = 0.05f,
           .decay = 0.08f,
           .release = 0.04f});
    s.Add({.start = 0.02f,
           .duration = 0.12f,
           .fromHz = 660.0f,
           .toHz = 990.0f,
           .gain = 0.18f,
           .attack = 0.02f,
           .decay = 0.06f,
           .release = 0.03f});
    return s.ToClip("panel", 0.45f);
}

// A panel going: the swish of one coming in, turned downwards and a little shorter.
AudioClip PanelClose(bool render) {
    Synth s(0.16f, 44100, 0x5A16u, render);
    s.Add({.duration = 0.14f,
           .fromHz = 3000.0f,
           .toHz = 1000.0f,
           .wave = Waveform::Noise,
           .gain = 0.25f,
           .attack = 0.03f,
           .decay = 0.07f,
           .release = 0.04f});
    s.Add({.start = 0.01f,
           .duration = 0.11f,
           .fromHz = 880.0f,
           .toHz = 587.0f,
           .gain = 0.16f,
           .attack = 0.015f,
           .decay = 0.05f,
           .release = 0.03f});
    return s.ToClip("panel close", 0.4f);
}

const AudioClip* Keep(Assets& assets, std::string_view cue, AudioClip clip) {
    AudioClip& kept = assets.get<AudioClip>(fmt::format("Clip.{}", cue));
    kept = std::move(clip);
    return &kept;
}

}  // namespace

void CreateGameSounds(Assets& assets, bool synthesise) {
    // Each clip is made on its own and they take most of the start-up, so they are made side by side on
    // the machine's cores; the assets are only touched here, once all are done. Without synthesis each
    // clip is only named and timed, which is all a silent run needs.
    using Make = AudioClip (*)(bool);
    constexpr std::array<std::pair<std::string_view, Make>, 17> kCues{{{"levelWinSound", Win},
                                                                       {"levelFailSound", Lose},
                                                                       {"JumpSound", Jump},
                                                                       {"HurdleBreak", HurdleBreak},
                                                                       {"BottleDropSound", BottleDrop},
                                                                       {"DrinkingWaterSound", Drink},
                                                                       {"UpgradeSound", Upgrade},
                                                                       {"ClickSound", Click},
                                                                       {"BuySound", Buy},
                                                                       {"SellSound", Sell},
                                                                       {"BoostSound", Boost},
                                                                       {"HurdleHitSound", Thud},
                                                                       {"OverloadSound", Overload},
                                                                       {"HeartbeatSound", Heartbeat},
                                                                       {"RefuseSound", Refuse},
                                                                       {"PanelSound", Panel},
                                                                       {"PanelCloseSound", PanelClose}}};
    constexpr size_t kClips = kCues.size() + kCoinSoundVariants;
    std::array<AudioClip, kClips> clips;
    auto make = [&](size_t i) {
        clips[i] = i < kCues.size() ? kCues[i].second(synthesise)
                                    : Coin(static_cast<int>(i - kCues.size()), synthesise);
    };
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < kClips; i = next++) make(i);
    };
    const size_t helpers =
        synthesise ? std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, kClips - 1) : 0;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();

    SoundDataAsset& sounds = assets.single<SoundDataAsset>();
    const AudioClip** slots[kCues.size()] = {
        &sounds.levelWinSound,   &sounds.levelFailSound,     &sounds.JumpSound,    &sounds.HurdleBreak,
        &sounds.BottleDropSound, &sounds.DrinkingWaterSound, &sounds.UpgradeSound, &sounds.ClickSound,
        &sounds.BuySound,        &sounds.SellSound,          &sounds.BoostSound,   &sounds.HurdleHitSound,
        &sounds.OverloadSound,   &sounds.HeartbeatSound,     &sounds.RefuseSound,  &sounds.PanelSound,
        &sounds.PanelCloseSound};
    for (size_t i = 0; i < kCues.size(); ++i) *slots[i] = Keep(assets, kCues[i].first, std::move(clips[i]));
    sounds.CoinsCollectSounds.clear();
    for (int i = 0; i < kCoinSoundVariants; ++i) {
        sounds.CoinsCollectSounds.push_back(Keep(assets, fmt::format("CoinsCollectSounds{}", i),
                                                 std::move(clips[kCues.size() + static_cast<size_t>(i)])));
    }

    // The music loops are long (tens of milliseconds to make, more than all the cues together), so
    // start-up only names and times them; each is made the first time it is about to play, and only
    // when anyone will hear it.
    sounds.MenuMusic = Keep(assets, "MenuMusic", MakeMenuMusic(false));
    sounds.RunMusic = Keep(assets, "RunMusic", MakeRunMusic(false));
    sounds.makeMusic = nullptr;
    if (synthesise) {
        sounds.makeMusic = [&assets](const AudioClip& track) {
            for (auto [cue, make] :
                 {std::pair{"MenuMusic", &MakeMenuMusic}, std::pair{"RunMusic", &MakeRunMusic}}) {
                AudioClip& clip = assets.get<AudioClip>(fmt::format("Clip.{}", cue));
                if (&clip == &track && clip.samples.empty()) clip = make(true);
            }
        };
    }
}

}  // namespace hh
