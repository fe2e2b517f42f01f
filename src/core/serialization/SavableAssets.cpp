/*
 * Expands a list of asset and folder paths into pairs of identity and asset when it is loaded, and
 * hands them to the IdentityManager when that wakes. The pairs wait in bakedPairs, so loading must
 * come before RegisterIdentities.
 */
#include "core/serialization/SavableAssets.h"

#include "core/serialization/IdentityManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Assets.h"

#include <ranges>

namespace vessen::inline core {

VESSEN_REGISTER(SavableAssets);

void SavableAssets::Describe(TypeInfo<SavableAssets>& type) {
    type.Field("Assets", &SavableAssets::Assets);
}

void SavableAssets::OnLoaded() {
    std::set<std::string> paths;
    for (const std::string& path : Assets) {
        auto listed = engine::Assets::Exists(path) ? std::set{path} : Service<AssetLibrary>().List(path);
        if (listed.empty())
            throw ContentError("there is no asset, template or folder [{}]", path);
        // The set drops repeats, so an asset listed both by itself and through its folder is baked
        // once and not refused later as a double.
        paths.merge(listed);
    }
    for (const std::string& path : paths)
        Bake(path);
}

void SavableAssets::Bake(const std::string& path) {
    Object& asset = engine::Assets::LoadObject(path);
    bakedPairs.emplace_back(path, asset);
    // Only the first component of each class gets an identity, since a second would have the same
    // text: a root with Door, Lock and Lock gives the path, path:Door and path:Lock.
    std::set<std::string> classes;
    if (const GameObject* root = asset.As<GameObject>())
        for (const Ref<Component>& component : root->Components())
            if (classes.insert(component->Class().Name).second)
                bakedPairs.emplace_back(path + ":" + component->Class().Name, component);
}

void SavableAssets::RegisterIdentities(IdentityManager& registry) const {
    constexpr int Shown = 100;
    std::vector<std::string> lines;
    for (const auto& [identity, asset] : bakedPairs)
        registry.Register(identity, asset);
    // The limit shortens the log alone; the loop above has already passed on every pair.
    for (const auto& [identity, asset] : bakedPairs | std::views::take(Shown))
        lines.push_back(asset->ToString() + " => " + identity);
    Log::Info("(SavableAssets) Registered {} identities for savable prefab references:\n{}", bakedPairs.size(),
              fmt::join(lines, "\n"));
}

}
