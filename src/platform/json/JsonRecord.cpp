// Numbers: nlohmann keeps a JSON number as a signed or unsigned 64-bit integer when it has no
// fraction or exponent, else as a double. Each reader accepts any of the three when the value is
// exactly representable in the field, so a writer's choice of "3" or "3.0" never matters.
#include "platform/json/JsonRecord.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/text/ParseNumber.h"

namespace hh::json_detail {
namespace {

// The whole number held by `json`, if it holds one that fits in [min, max].
template <class Int>
std::optional<Int> ReadWholeNumber(const ReadJson& json) {
    constexpr Int min = std::numeric_limits<Int>::min();
    constexpr Int max = std::numeric_limits<Int>::max();
    // Unsigned first: nlohmann also hands out an unsigned value through the signed pointer.
    if (const auto* value = json.get_ptr<const ReadJson::number_unsigned_t*>()) {
        if (*value > static_cast<uint64_t>(max)) return std::nullopt;
        return static_cast<Int>(*value);
    }
    if (const auto* value = json.get_ptr<const ReadJson::number_integer_t*>()) {
        if (*value < min || *value > max) return std::nullopt;
        return static_cast<Int>(*value);
    }
    if (const auto* value = json.get_ptr<const ReadJson::number_float_t*>()) {
        // Both bounds are powers of two, so exact as doubles; the upper one is exclusive.
        const double lower = static_cast<double>(min);
        const double upperExclusive = -lower;
        if (!(*value >= lower && *value < upperExclusive) || std::trunc(*value) != *value)
            return std::nullopt;
        return static_cast<Int>(*value);
    }
    return std::nullopt;
}

// `value` as the float it rounds to, or nothing when it lies beyond the float range. Converting such a
// double with a cast is undefined, and the shortest text of the largest float ("3.4028235e+38") is
// just above it, so values that round down to the largest float are mapped by hand.
std::optional<float> RoundToFloat(double value) {
    if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
    constexpr double kFirstBeyondFloat = 0x1.ffffffp127;  // halfway from FLT_MAX to 2^128
    if (std::fabs(value) < kFirstBeyondFloat) return value > 0 ? FLT_MAX : -FLT_MAX;
    return std::nullopt;
}

std::optional<double> ReadNumber(const ReadJson& json) {
    if (const auto* value = json.get_ptr<const ReadJson::number_float_t*>()) return *value;
    if (const auto* value = json.get_ptr<const ReadJson::number_unsigned_t*>())
        return static_cast<double>(*value);
    if (const auto* value = json.get_ptr<const ReadJson::number_integer_t*>())
        return static_cast<double>(*value);
    return std::nullopt;
}

}  // namespace

Json WriteValue(int32_t value) { return Json(value); }
Json WriteValue(int64_t value) { return Json(value); }
Json WriteValue(double value) { return Json(value); }
Json WriteValue(bool value) { return Json(value); }
Json WriteValue(const std::string& value) { return Json(value); }

Json WriteValue(float value) {
    // Written as the shortest decimal that reads back as this float ("0.1", not the double
    // 0.10000000149011612). Should that decimal, held as a double, ever round to a neighbouring
    // float, the float's exact double value is written instead, which always reads back exactly.
    if (!std::isfinite(value)) return Json(static_cast<double>(value));
    const std::string shortest = fmt::format("{}", value);
    const ParsedNumber parsed = ParseDecimal(shortest);
    double decimal = parsed.value;
    if (parsed.fault != NumberFault::None || RoundToFloat(decimal) != value) {
        decimal = static_cast<double>(value);
    }
    return Json(decimal);
}

bool ReadValue(const ReadJson& json, int32_t& out) {
    const std::optional<int32_t> value = ReadWholeNumber<int32_t>(json);
    if (value) out = *value;
    return value.has_value();
}

bool ReadValue(const ReadJson& json, int64_t& out) {
    const std::optional<int64_t> value = ReadWholeNumber<int64_t>(json);
    if (value) out = *value;
    return value.has_value();
}

bool ReadValue(const ReadJson& json, float& out) {
    const std::optional<double> number = ReadNumber(json);
    if (!number) return false;
    const std::optional<float> value = RoundToFloat(*number);
    if (value) out = *value;
    return value.has_value();
}

bool ReadValue(const ReadJson& json, double& out) {
    const std::optional<double> value = ReadNumber(json);
    if (value) out = *value;
    return value.has_value();
}

bool ReadValue(const ReadJson& json, bool& out) {
    if (const auto* value = json.get_ptr<const ReadJson::boolean_t*>()) {
        out = *value;
        return true;
    }
    return false;
}

bool ReadValue(const ReadJson& json, std::string& out) {
    if (const auto* value = json.get_ptr<const ReadJson::string_t*>()) {
        out = *value;
        return true;
    }
    return false;
}

void AddMember(Json& object, const char* name, Json value) {
    assert(!object.contains(name) && "two fields of a record share one name");
    object.emplace(name, std::move(value));
}

std::string Dump(const Json& object) {
    // Text that is not valid UTF-8 is written with replacement characters instead of throwing.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ReadJson> ParseObject(std::string_view text, std::span<const char* const> wanted) {
    // A member of the top object is kept only when its name is wanted; the parser then builds nothing
    // of its value, however large. Every member goes past this test once: a few comparisons each.
    const ReadJson::parser_callback_t keepWanted = [wanted](int depth, ReadJson::parse_event_t event,
                                                            ReadJson& parsed) {
        if (depth != 1 || event != ReadJson::parse_event_t::key) return true;
        const std::string& name = parsed.get_ref<const std::string&>();
        return std::any_of(wanted.begin(), wanted.end(), [&](const char* w) { return name == w; });
    };
    ReadJson parsed = ReadJson::parse(text.begin(), text.end(), keepWanted, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace hh::json_detail
