#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// A component that saves can name. An override of Awake or OnDestroy must call this class's.
class IdentityBehaviour : public Component {
public:
    /// Left out of a scene file, it becomes "Scene/Root/Child:Class". SpawnPrefab replaces it in what it spawns.
    std::string Identity;

    static void Describe(TypeInfo<IdentityBehaviour>& type);
    static std::string CombineIdentity(std::string_view first, std::string_view second);

    bool HasIdentity() const { return IdentityEnabled && !Identity.empty(); }
    /// Scene loading and SpawnPrefab call this.
    void RegisterIdentity();

protected:
    bool IdentityEnabled = true;

    void Awake() override;
    void OnDestroy() override;
    /// In place of OnLoaded.
    virtual void OnAfterDeserialize() {}

private:
    void OnLoaded() final;
};

}
