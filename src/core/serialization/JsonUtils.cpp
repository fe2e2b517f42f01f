/*
 * Converts between the engine's list form of mathematical types and JSON objects with named
 * members. JsonWriter lets the base Writer make the list and then names its items; JsonReader puts
 * named members back into a list and hands that to the base Reader. Both take the names from the
 * table in FindNamedForm, so the two directions stay in step.
 */
#include "core/serialization/JsonUtils.h"

namespace vessen::inline core {
namespace {

/// A type that the engine writes as a list, and the names that its items have here.
struct NamedForm {
    const std::type_info& Type;
    /// In written order, each with its place in the engine's list.
    std::vector<std::pair<std::string, size_t>> Members;
};

NamedForm InOrder(const std::type_info& type, std::initializer_list<const char*> names) {
    NamedForm form{type};
    // The size is taken before the new item goes in, so the names get the places 0, 1, 2 and so
    // on.
    for (const char* name : names)
        form.Members.emplace_back(name, form.Members.size());
    return form;
}

NamedForm MatrixForm() {
    NamedForm form{typeid(Matrix4)};
    // The names run row by row but the engine's list column by column: m01, in row 0 and column 1,
    // takes place 1 * 4 + 0 = 4.
    for (size_t row = 0; row < 4; ++row)
        for (size_t column = 0; column < 4; ++column)
            form.Members.emplace_back(fmt::format("m{}{}", row, column), column * 4 + row);
    return form;
}

const NamedForm* FindNamedForm(const FieldType& type) {
    static const NamedForm forms[] = {InOrder(typeid(Vector2), {"x", "y"}),
                                      InOrder(typeid(Vector4), {"x", "y", "z", "w"}),
                                      InOrder(typeid(Color), {"r", "g", "b", "a"}),
                                      InOrder(typeid(Rect), {"x", "y", "width", "height"}),
                                      InOrder(typeid(RectOffset), {"left", "right", "top", "bottom"}),
                                      InOrder(typeid(Bounds), {"center", "extents"}),
                                      MatrixForm()};
    const auto found = std::ranges::find_if(forms, [&](const NamedForm& form) { return form.Type == type.Id; });
    return found == std::end(forms) ? nullptr : found;
}

// With a count of 3, [0.5, 1.5, 2.5] passes, while [1, 1.5, 2.5] fails for its whole number and
// [0.5, 1.5] for its length.
bool IsListOfFractions(const Value& value, size_t count) {
    return value.IsList() && value.AsList().size() == count &&
           std::ranges::all_of(value.AsList(), [](const Value& item) { return item.IsNumber() && !item.IsWhole(); });
}

}

Value JsonWriter::Write(const FieldType& type, const void* source) {
    Value plain = Writer::Write(type, source);
    const NamedForm* form = plain.IsList() ? FindNamedForm(type) : nullptr;
    if (!form)
        return plain;
    Value::Map members;
    for (const auto& [name, place] : form->Members)
        members.push_back({name, plain.AsList()[place]});
    return members;
}

// Checks Vector3 and Quaternion only; for other types the answer is true whatever the value holds.
bool JsonReader::GivesValue(const FieldType& type, const Value& value) {
    if (type.Id == typeid(Vector3))
        return IsListOfFractions(value, 3);
    return type.Id != typeid(Quaternion) || IsListOfFractions(value, 4);
}

void JsonReader::Read(const FieldType& type, void* target, const Value& value) {
    if (!GivesValue(type, value)) {
        if (RefusesMisshapenVectors)
            throw ContentError("{} has not the shape of a {}", value.ToJson(), ShortTypeName(type.Id));
        return;
    }
    // The number 12 is read as the text "12", and null as an empty text.
    if (type.Id == typeid(std::string) && (value.IsNumber() || value.IsNull()))
        return Reader::Read(type, target, value.IsNull() ? "" : value.ToJson());
    const NamedForm* form = value.IsMap() ? FindNamedForm(type) : nullptr;
    if (!form)
        return Reader::Read(type, target, value);

    // Starts from the target's present value, so that absent members keep theirs: {"y": 3.5} read
    // into a Vector2 of 1.5 and 2.5 gives [1.5, 3.5]. It takes a plain Writer because a JsonWriter
    // would return named members, which have no places to fill.
    Writer plain;
    Value items = plain.Write(type, target);
    for (const auto& [name, place] : form->Members)
        if (const Value* member = value.Find(name))
            items.AsList()[place] = *member;
    Reader::Read(type, target, items);
}

Value JsonUtils::WriteValueWithType(Value value, const std::type_info& type, const JsonWriter& writer) {
    if (!writer.WritesEveryTypeName)
        return value;
    return Value::Map{{"$type", ShortTypeName(type)}, {"$value", std::move(value)}};
}

}
