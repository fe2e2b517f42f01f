#pragma once

// Forms that no file of the game uses by itself, for a class's own Codec to call.

#include "core/serialization/JsonUtils.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"

namespace vessen::inline core {

struct PrimitiveJsonConverter {
    template <class T>
    requires std::is_arithmetic_v<T>
    static Value Write(T source, const JsonWriter& writer) {
        return JsonUtils::WriteValueWithType(source, typeid(T), writer);
    }
};

struct EnumJsonConverter {
    template <class E>
    requires std::is_enum_v<E>
    static Value Write(E source, const JsonWriter& writer) {
        return JsonUtils::WriteValueWithType(static_cast<int64_t>(source), typeid(E), writer);
    }
};

/// A map as a list of [key, value] pairs.
template <class Map>
struct DictionaryWithANonStringKeyConverter {
    static Value Write(const Map& source, Writer& writer) {
        Value::List pairs;
        for (const auto& [key, item] : source)
            pairs.push_back(Value::List{WriteValue(key, writer), WriteValue(item, writer)});
        return pairs;
    }

    /// None for null and for any other shape. Throws for a repeated key.
    static std::optional<Map> Read(const Value& value, Reader& reader) {
        if (!value.IsList()) {
            if (!value.IsNull())
                Log::Error("Dictionary [{}] should have been serialized as array.", ShortTypeName(typeid(Map)));
            return {};
        }
        Map entries;
        for (const Value& pair : value.AsList()) {
            if (!pair.IsList())
                return {};
            typename Map::key_type key{};
            ReadValue(key, pair.AsList().at(0), reader);
            if (entries.contains(key))
                throw ContentError("the key {} is repeated", pair.AsList()[0].ToJson());
            ReadValue(entries[key], pair.AsList().at(1), reader);
        }
        return entries;
    }
};

}
