#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace vessen::inline engine {

class ClassInfo;
class Object;

/// A slot of the object table and which of its occupants is meant. Zero means none.
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;

    bool operator==(const ObjectId&) const = default;
};

namespace detail {
struct ObjectSlot {
    Object* Occupant = nullptr;
    uint32_t Generation = 0;
};
/// One table for the process, so that an id from an earlier engine never names a new object.
extern constinit ObjectSlot* objectSlots;

size_t NextCastKey();
}

/// Null once the object is destroyed.
inline Object* FindObject(ObjectId id) {
    const detail::ObjectSlot& slot = detail::objectSlots[id.Index];
    return slot.Generation == id.Generation ? slot.Occupant : nullptr;
}

/// Whatever a Ref can name: scene objects, components and assets. Main thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    /// Rises with every object created: the way to sort objects without using their addresses.
    uint64_t Serial() const { return serial; }
    /// A destroyed object's memory stays readable until the running phase of the frame ends.
    bool IsAlive() const { return FindObject(id) == this; }
    /// Throws for a class that lacks its VESSEN_REGISTER. Not for constructors.
    const ClassInfo& Class() const { return classInfo ? *classInfo : FindClass(); }
    /// How logs name this object.
    virtual std::string ToString() const;

    /// This object as a class or an interface, or null. As dynamic_cast, with each class's answer remembered.
    template <class T>
    T* As() {
        if constexpr (std::is_base_of_v<T, Object>) {
            return this;
        } else {
            static const size_t key = detail::NextCastKey();
            const int32_t offset = CastOffset(key, [](Object* object) -> void* { return dynamic_cast<T*>(object); });
            return offset == NoCast ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
        }
    }

    template <class T>
    const T* As() const {
        return const_cast<Object*>(this)->As<T>();
    }

    /// Every living object, oldest first. For diagnostics.
    static std::vector<Object*> All();

protected:
    Object();

private:
    friend class World;

    static constexpr int32_t NoCast = INT32_MIN;

    /// Empties every Ref to this object.
    void Retire();
    const ClassInfo& FindClass() const;
    int32_t CastOffset(size_t key, void* (*cast)(Object*));

    ObjectId id;
    uint64_t serial;
    mutable const ClassInfo* classInfo = nullptr;
};

}
