#pragma once
// Plain records as JSON objects whose members are the record's fields, in declared order.
//
// A record lists its fields once:
//
//     struct Sample {
//         float Speed = 4;
//         int32_t Energy = 3;
//         static constexpr auto Fields = std::make_tuple(hh::Field("Speed", &Sample::Speed),
//                                                        hh::Field("Energy", &Sample::Energy));
//     };
//
// ToJson writes one member per field in that order. FromJson starts from a default-constructed
// record (or the one it is given) and overwrites the members it finds; members it does not know are
// ignored (skipped while parsing), and of a member given twice the last counts. Reading takes time in
// proportion to the text's length, however many members it has. An integer field
// takes any JSON number with a whole value in its range (3 and 3.0 read as 3; 3.7 is the wrong kind),
// a float field any number within its range. Text that is not one JSON object, or a member of the
// wrong kind, gives no record at all. Nothing throws.
//
// Floats are written so that they read back bit for bit. A non-finite float or double has no JSON
// form and is written as null, which then reads as the wrong kind.
//
// Field kinds: int32_t, int64_t, float, double, bool, std::string, and std::vector of those.

#include <array>
#include <concepts>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace hh {

template <class Record, class Value>
struct Field {
    constexpr Field(const char* fieldName, Value Record::*fieldMember)
        : name(fieldName), member(fieldMember) {}
    const char* name;
    Value Record::*member;
};

namespace json_detail {

// Written records keep their fields' order; read ones are looked up by name.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
concept Scalar = std::same_as<T, int32_t> || std::same_as<T, int64_t> || std::same_as<T, float> ||
    std::same_as<T, double> || std::same_as<T, bool> || std::same_as<T, std::string>;

template <class T>
concept Value = Scalar<T> ||(IsVector<T>::value&& Scalar<typename T::value_type>);

Json WriteValue(int32_t value);
Json WriteValue(int64_t value);
Json WriteValue(float value);
Json WriteValue(double value);
Json WriteValue(bool value);
Json WriteValue(const std::string& value);

template <Scalar T>
Json WriteValue(const std::vector<T>& values) {
    Json array = Json::array();
    for (const T& value : values) array.push_back(WriteValue(value));
    return array;
}

// Each returns false, leaving `out` as it was, when `json` is not of a kind that fits `out` exactly.
bool ReadValue(const ReadJson& json, int32_t& out);
bool ReadValue(const ReadJson& json, int64_t& out);
bool ReadValue(const ReadJson& json, float& out);
bool ReadValue(const ReadJson& json, double& out);
bool ReadValue(const ReadJson& json, bool& out);
bool ReadValue(const ReadJson& json, std::string& out);

template <Scalar T>
bool ReadValue(const ReadJson& json, std::vector<T>& out) {
    if (!json.is_array()) return false;
    std::vector<T> values;
    values.reserve(json.size());
    for (const ReadJson& item : json) {
        T value{};
        if (!ReadValue(item, value)) return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

void AddMember(Json& object, const char* name, Json value);
[[nodiscard]] std::string Dump(const Json& object);
// The parsed object, or nothing when the text is not a single JSON object. Only the members named in
// `wanted` are kept; the others are skipped while parsing, so a text of many unknown members costs
// time in proportion to its length and no memory.
[[nodiscard]] std::optional<ReadJson> ParseObject(std::string_view text, std::span<const char* const> wanted);

template <class Record, class V>
bool ReadMember(const ReadJson& object, const Field<Record, V>& field, Record& record) {
    const auto found = object.find(field.name);
    if (found == object.end()) return true;
    return ReadValue(*found, record.*(field.member));
}

template <class Record, class Tuple>
struct AllFieldsOf : std::false_type {};
template <class Record, class... Vs>
struct AllFieldsOf<Record, std::tuple<Field<Record, Vs>...>> : std::bool_constant<(Value<Vs> && ...)> {};

}  // namespace json_detail

// A record whose `Fields` tuple lists every persisted member with a supported kind.
template <class T>
concept JsonRecord = std::default_initializable<T> && std::copyable<T> && requires {
    T::Fields;
} && json_detail::AllFieldsOf<T, std::remove_cvref_t<decltype(T::Fields)>>::value;

template <JsonRecord T>
[[nodiscard]] std::string ToJson(const T& record) {
    json_detail::Json object = json_detail::Json::object();
    std::apply(
        [&](const auto&... field) {
            (json_detail::AddMember(object, field.name, json_detail::WriteValue(record.*(field.member))),
             ...);
        },
        T::Fields);
    return json_detail::Dump(object);
}

// The record read from `text`, its absent members as in `start`.
template <JsonRecord T>
[[nodiscard]] std::optional<T> FromJson(std::string_view text, T start) {
    const std::array<const char*, std::tuple_size_v<std::remove_cvref_t<decltype(T::Fields)>>> names =
        std::apply([](const auto&... field) { return std::array{field.name...}; }, T::Fields);
    std::optional<json_detail::ReadJson> object = json_detail::ParseObject(text, names);
    if (!object) return std::nullopt;
    T record = std::move(start);
    const bool complete = std::apply(
        [&](const auto&... field) { return (json_detail::ReadMember(*object, field, record) && ...); },
        T::Fields);
    if (!complete) return std::nullopt;
    return record;
}

template <JsonRecord T>
[[nodiscard]] std::optional<T> FromJson(std::string_view text) {
    return FromJson<T>(text, T{});
}

}  // namespace hh
