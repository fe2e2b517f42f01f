#pragma once

#include "engine/math/Math.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Enum.h"
#include "engine/reflect/Ref.h"

#include <map>
#include <utility>

namespace vessen::inline engine {

/// Makes T usable as a field. Specialise it with
///     static void Read(T& target, const Value&, Reader&);
///     static Value Write(const T&, Writer&);
/// and, where assignment is not enough because T holds references,
///     static void Copy(const T& source, T& target, const Remap&);
/// A class with a Describe needs none.
template <class T>
struct Codec;

template <class T>
void CopyValue(const T& source, T& target, const Remap& remap) {
    if constexpr (requires { Codec<T>::Copy(source, target, remap); })
        Codec<T>::Copy(source, target, remap);
    else
        target = source;
}

template <class T>
const FieldType& TypeOf() {
    static constexpr FieldType type{
        typeid(T),
        [](void* target, const Value& value, Reader& reader) {
            Codec<T>::Read(*static_cast<T*>(target), value, reader);
        },
        [](const void* source, Writer& writer) { return Codec<T>::Write(*static_cast<const T*>(source), writer); },
        [](const void* source, void* target, const Remap& remap) {
            CopyValue(*static_cast<const T*>(source), *static_cast<T*>(target), remap);
        }};
    return type;
}

template <class T>
void ReadValue(T& target, const Value& value, Reader& reader) {
    reader.Read(TypeOf<T>(), &target, value);
}

template <class T>
Value WriteValue(const T& source, Writer& writer) {
    return writer.Write(TypeOf<T>(), &source);
}

/// Reads plain, authored data that refers to no object.
template <class T>
T FromValue(const Value& value) {
    T result{};
    Reader reader;
    ReadValue(result, value, reader);
    return result;
}

namespace detail {
int64_t ReadWhole(const Value& value, int64_t least, int64_t most);
int64_t ReadEnum(const Value& value, std::span<const Enumerator> members);
ObjectId ReadRef(const Value& value, Reader& reader, const RefTarget& target);
}

/// Declares a Codec whose Read and Write are defined in a .cpp file.
#define VESSEN_DECLARE_CODEC(T)                                                                                        \
    template <>                                                                                                        \
    struct Codec<T> {                                                                                                  \
        static void Read(T& target, const Value& value, Reader& reader);                                               \
        static Value Write(const T& source, Writer& writer);                                                           \
    }

VESSEN_DECLARE_CODEC(bool);
VESSEN_DECLARE_CODEC(float);
VESSEN_DECLARE_CODEC(double);
VESSEN_DECLARE_CODEC(std::string);
VESSEN_DECLARE_CODEC(Value);
/// Vectors are lists of numbers, or one number for every component.
VESSEN_DECLARE_CODEC(Vector2);
VESSEN_DECLARE_CODEC(Vector3);
VESSEN_DECLARE_CODEC(Vector4);
/// [pitch, yaw, roll] in degrees, or [x, y, z, w].
VESSEN_DECLARE_CODEC(Quaternion);
/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
VESSEN_DECLARE_CODEC(Color);
/// Sixteen numbers, column after column.
VESSEN_DECLARE_CODEC(Matrix4);
/// [x, y, width, height].
VESSEN_DECLARE_CODEC(Rect);
/// [left, right, top, bottom], or one number for all.
VESSEN_DECLARE_CODEC(RectOffset);
/// [center, extents].
VESSEN_DECLARE_CODEC(Bounds);
/// A number; or keys [time, value], joined straight; or keys [time, value, slope] and [time, value, in, out].
VESSEN_DECLARE_CODEC(Curve);

template <std::integral T>
struct Codec<T> {
    static void Read(T& target, const Value& value, Reader&) {
        constexpr bool Widest = sizeof(T) == sizeof(int64_t);
        using Limits = std::numeric_limits<std::conditional_t<Widest, int64_t, T>>;
        target = static_cast<T>(detail::ReadWhole(value, Limits::min(), Limits::max()));
    }
    static Value Write(T source, Writer&) { return source; }
};

/// A member's name or number.
template <class E>
requires std::is_enum_v<E>
struct Codec<E> {
    static void Read(E& target, const Value& value, Reader&) {
        target = static_cast<E>(detail::ReadEnum(value, Enumerators<E>()));
    }
    static Value Write(E source, Writer& writer) {
        return writer.WritesEnumNames && !Enumerators<E>().empty() ? Value(EnumName(source))
                                                                   : Value(static_cast<int64_t>(source));
    }
};

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& target, const Value& value, Reader& reader) {
        const RefTarget wanted{typeid(T), [](Object& object) { return object.As<T>() != nullptr; }};
        target = Ref<T>::FromId(detail::ReadRef(value, reader, wanted));
    }
    static Value Write(const Ref<T>& source, Writer& writer) { return writer.Refer(FindObject(source.Id())); }
    static void Copy(const Ref<T>& source, Ref<T>& target, const Remap& remap) {
        target = Ref<T>::FromId(remap(source.Id()));
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& target, const Value& value, Reader& reader) {
        if (value.IsNull())
            target.reset();
        else
            ReadValue(target ? *target : target.emplace(), value, reader);
    }
    static Value Write(const std::optional<T>& source, Writer& writer) {
        return source ? WriteValue(*source, writer) : Value();
    }
    static void Copy(const std::optional<T>& source, std::optional<T>& target, const Remap& remap) {
        if (source)
            CopyValue(*source, target.emplace(), remap);
        else
            target.reset();
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& target, const Value& value, Reader& reader) {
        std::vector<T> items;
        for (const Value& element : value.AsList()) {
            T item{};
            ReadValue(item, element, reader);
            items.push_back(std::move(item));
        }
        target = std::move(items);
    }
    static Value Write(const std::vector<T>& source, Writer& writer) {
        Value::List items;
        for (const T& item : source)
            items.push_back(WriteValue(item, writer));
        return items;
    }
    static void Copy(const std::vector<T>& source, std::vector<T>& target, const Remap& remap) {
        target.clear();
        for (const T& original : source) {
            T item{};
            CopyValue(original, item, remap);
            target.push_back(std::move(item));
        }
    }
};

/// An object whose member names are the keys: texts, or the names of an enumeration.
template <class Key, class T, class Less>
requires std::is_same_v<Key, std::string> || std::is_enum_v<Key>
struct Codec<std::map<Key, T, Less>> {
    using Map = std::map<Key, T, Less>;

    static void Read(Map& target, const Value& value, Reader& reader) {
        Map entries;
        for (const auto& [name, content] : value.AsMap())
            ReadValue(entries[FromValue<Key>(name)], content, reader);
        target = std::move(entries);
    }
    static Value Write(const Map& source, Writer& writer) {
        Value::Map members;
        for (const auto& [key, item] : source) {
            if constexpr (std::is_enum_v<Key>)
                members.push_back({EnumName(key), WriteValue(item, writer)});
            else
                members.push_back({key, WriteValue(item, writer)});
        }
        return members;
    }
    static void Copy(const Map& source, Map& target, const Remap& remap) {
        target.clear();
        for (const auto& [key, item] : source)
            CopyValue(item, target[key], remap);
    }
};

}
