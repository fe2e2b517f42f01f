#pragma once

#include "engine/scene/Scene.h"

namespace vessen::inline core {

/// The profile's registry of identities: the stable texts by which saves name living objects.
/// Whatever it refuses is logged, and changes nothing.
class IdentityManager final : public Component {
public:
    /// For debugging: logs each component that registers, is restored or is left out of saving.
    static inline bool VerboseLogs = false;

    static void Describe(TypeInfo<IdentityManager>& type);
    static Ref<IdentityManager> Instance() { return FindCached<IdentityManager>(); }

    void Register(const std::string& identity, Ref<Object> object);
    /// Whichever object holds it.
    bool Remove(const std::string& identity);
    /// For an object's destruction: gives up the identity that it holds, if any, and never another's.
    void Release(Ref<Object> object);

    /// It may have been destroyed since.
    Ref<Object> GetObject(const std::string& identity, bool ignoreMissing = false) const;
    std::optional<std::string> GetIdentity(Ref<Object> object) const;
    bool IsRegistered(Ref<Object> object) const { return reverseDb.contains(KeyOf(object)); }

private:
    static uint64_t KeyOf(Ref<Object> object) { return uint64_t{object.Id().Generation} << 32 | object.Id().Index; }

    void Awake() override;
    void OnSceneLoad(const Scene& scene) const;

    std::unordered_map<std::string, Ref<Object>> db;
    std::unordered_map<uint64_t, std::string> reverseDb;
};

}
