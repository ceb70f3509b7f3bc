#include "content/sounds/GameMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/audio/Synth.h"

namespace hh {

namespace {

// The peak both loops are mixed to: well under the cues' 0.5 to 0.75.
constexpr float kMusicPeak = 0.45f;

// The pitch of a note `semitones` above A4.
float Note(int semitones) { return 440.0f * static_cast<float>(std::exp2(semitones / 12.0)); }

// A chord as semitones from A4: a root in the bass and three tones above it.
struct Chord {
    int bass;
    std::array<int, 3> tones;
};

// A soft plucked tone: a sine dying away, gone (under a thirtieth of its start) after 3.5 decays.
void Pluck(Synth& s, float start, float hz, float gain, float decay) {
    s.Add({.start = start, .duration = decay * 3.5f, .fromHz = hz, .toHz = hz, .gain = gain, .decay = decay});
}

}  // namespace

namespace {

// Menu: 120 beats a minute, four bars of C, A minor, F and G.
constexpr float kMenuBeat = 0.5f;
constexpr float kMenuBar = 4.0f * kMenuBeat;
constexpr std::array<Chord, 4> kMenuChords = {{{-21, {3, 7, 10}},    // C: C3 under C5 E5 G5
                                               {-24, {0, 3, 7}},     // A minor: A2 under A4 C5 E5
                                               {-28, {-4, 0, 3}},    // F: F2 under F4 A4 C5
                                               {-26, {-2, 2, 5}}}};  // G: G2 under G4 B4 D5
constexpr float kMenuLength = kMenuBar * static_cast<float>(kMenuChords.size());
// The layers' peaks: together at most kMusicPeak.
constexpr float kPadPeak = 0.4f * kMusicPeak;
constexpr float kLinePeak = 0.6f * kMusicPeak;

}  // namespace

// A slow pad holding each chord and ringing a little into the next.
AudioClip MakeMenuPad(bool render) {
    Synth s(kMenuLength, 44100, Synth::kDefaultNoiseSeed, render);
    s.Loop();
    for (size_t bar = 0; bar < kMenuChords.size(); ++bar) {
        for (int tone : kMenuChords[bar].tones) {
            s.Add({.start = kMenuBar * static_cast<float>(bar),
                   .duration = kMenuBar + 0.3f,
                   .fromHz = Note(tone),
                   .toHz = Note(tone),
                   .wave = Waveform::Triangle,
                   .gain = 0.16f,
                   .attack = 0.45f,
                   .release = 0.6f,
                   .vibratoHz = 4.5f,
                   .vibratoDepth = 0.003f});
        }
    }
    return s.ToClip("menu music pad", kPadPeak);
}

// A soft bass on the first and third beats, and a plucked line climbing through the chord in eighths.
AudioClip MakeMenuLine(bool render) {
    Synth s(kMenuLength, 44100, Synth::kDefaultNoiseSeed, render);
    s.Loop();
    for (size_t bar = 0; bar < kMenuChords.size(); ++bar) {
        const Chord& chord = kMenuChords[bar];
        const float t = kMenuBar * static_cast<float>(bar);
        for (int beat : {0, 2}) {
            s.Add({.start = t + kMenuBeat * static_cast<float>(beat),
                   .duration = 0.9f,
                   .fromHz = Note(chord.bass),
                   .toHz = Note(chord.bass),
                   .wave = Waveform::Triangle,
                   .gain = 0.5f,
                   .attack = 0.01f,
                   .decay = 0.35f,
                   .release = 0.15f});
        }
        // Up the chord and an octave higher, then back down: eight plucks a bar.
        const std::array<int, 8> line = {chord.tones[0],      chord.tones[1],      chord.tones[2],
                                         chord.tones[0] + 12, chord.tones[1] + 12, chord.tones[2],
                                         chord.tones[1],      chord.tones[0] + 12};
        for (size_t i = 0; i < line.size(); ++i) {
            Pluck(s, t + 0.5f * kMenuBeat * static_cast<float>(i), Note(line[i]), i % 2 == 0 ? 0.3f : 0.22f,
                  0.12f);
        }
    }
    return s.ToClip("menu music line", kLinePeak);
}

AudioClip AddClips(std::string name, const AudioClip& a, const AudioClip& b) {
    AudioClip sum;
    sum.name = std::move(name);
    sum.frequency = a.frequency;
    sum.length = std::max(a.length, b.length);
    sum.samples.resize(std::max(a.samples.size(), b.samples.size()));
    for (size_t i = 0; i < sum.samples.size(); ++i) {
        const int x = (i < a.samples.size() ? a.samples[i] : 0) + (i < b.samples.size() ? b.samples[i] : 0);
        sum.samples[i] = static_cast<int16_t>(std::clamp(x, -32767, 32767));
    }
    if (!sum.samples.empty()) sum.length = sum.duration();
    return sum;
}

AudioClip MakeMenuMusic(bool render) {
    return AddClips("menu music", MakeMenuPad(render), MakeMenuLine(render));
}

// Run: 128 beats a minute, four bars of A minor, F, C and G. A kick on every beat, a hiss of hi-hat
// on every off-beat, a bass pumping eighths and a quick line in sixteenths.
AudioClip MakeRunMusic(bool render) {
    constexpr float kBeat = 60.0f / 128.0f;
    constexpr float kBar = 4.0f * kBeat;
    constexpr float kSixteenth = kBeat / 4.0f;
    constexpr std::array<Chord, 4> kChords = {{{-24, {0, 3, 7}},     // A minor
                                               {-28, {-4, 0, 3}},    // F
                                               {-21, {3, 7, 10}},    // C
                                               {-26, {-2, 2, 5}}}};  // G
    Synth s(kBar * static_cast<float>(kChords.size()), 44100, 0x2C0FFEEu, render);
    s.Loop();
    for (size_t bar = 0; bar < kChords.size(); ++bar) {
        const Chord& chord = kChords[bar];
        const float t = kBar * static_cast<float>(bar);
        for (int beat = 0; beat < 4; ++beat) {
            const float b = t + kBeat * static_cast<float>(beat);
            s.Add({.start = b,
                   .duration = 0.16f,
                   .fromHz = 130.0f,
                   .toHz = 45.0f,
                   .gain = 0.9f,
                   .attack = 0.002f,
                   .decay = 0.06f,
                   .release = 0.03f});
            s.Add({.start = b + 0.5f * kBeat,
                   .duration = 0.05f,
                   .fromHz = 9000.0f,
                   .toHz = 6000.0f,
                   .wave = Waveform::Noise,
                   .gain = 0.12f,
                   .attack = 0.001f,
                   .decay = 0.015f,
                   .release = 0.01f});
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int pitch =
                chord.bass + (eighth % 4 == 3 ? 12 : 0);  // an octave leap before each beat pair
            s.Add({.start = t + 0.5f * kBeat * static_cast<float>(eighth),
                   .duration = 0.2f,
                   .fromHz = Note(pitch),
                   .toHz = Note(pitch),
                   .wave = Waveform::Triangle,
                   .gain = 0.55f,
                   .attack = 0.004f,
                   .decay = 0.12f,
                   .release = 0.04f});
        }
        // Root, third, fifth and the octave, over and over, an octave up in the second half of the bar.
        for (int i = 0; i < 16; ++i) {
            const std::array<int, 4> steps = {chord.tones[0], chord.tones[1], chord.tones[2],
                                              chord.tones[0] + 12};
            const int pitch = steps[static_cast<size_t>(i % 4)] + (i >= 8 ? 12 : 0);
            s.Add({.start = t + kSixteenth * static_cast<float>(i),
                   .duration = 0.13f,
                   .fromHz = Note(pitch),
                   .toHz = Note(pitch),
                   .wave = Waveform::Triangle,
                   .gain = i % 4 == 0 ? 0.16f : 0.11f,
                   .attack = 0.003f,
                   .decay = 0.05f,
                   .release = 0.03f});
        }
    }
    return s.ToClip("run music", kMusicPeak);
}

}  // namespace hh
