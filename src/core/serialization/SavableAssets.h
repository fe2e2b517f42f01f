#pragma once

#include "engine/assets/Asset.h"

namespace vessen::inline core {

class IdentityManager;

/// The templates and assets that saved data may point at. The identity of each is its path, and that of a component on
/// a template's root "path:Class".
class SavableAssets final : public Asset {
public:
    /// Paths, each of an asset, a template, or a folder of them.
    std::vector<std::string> Assets;

    static void Describe(TypeInfo<SavableAssets>& type);
    void RegisterIdentities(IdentityManager& registry) const;

private:
    void OnLoaded() override;
    void Bake(const std::string& path);

    std::vector<std::pair<std::string, Ref<Object>>> bakedPairs;
};

}
