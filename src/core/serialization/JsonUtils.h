#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

/// Writes the forms that settings, clone files and saves share: 3-vectors and rotations as lists, the other
/// mathematical types as objects, enumerations as numbers, and "$type" only where a record is of a derived class.
class JsonWriter : public Writer {
public:
    /// Asks the converters of JsonConverters.h to name the type of plain values too.
    bool WritesEveryTypeName = false;

    Value Write(const FieldType& type, const void* source) override;
};

/// Reads what JsonWriter writes. Unknown members are ignored, absent ones keep their values, and a number may be read
/// as a text. A 3-vector or rotation of the wrong shape, or with a number that lacks a fraction, gives no value.
class JsonReader : public Reader {
public:
    JsonReader() { RefusesUnknownFields = false; }

    /// For files that only the game writes, whose vectors always have their shape: one that has not throws.
    bool RefusesMisshapenVectors = false;

    void Read(const FieldType& type, void* target, const Value& value) override;
    /// False where Read would leave the target alone and say nothing.
    static bool GivesValue(const FieldType& type, const Value& value);
};

namespace JsonUtils {

template <class T>
std::string ToJson(const T& source, Value::Style style = Value::Style::Compact) {
    JsonWriter writer;
    return WriteValue(source, writer).ToJson(style);
}

/// Throws ContentError.
template <class T>
T FromJson(std::string_view json) {
    T result{};
    JsonReader reader;
    ReadValue(result, Value::Parse(json), reader);
    return result;
}

/// {"$type": name, "$value": value} for a writer that names every type, else the value itself.
Value WriteValueWithType(Value value, const std::type_info& type, const JsonWriter& writer);

}

}
