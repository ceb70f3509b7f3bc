/*
 * Feeds float samples through PeakLimiter in place and compares them with a copy of the input. One
 * test gives each signal a new limiter; the other keeps one limiter through a burst and the quiet
 * sound after it, since the gain carries over between Process calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sdl/PeakLimiter.h"

namespace hh {
namespace {

constexpr int kRate = 44100;

std::vector<float> Sine(float amplitude, float seconds, float hz = 440.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(kRate));
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(PeakLimiterTest, NothingLeavesTheCeilingAndAQuietMixPassesUntouched) {
    struct Case {
        const char* what;
        std::vector<float> in;
        bool limited;
    };
    std::vector<float> spike(1000, 0.1f);
    // One sample far above its neighbours gives no gradual warning, so the gain must be low enough
    // on that very sample.
    spike[500] = 20.0f;
    const Case cases[] = {
        {"a tone at half scale", Sine(0.5f, 0.2f), false},
        {"one just under the ceiling", Sine(PeakLimiter::kCeiling * 0.999f, 0.2f), false},
        {"a pile-up three times full scale", Sine(3.0f, 0.2f), true},
        {"a single spike", spike, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeakLimiter limiter(kRate);
        std::vector<float> out = c.in;
        limiter.Process(out.data(), out.size());
        EXPECT_LE(Peak(out), PeakLimiter::kCeiling);
        if (!c.limited) {
            // Exact equality holds only if the gain stays at exactly 1.0, not merely close to it.
            EXPECT_EQ(out, c.in) << "sample for sample";
            EXPECT_EQ(limiter.gain(), 1.0f);
        } else {
            EXPECT_GT(Peak(out), 0.8f * PeakLimiter::kCeiling) << "brought down to the ceiling, not below";
            for (size_t i = 0; i < out.size(); ++i) {
                // Multiplying by a positive gain keeps the sign, while a wrapped overflow would
                // flip it.
                ASSERT_EQ(out[i] > 0.0f, c.in[i] > 0.0f) << "scaled, never folded over, at " << i;
            }
        }
    }
}

// After a loud burst the gain comes back smoothly, without a jump, and a quiet sound that follows is
// heard at its own level once the release is over.
TEST(PeakLimiterTest, TheGainComesBackSmoothlyAfterABurst) {
    PeakLimiter limiter(kRate);
    std::vector<float> burst = Sine(4.0f, 0.1f);
    limiter.Process(burst.data(), burst.size());
    // Bringing a peak of 4.0 down to the ceiling takes a gain of kCeiling / 4.
    EXPECT_LT(limiter.gain(), 0.5f);

    std::vector<float> after = Sine(0.3f, 2.0f);
    const std::vector<float> original = after;
    std::vector<float> gains;
    // The 88200 samples make 200 pieces, so gains[i] is the gain after (i + 1) * 10 ms.
    for (size_t i = 0; i < after.size(); i += 441) {  // in 10 ms pieces, as a device would ask
        limiter.Process(after.data() + i, std::min<size_t>(441, after.size() - i));
        gains.push_back(limiter.gain());
    }
    for (size_t i = 1; i < gains.size(); ++i) {
        ASSERT_GE(gains[i], gains[i - 1]) << "no dip on the way back, at " << i * 10 << " ms";
        ASSERT_LE(gains[i] - gains[i - 1], 0.2f) << "no jump, at " << i * 10 << " ms";
    }
    // The gain has to arrive at exactly 1.0, or the sample-for-sample comparison below would fail.
    EXPECT_EQ(gains.back(), 1.0f);
    const size_t second = kRate;
    for (size_t i = second; i < after.size(); ++i)
        ASSERT_EQ(after[i], original[i]) << "untouched from 1 s on, " << i;
}

}  // namespace
}  // namespace hh
