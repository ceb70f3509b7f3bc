/*
 * Maps raw 32-bit engine draws to bounded values. Integers take the high half of a multiplication
 * and may redraw; both float routines rest on one 24-bit draw.
 */
#include "platform/device/Random.h"

#include <algorithm>

namespace hh {

Random::Random() : engine_(std::random_device{}()) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Lemire's multiply-and-reject: unbiased, and one draw nearly always.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
    // The high 32 bits are the offset from a: span 6 and a draw of 2^31 give 3 * 2^32, so a + 3.
    uint64_t product = static_cast<uint64_t>(engine_()) * span;
    if (static_cast<uint32_t>(product) < span) {
        // This is 2^32 mod span, 4 for span 6; the outer test usually avoids the division.
        const uint32_t threshold = static_cast<uint32_t>(-span) % span;
        while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(engine_()) * span;
    }
    return static_cast<int>(a + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
    // 24 random bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    constexpr float kLargest = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(engine_() >> 8) / kLargest;
}

float Random::Range(float a, float b) {
    const double t = Value();
    // In double, b - a cannot overflow for finite floats.
    const double value = a + (static_cast<double>(b) - a) * t;
    return static_cast<float>(
        std::clamp(value, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))));
}

}  // namespace hh
