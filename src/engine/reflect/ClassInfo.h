#pragma once

#include "engine/reflect/Archive.h"

#include <functional>
#include <memory>
#include <optional>

namespace vessen::inline engine {

class Component;

/// Which of the per-frame callbacks a component class overrides.
enum CallbackFlags : uint8_t {
    HasFixedUpdate = 1,
    HasUpdate = 2,
    HasLateUpdate = 4,
    HasTriggerStay = 8,
    HasCollisionStay = 16
};

struct FieldInfo {
    std::string_view Name;
    const FieldType* Type;
    ptrdiff_t Offset;
};

/// A field of one particular instance.
struct BoundField {
    const FieldInfo* Info;
    void* Address;

    /// Null unless the field is exactly a T.
    template <class T>
    T* As() const {
        return Info->Type->Id == typeid(T) ? static_cast<T*>(Address) : nullptr;
    }
};

/// A method that data may name: a scene-wired listener, an animation event, a saved function.
struct MethodInfo {
    std::string_view Name;
    const FieldType* Argument;  ///< null when it takes none
    const FieldType* Result;    ///< null when it gives none
    /// The argument points at an Argument; the result, which may be null, at a Result.
    std::function<void(Object& target, const void* argument, void* result)> Call;
    std::shared_ptr<void> (*NewArgument)();
};

/// What a class's Describe declared. Instances are passed as pointers to exactly this class.
class ClassInfo {
public:
    struct OrderRule {
        const ClassInfo& (*Other)();
        int Distance;  ///< positive: after the other class
    };

    std::string Name;
    const std::type_info* Id = nullptr;
    const ClassInfo* Base = nullptr;
    void* (*ToBase)(void*) = nullptr;
    /// Its own, without its base's.
    std::vector<FieldInfo> Fields;
    std::vector<MethodInfo> Methods;

    /// One of these is set for a registered class that can be made.
    std::unique_ptr<Object> (*NewObject)() = nullptr;
    std::shared_ptr<void> (*NewRecord)() = nullptr;

    std::optional<int> DeclaredOrder;
    std::vector<OrderRule> OrderRules;
    uint8_t Callbacks = 0;

    /// Object::As's memory.
    mutable std::vector<int32_t> CastOffsets;

    /// Null for a name that no class registered.
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo& Registered(const std::type_info& type);
    /// By name.
    static std::vector<const ClassInfo*> AllRegistered();
    static bool Register(const ClassInfo& (*describe)(), std::string_view name);

    /// Lower runs first: 0 unless declared, here or by a base, then moved as far as the rules need.
    int Order() const;
    /// The instance as the given class, which is this one or a base; else null.
    void* Upcast(void* instance, const std::type_info& to) const;
    std::optional<BoundField> FindField(void* instance, std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    /// Bases first, then in declared order.
    void ForEachField(void* instance, const std::function<void(BoundField)>& visit) const;
    /// Fields that the value does not mention stay as they are.
    void ReadFields(void* instance, const Value& members, Reader& reader) const;
    Value WriteFields(const void* instance, Writer& writer) const;
    void CopyFields(const void* source, void* target, const Remap& remap) const;

private:
    mutable std::optional<int> order;
    mutable bool findingOrder = false;
};

/// The pointer that Object::Class()'s functions take.
inline void* InstanceOf(Object& object) {
    return dynamic_cast<void*>(&object);
}

/// Without namespaces or a trailing '*'; a nested class reads "Owner.Nested".
std::string ShortTypeName(const std::type_info& type);

}
