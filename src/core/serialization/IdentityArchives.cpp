/*
 * Turns object references into identity texts and back through the IdentityManager, which must
 * exist. The typed writer gives an empty value for no object and throws for an unregistered one;
 * the reflection writer gives a sentinel text in both cases, and its reader catches that text
 * before the registry is asked.
 */
#include "core/serialization/IdentityArchives.h"

#include "core/serialization/IdentityManager.h"

namespace vessen::inline core {
namespace {

std::optional<std::string> IdentityOf(const Object& object) {
    return IdentityManager::Instance()->GetIdentity(Ref<Object>::FromId(object.Id()));
}

}

Value TypedJsonWriter::Refer(const Object* object) {
    if (!object)
        return {};
    if (const auto identity = IdentityOf(*object))
        return *identity;
    throw Error("Tried to serialize Ambit Object [{}], but the object had no identity!", object->ToString());
}

Object* TypedJsonReader::Resolve(const Value& value, const RefTarget&) {
    // An identity without an entry is logged by GetObject and gives null.
    if (value.IsText())
        return IdentityManager::Instance()->GetObject(value.AsText()).Get();
    Log::Error("Could not deserialize ambit reference.");
    return nullptr;
}

Value ReflectionWriter::Refer(const Object* object) {
    const auto identity = object ? IdentityOf(*object) : std::nullopt;
    return identity ? Value(*identity) : Value(NullReferenceSentinel);
}

Object* ReflectionReader::Resolve(const Value& value, const RefTarget& target) {
    return value == Value(ReflectionWriter::NullReferenceSentinel) ? nullptr : TypedJsonReader::Resolve(value, target);
}

void ReflectionReader::RunDecodingHooks() const {
    // Instance carries no static type, so the class finds the DecodingHook part within it. Records
    // without a class or without that base are passed over.
    for (const auto& [id, record] : Records)
        if (void* hook = record.Class ? record.Class->Upcast(record.Instance.get(), typeid(DecodingHook)) : nullptr)
            static_cast<DecodingHook*>(hook)->OnDecoded();
}

}
