#pragma once

#include "core/serialization/IdentityManager.h"

namespace vessen::inline core {

/// Names an object by its identity, so it finds one that is in another scene or was made anew. In data it is that text.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(std::string identity) : identity(std::move(identity)) {}

    const std::string& Identity() const { return identity; }
    bool HasValue() const { return static_cast<bool>(Get()); }
    operator Ref<T>() const { return Get(); }

    /// Empty while no T lives under the identity.
    Ref<T> Get() const {
        const auto registry = identity.empty() ? nullptr : IdentityManager::Instance();
        const Ref<Object> found = registry ? registry->GetObject(identity, true) : nullptr;
        if (found && !found.template As<T>())
            Log::Warning(
                "(WeakRef) Found object, but was the wrong type.\nFound [{}] but expecting [{}]\nIdentity: [{}]",
                found->Class().Name, ShortTypeName(typeid(T)), identity);
        return found.template As<T>();
    }

    void Set(Ref<T> object) { identity = object ? IdentityManager::Instance()->GetIdentity(object).value_or("") : ""; }

private:
    std::string identity;
};

}

namespace vessen::inline engine {

template <class T>
struct Codec<WeakRef<T>> {
    static void Read(WeakRef<T>& target, const Value& value, Reader&) {
        target = WeakRef<T>(value.IsNull() ? "" : value.AsText());
    }
    static Value Write(const WeakRef<T>& source, Writer&) { return source.Identity(); }
};

}
