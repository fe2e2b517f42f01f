#pragma once

#include "engine/scene/Component.h"

#include <ctime>

namespace vessen::inline core {
class AssistantSetAsset;
}

namespace vessen::inline prototype {

/// For developers, in prototype scenes: it brings in a stored clone set at the start and writes down every clone at
/// the end, so that a machine built here can be looked at again. Nothing reads those files back by itself.
class PrototypeGameplayManager final : public Component {
public:
    /// The template that this set's clones and the player's new clones wear. The cloning tool's own when empty.
    Ref<GameObject> AssistantPrefabOverride;
    Ref<AssistantSetAsset> SaveSlot;
    /// Kept for the scenes that set it; the clones are written down either way.
    bool AutoSave = false;

    static void Describe(TypeInfo<PrototypeGameplayManager>& type);
    /// Throws unless exactly one is loaded.
    static PrototypeGameplayManager& Instance();
    static Path SaveFolder();
    /// The active scene's name, then the day before the month, the month without a leading zero, and the time.
    static std::string ExportFileName(std::string_view sceneName, const std::tm& localTime);

private:
    void Awake() override;
    void OnDestroy() override;

    /// The active scene's, as last seen.
    std::string sceneName = "Scene";
};

}
