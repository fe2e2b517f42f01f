#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline engine {

/// Reads authored files, in which a reference is one of
///     "Assets/Kit/Materials/Brass"       an asset or a template
///     {"$type": "BoxMesh", ...}          an asset described in place
///     "Body/Head", "..", "."             an object, from the one that holds the field
///     "/Lift/Lever"                      an object, from the top of the file
/// A field of a component type takes the object's first such component; "path:Class" or "path:Class#2" picks one.
class ContentReader final : public Reader {
public:
    /// Without these, only assets and templates can be named.
    explicit ContentReader(Transform* holder = nullptr, Transform* top = nullptr) : holder(holder), top(top) {}

    Object* Resolve(const Value& value, const RefTarget& target) override;

private:
    Object& FindNamed(std::string_view path) const;

    Transform* holder;
    Transform* top;
};

/// The component that "Class" or "Class#2" names, counting the components of exactly that class; or null.
Component* FindComponentByKey(const GameObject& object, std::string_view key);

/// Lays one description over another: objects member by member, anything else, or one with a "$type", whole.
void MergeInto(Value& base, const Value& changes);

/// Runs the work, and puts the place in front of what it throws.
template <class F>
decltype(auto) InContext(std::string_view place, const F& work) {
    try {
        return work();
    } catch (const Error& error) {
        throw ContentError("{}: {}", place, error.what());
    }
}

}
