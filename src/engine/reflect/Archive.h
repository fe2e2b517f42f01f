#pragma once

#include "engine/reflect/Object.h"
#include "engine/reflect/Value.h"

#include <typeinfo>
#include <unordered_map>

namespace vessen::inline engine {

class Reader;
class Writer;
class Remap;

/// How values of one C++ type are read, written and copied, without the type. Made by TypeOf<T>.
struct FieldType {
    const std::type_info& Id;
    void (*Read)(void* target, const Value& value, Reader& reader);
    Value (*Write)(const void* source, Writer& writer);
    void (*Copy)(const void* source, void* target, const Remap& remap);
};

/// What a reference may point at.
struct RefTarget {
    const std::type_info& Id;
    bool (*Accepts)(Object&);
};

/// One convention for turning Values into fields. Scene files, settings and saves each derive their own.
/// Failures are ContentErrors.
class Reader {
public:
    /// Authored content is strict; a save written by another version may carry members that are gone.
    bool RefusesUnknownFields = true;

    virtual ~Reader() = default;
    /// Every value at every depth passes through here: override it to give a type another form.
    virtual void Read(const FieldType& type, void* target, const Value& value) { type.Read(target, value, *this); }
    /// The object that a value other than null names, or null. This one refuses.
    virtual Object* Resolve(const Value& value, const RefTarget& target);
};

/// The reverse of a Reader.
class Writer {
public:
    bool WritesEnumNames = false;
    /// Whether a record held through a pointer to its base gets a leading "$type".
    bool WritesTypeNames = true;

    virtual ~Writer() = default;
    virtual Value Write(const FieldType& type, const void* source) { return type.Write(source, *this); }
    /// The value that names an object, or none. This one refuses any object.
    virtual Value Refer(const Object* object);
};

/// Leads references inside a copied hierarchy to the copies.
class Remap {
public:
    void Add(const Object& original, const Object& copy) { copies[Key(original.Id())] = copy.Id(); }
    /// Unchanged for an object that was not copied.
    ObjectId operator()(ObjectId original) const;

private:
    static uint64_t Key(ObjectId id) { return uint64_t{id.Generation} << 32 | id.Index; }

    std::unordered_map<uint64_t, ObjectId> copies;
};

}
