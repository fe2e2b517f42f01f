/*
 * Holds one JSON value in a variant and hands it out by kind. The As getters check the kind held
 * and, where it does not fit, go to Expected, which throws ContentError with a piece of the
 * value's own JSON. Find, At and Set treat a map as a list of members searched from the front, so
 * a lookup takes longer the more members there are.
 */
#include "engine/reflect/Value.h"

#include "engine/system/Error.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vessen::inline engine {

Value::Value() = default;
Value::Value(bool truth) : data(truth) {}
Value::Value(int64_t whole) : data(whole) {}
Value::Value(float number) : data(number) {}
Value::Value(double number) : data(number) {}
Value::Value(std::string text) : data(std::move(text)) {}
Value::Value(std::string_view text) : data(std::string(text)) {}
Value::Value(const char* text) : data(std::string(text)) {}
Value::Value(List items) : data(std::move(items)) {}
Value::Value(Map members) : data(std::move(members)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

// Variants compare the kind first, so a whole 1 differs from 1.0, and a float from an equal
// double. Maps compare as vectors: the order of members counts.
bool Value::operator==(const Value& other) const {
    return data == other.data;
}

void Value::Expected(std::string_view kind) const {
    constexpr size_t Shown = 60;
    const std::string json = ToJson();
    throw ContentError("expected {} but found {}{}", kind, json.substr(0, Shown), json.size() > Shown ? "..." : "");
}

bool Value::AsBool() const {
    if (!IsBool())
        Expected("true or false");
    return std::get<bool>(data);
}

int64_t Value::AsWhole() const {
    if (IsWhole())
        return std::get<int64_t>(data);
    // A text is refused here although AsDouble may read it. The trunc test turns away 2.5 and NaN;
    // the bound turns away infinity and keeps the cast below in range, since 0x1p63 is one more
    // than the largest int64_t.
    if (!IsNumber() || AsDouble() != std::trunc(AsDouble()) || std::abs(AsDouble()) >= 0x1p63)
        Expected("a whole number");
    return static_cast<int64_t>(AsDouble());
}

double Value::AsDouble() const {
    using Limits = std::numeric_limits<double>;
    if (const auto* number = std::get_if<double>(&data))
        return *number;
    if (const auto* number = std::get_if<float>(&data))
        return *number;
    if (const auto* whole = std::get_if<int64_t>(&data))
        return static_cast<double>(*whole);
    // ToJson writes numbers that are not finite as these three texts, so reading them here
    // completes the round trip.
    if (const auto* text = std::get_if<std::string>(&data)) {
        if (*text == "NaN")
            return Limits::quiet_NaN();
        if (*text == "Infinity")
            return Limits::infinity();
        if (*text == "-Infinity")
            return -Limits::infinity();
    }
    Expected("a number");
}

float Value::AsFloat() const {
    return static_cast<float>(AsDouble());
}

const std::string& Value::AsText() const {
    if (!IsText())
        Expected("a text");
    return std::get<std::string>(data);
}

const Value::List& Value::AsList() const {
    if (!IsList())
        Expected("a list");
    return std::get<List>(data);
}

const Value::Map& Value::AsMap() const {
    if (!IsMap())
        Expected("an object");
    return std::get<Map>(data);
}

Value::List& Value::AsList() {
    return const_cast<List&>(std::as_const(*this).AsList());
}

Value::Map& Value::AsMap() {
    return const_cast<Map&>(std::as_const(*this).AsMap());
}

const Value* Value::Find(std::string_view name) const {
    // The first match wins: of {"a":1,"a":2}, which Parse keeps whole, this finds 1.
    for (const Member& member : AsMap())
        if (member.Name == name)
            return &member.Content;
    return nullptr;
}

const Value& Value::At(std::string_view name) const {
    if (const Value* member = Find(name))
        return *member;
    throw ContentError("[{}] is missing", name);
}

void Value::Set(std::string_view name, Value value) {
    // Has to come before Find, which throws for anything but a map, null included.
    if (IsNull())
        data = Map();
    if (const Value* existing = Find(name))
        *const_cast<Value*>(existing) = std::move(value);
    else
        AsMap().push_back({std::string(name), std::move(value)});
}

}
