#pragma once

#include "core/serialization/JsonUtils.h"
#include "engine/reflect/SharedRecords.h"

namespace vessen::inline core {

/// The form of ordinary saved values: objects as identities, no type names. An object without an identity throws.
class TypedJsonWriter final : public JsonWriter {
public:
    TypedJsonWriter() { WritesTypeNames = false; }
    Value Refer(const Object* object) override;
};

class TypedJsonReader : public JsonReader {
public:
    Object* Resolve(const Value& value, const RefTarget& target) override;
};

/// The form of saved routines: records keep their classes and stay shared. An object without an identity is logged
/// and written as none.
class ReflectionWriter final : public JsonWriter, public SharingWriter {
public:
    static constexpr std::string_view NullReferenceSentinel = "null_reference";

    Value Refer(const Object* object) override;
};

class ReflectionReader final : public TypedJsonReader, public SharingReader {
public:
    Object* Resolve(const Value& value, const RefTarget& target) override;
    /// Once all is read: tells the records that want to know.
    void RunDecodingHooks() const;
};

/// A record that has work to do after a ReflectionReader made it.
class DecodingHook {
public:
    virtual ~DecodingHook() = default;
    static void Describe(TypeInfo<DecodingHook>&) {}
    virtual void OnDecoded() {}
};

}
