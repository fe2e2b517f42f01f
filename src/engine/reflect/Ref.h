#pragma once

#include "engine/reflect/Object.h"

#include <concepts>
#include <typeinfo>

namespace vessen::inline engine {

namespace detail {
[[noreturn]] void ThrowMissingObject(const std::type_info& pointerType, bool destroyed);
}

/// How everyone but the owner holds an object: false once it is destroyed, and throwing MissingObject when used then.
/// T is a kind of Object, or an interface that the object implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(IdOf(target)) {}
    template <class U>
    requires std::derived_from<U, T> Ref(U& target) : id(IdOf(&target)) {}
    template <class U>
    requires std::is_same_v<T, Object> || std::derived_from<U, T> Ref(const Ref<U>& other) : id(other.Id()) {}

    /// The caller vouches for the type.
    static Ref FromId(ObjectId id) {
        Ref ref;
        ref.id = id;
        return ref;
    }

    explicit operator bool() const { return FindObject(id) != nullptr; }
    T* operator->() const { return &**this; }

    T& operator*() const {
        T* target = Get();
        if (!target) [[unlikely]]
            detail::ThrowMissingObject(typeid(T*), WasSet());
        return *target;
    }

    /// Null when empty. Do not keep the pointer beyond the running callback.
    T* Get() const {
        Object* object = FindObject(id);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return object ? object->As<T>() : nullptr;
    }

    /// Empty unless the object is a U.
    template <class U>
    Ref<U> As() const {
        Object* object = FindObject(id);
        return object && object->As<U>() ? Ref<U>::FromId(id) : Ref<U>();
    }

    ObjectId Id() const { return id; }
    /// True also after the object was destroyed.
    bool WasSet() const { return id != ObjectId(); }

    /// The same object, living or not. Test for absence with `!ref`.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id == other.Id();
    }
    bool operator==(const Object* other) const { return other ? id == other->Id() : !*this; }

private:
    template <class U>
    static ObjectId IdOf(U* target) {
        const Object* object;
        if constexpr (std::is_base_of_v<Object, U>)
            object = target;
        else
            object = dynamic_cast<const Object*>(target);
        return object ? object->Id() : ObjectId();
    }

    ObjectId id;
};

}
