#pragma once
// A sound that an AudioSource can play: mono 16-bit samples at `frequency` samples per second.
//
// A clip may also be known only by its name and length (no samples); it then plays silently for
// `length` seconds where time is kept (the silent backend) and not at all on a sound device.

#include <cstdint>
#include <string>
#include <vector>

namespace hh {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    std::vector<int16_t> samples{};
    int frequency = 44100;

    // The playing time: that of the samples when there are any, else `length`.
    [[nodiscard]] float duration() const {
        if (samples.empty() || frequency <= 0) return length;
        return static_cast<float>(samples.size()) / static_cast<float>(frequency);
    }
};

}  // namespace hh
