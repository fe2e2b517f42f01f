/*
 * Converts the basic types, enums, references and shared records to and from Values. Each codec
 * checks the form it is given and throws a ContentError on a mismatch it finds. Shared records go
 * through NewRecord and the fields of their ClassInfo; with a sharing reader or writer, "$id"
 * marks a record's first appearance and "$ref" each later one, so that shared and circular links
 * survive.
 */
#include "engine/reflect/Codec.h"

#include "engine/reflect/SharedRecords.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/system/Error.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace vessen::inline engine {
namespace {

void ReadNumbers(std::span<float> numbers, const Value& value) {
    const Value::List& items = value.AsList();
    // Checked before anything is written, so a list of the wrong length leaves the target as it
    // was.
    if (items.size() != numbers.size())
        throw ContentError("expected {} numbers but found {}", numbers.size(), items.size());
    std::ranges::transform(items, numbers.begin(), &Value::AsFloat);
}

template <int N>
glm::vec<N, float> ReadVector(const Value& value) {
    // A single number fills every component: 2 becomes (2, 2, 2).
    if (value.IsNumber())
        return glm::vec<N, float>(value.AsFloat());
    glm::vec<N, float> vector;
    ReadNumbers({glm::value_ptr(vector), N}, value);
    return vector;
}

// T must take its four values in the order in which WriteNumbers finds them in memory.
template <class T>
T ReadFourNumbers(const Value& value) {
    const Vector4 v = ReadVector<4>(value);
    return {v.x, v.y, v.z, v.w};
}

// Copies the raw bytes, so T may hold nothing but floats, without padding.
template <class T>
Value WriteNumbers(const T& floats) {
    std::array<float, sizeof(T) / sizeof(float)> numbers;
    std::memcpy(numbers.data(), &floats, sizeof(T));
    return Value::List(numbers.begin(), numbers.end());
}

// An unknown "$type", or a class that cannot be made as a record, gives a null record, which
// ReadSharedRecord turns into an error.
SharingReader::Record NewRecord(const ClassInfo& declared, const Value& value) {
    const Value* name = value.Find("$type");
    const ClassInfo* actual = name ? ClassInfo::Find(name->AsText()) : &declared;
    return {actual, actual && actual->NewRecord ? actual->NewRecord() : nullptr};
}

Curve::Key ReadKey(const Value& value) {
    const size_t count = value.AsList().size();
    if (count == 2) {
        const Vector2 key = ReadVector<2>(value);
        return {key.x, key.y};
    }
    // A third number serves for both slopes: [1, 5, 2] becomes {1, 5, 2, 2}. Any count but two,
    // three or four fails in ReadVector.
    const Vector4 key = count == 3 ? Vector4(ReadVector<3>(value), value.AsList()[2].AsFloat()) : ReadVector<4>(value);
    return {key.x, key.y, key.z, key.w};
}

}

// The default for readers that know no objects. ReadRef handles null itself and never brings it
// here.
Object* Reader::Resolve(const Value& value, const RefTarget&) {
    throw ContentError("cannot refer to an object here, as {} does", value.ToJson());
}

Value Writer::Refer(const Object* object) {
    if (object)
        throw Error("Cannot write a reference to [{}] here.", object->ToString());
    return {};
}

// References that lead out of the copied hierarchy keep their target.
ObjectId Remap::operator()(ObjectId original) const {
    const auto found = copies.find(Key(original));
    return found == copies.end() ? original : found->second;
}

// A number without a name is written as its digits.
std::string detail::EnumName(std::span<const Enumerator> members, int64_t number) {
    const auto found = std::ranges::find(members, number, &Enumerator::Number);
    return found == members.end() ? std::to_string(number) : std::string(found->Name);
}

// Both limits are allowed. The check is done in 64 bits, so that a caller can narrow the result
// without loss.
int64_t detail::ReadWhole(const Value& value, int64_t least, int64_t most) {
    const int64_t whole = value.AsWhole();
    if (whole < least || whole > most)
        throw ContentError("{} is out of range", whole);
    return whole;
}

int64_t detail::ReadEnum(const Value& value, std::span<const Enumerator> members) {
    // An enum without listed members takes any number that fits in 32 bits.
    if (members.empty())
        return ReadWhole(value, INT32_MIN, INT32_MAX);
    std::vector<std::string_view> names;
    for (const Enumerator& member : members) {
        // Text is matched by name and anything else by number. If two members match, the first
        // wins.
        if (value.IsText() ? member.Name == value.AsText() : member.Number == value.AsWhole())
            return member.Number;
        names.push_back(member.Name);
    }
    throw ContentError("{} is not one of {}", value.ToJson(), fmt::to_string(fmt::join(names, ", ")));
}

ObjectId detail::ReadRef(const Value& value, Reader& reader, const RefTarget& target) {
    Object* object = value.IsNull() ? nullptr : reader.Resolve(value, target);
    // The reader finds the object but may not know the field's type, so the type is checked here.
    if (object && !target.Accepts(*object))
        throw ContentError("[{}] is not a [{}]", object->ToString(), ShortTypeName(target.Id));
    return object ? object->Id() : ObjectId();
}

std::shared_ptr<void> detail::ReadSharedRecord(const ClassInfo& declared, const Value& value, Reader& reader) {
    auto* sharing = dynamic_cast<SharingReader*>(&reader);
    // Only a sharing reader understands "$ref"; with any other, each value makes a record of its
    // own.
    const Value* earlier = sharing ? value.Find("$ref") : nullptr;
    const auto [actual, record] = earlier ? sharing->Records[earlier->AsWhole()] : NewRecord(declared, value);
    // The record may be of a derived class, so the pointer for the field has to be converted to
    // the declared one.
    void* asDeclared = record ? actual->Upcast(record.get(), *declared.Id) : nullptr;
    if (!asDeclared)
        throw ContentError("[{}] does not name a kind of [{}]", earlier ? "$ref" : "$type", declared.Name);
    if (const Value* id = sharing ? value.Find("$id") : nullptr)
        sharing->Records[id->AsWhole()] = {actual, record};
    // For a "$ref" this changes nothing if the value holds no other member, since names with '$'
    // are passed over.
    actual->ReadFields(record.get(), value, reader);
    // Shares ownership of the whole record while pointing at its declared base.
    return {record, asDeclared};
}

Value detail::WriteSharedRecord(const ClassInfo& declared, const std::type_info& actual, const void* record,
                                Writer& writer) {
    const ClassInfo& info = actual == *declared.Id ? declared : ClassInfo::Registered(actual);
    Value::Map header;
    if (writer.WritesTypeNames && &info != &declared)
        header.push_back({"$type", info.Name});
    if (auto* sharing = dynamic_cast<SharingWriter*>(&writer)) {
        // Ids count up from 0 in the order of first appearance. The record is entered before its
        // fields are written, so a cycle ends in a "$ref" instead of endless recursion.
        const auto [entry, isNew] = sharing->Ids.emplace(record, sharing->Ids.size());
        if (!isNew)
            return Value::Map{{"$ref", entry->second}};
        header.push_back({"$id", entry->second});
    }
    Value value = info.WriteFields(record, writer);
    // The header goes in front, so "$type" and "$id" come before the fields.
    value.AsMap().insert(value.AsMap().begin(), header.begin(), header.end());
    return value;
}

// The read expression may use value and the write expression source, as these are the parameter
// names of the two functions.
#define VESSEN_DEFINE_CODEC(T, read, write)                                                                            \
    void Codec<T>::Read(T& target, const Value& value, Reader&) {                                                      \
        target = read;                                                                                                 \
    }                                                                                                                  \
    Value Codec<T>::Write(const T& source, Writer&) {                                                                  \
        return write;                                                                                                  \
    }

VESSEN_DEFINE_CODEC(bool, value.AsBool(), source)
VESSEN_DEFINE_CODEC(float, value.AsFloat(), source)
VESSEN_DEFINE_CODEC(double, value.AsDouble(), source)
VESSEN_DEFINE_CODEC(std::string, value.AsText(), source)
VESSEN_DEFINE_CODEC(Value, value, source)
VESSEN_DEFINE_CODEC(Vector2, ReadVector<2>(value), WriteNumbers(source))
VESSEN_DEFINE_CODEC(Vector3, ReadVector<3>(value), WriteNumbers(source))
VESSEN_DEFINE_CODEC(Vector4, ReadVector<4>(value), WriteNumbers(source))
VESSEN_DEFINE_CODEC(Rect, ReadFourNumbers<Rect>(value), WriteNumbers(source))

void Codec<Quaternion>::Read(Quaternion& target, const Value& value, Reader&) {
    // Four numbers are x, y, z, w; otherwise three Euler angles are expected.
    if (value.AsList().size() == 4) {
        const Vector4 q = ReadVector<4>(value);
        target = QuaternionXyzw(q.x, q.y, q.z, q.w);
    } else {
        target = Euler(ReadVector<3>(value));
    }
}

Value Codec<Quaternion>::Write(const Quaternion& source, Writer&) {
    // Written by name, so the result does not depend on how the quaternion is laid out in memory.
    return Value::List{source.x, source.y, source.z, source.w};
}

void Codec<Color>::Read(Color& target, const Value& value, Reader&) {
    // Takes three numbers, four numbers or a hex text. The list forms are tested first because
    // AsText needs a text.
    if (value.IsList() && value.AsList().size() == 3)
        target = {value.AsList()[0].AsFloat(), value.AsList()[1].AsFloat(), value.AsList()[2].AsFloat()};
    else if (value.IsList())
        target = ReadFourNumbers<Color>(value);
    else if (const std::optional<Color> color = Color::FromHex(value.AsText()))
        target = *color;
    else
        throw ContentError("{} is not a colour", value.ToJson());
}

Value Codec<Color>::Write(const Color& source, Writer&) {
    return WriteNumbers(source);
}

void Codec<Matrix4>::Read(Matrix4& target, const Value& value, Reader&) {
    // The sixteen numbers are in glm's column order, so a translation stands in items 12 to 14,
    // counted from 0.
    ReadNumbers({glm::value_ptr(target), 16}, value);
}

Value Codec<Matrix4>::Write(const Matrix4& source, Writer&) {
    return WriteNumbers(source);
}

void Codec<RectOffset>::Read(RectOffset& target, const Value& value, Reader&) {
    const Vector4 sides = ReadVector<4>(value);
    // Fractions are accepted and rounded, and a single number sets all four sides.
    target = {RoundToInt(sides.x), RoundToInt(sides.y), RoundToInt(sides.z), RoundToInt(sides.w)};
}

Value Codec<RectOffset>::Write(const RectOffset& source, Writer&) {
    // The sides are listed by name because WriteNumbers would take their bytes for floats.
    return Value::List{source.left, source.right, source.top, source.bottom};
}

// Two entries are needed, the centre and then the extents; either may be a single number for all
// axes.
void Codec<Bounds>::Read(Bounds& target, const Value& value, Reader&) {
    if (value.AsList().size() != 2)
        throw ContentError("expected a centre and extents");
    target = {ReadVector<3>(value.AsList()[0]), ReadVector<3>(value.AsList()[1])};
}

Value Codec<Bounds>::Write(const Bounds& source, Writer&) {
    return Value::List{WriteNumbers(source.Center), WriteNumbers(source.Extents)};
}

void Codec<Curve>::Read(Curve& target, const Value& value, Reader&) {
    if (value.IsNumber()) {
        // A plain number is a constant curve, held by one key at time 0.
        target = Curve({{0.0f, value.AsFloat()}});
        return;
    }
    std::vector<Curve::Key> keys;
    std::ranges::transform(value.AsList(), std::back_inserter(keys), ReadKey);
    // One key with slopes makes the whole curve use the keys as given. Only when all have just two
    // numbers does Linear build it.
    const bool sloped = std::ranges::any_of(value.AsList(), [](const Value& key) { return key.AsList().size() > 2; });
    target = sloped ? Curve(std::move(keys)) : Curve::Linear(std::move(keys));
}

Value Codec<Curve>::Write(const Curve& source, Writer&) {
    Value::List keys;
    // Keys are written with their slopes, so reading them back does not go through Linear.
    std::ranges::transform(source.Keys(), std::back_inserter(keys), WriteNumbers<Curve::Key>);
    return keys;
}

}
