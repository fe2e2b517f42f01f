/*
 * Turns sets of shader values into property blocks and hands them to renderers. For each renderer,
 * Apply has BuildBlock find the matching set and write the asset's values and then the set's own
 * into one shared scratch block. Clear undoes this only for renderers still in the list, so it
 * must run before that list is replaced. Populate, GetOverride and AddPropertyOverride only change
 * the lists, and need an Apply afterwards to show.
 */
#include "utilities/materials/MaterialPropertyOverride.h"

#include "engine/render/LodGroup.h"
#include "utilities/scene/AmbitUtils.h"

namespace vessen::inline utilities {
namespace {

constexpr size_t MostRenderers = 100;

}

VESSEN_REGISTER(MaterialPropertyOverride);

void MaterialPropertyOverride::MaterialOverrideSet::Describe(TypeInfo<MaterialOverrideSet>& type) {
    type.Field("Active", &MaterialOverrideSet::Active).Field("ShowAll", &MaterialOverrideSet::ShowAll);
    type.Field("Material", &MaterialOverrideSet::Material);
    type.Field("PropertyOverrideAsset", &MaterialOverrideSet::PropertyOverrideAsset);
    type.Field("PropertyOverrides", &MaterialOverrideSet::PropertyOverrides);
}

void MaterialPropertyOverride::Describe(TypeInfo<MaterialPropertyOverride>& type) {
    type.Field("MaterialOverrides", &MaterialPropertyOverride::MaterialOverrides);
    type.Field("Renderers", &MaterialPropertyOverride::Renderers);
    type.Field("Materials", &MaterialPropertyOverride::Materials);
}

// A copy would otherwise share its values with the original.
void MaterialPropertyOverride::OnLoaded() {
    for (MaterialOverrideSet& set : MaterialOverrides) {
        // Nulls go first, because the copying below dereferences each pointer. The asset's values
        // are not copied and stay shared by all who use it.
        std::erase(set.PropertyOverrides, nullptr);
        for (std::shared_ptr<ShaderPropertyValue>& value : set.PropertyOverrides)
            value = std::make_shared<ShaderPropertyValue>(*value);
    }
}

void MaterialPropertyOverride::Apply() {
    for (const Ref<Renderer>& renderer : Renderers) {
        if (!renderer || renderer->SharedMaterials().empty())
            continue;
        const std::span<const Ref<Material>> materials = renderer->SharedMaterials();
        // With one material in every slot, a single block serves the whole renderer. Slots holding
        // A and B get a block each, found by their own material.
        if (std::ranges::count(materials, materials.front()) == std::ssize(materials))
            renderer->SetPropertyBlock(BuildBlock(*renderer, 0));
        else
            for (size_t slot = 0; slot < materials.size(); ++slot)
                renderer->SetPropertyBlock(BuildBlock(*renderer, slot), slot);
    }
}

// The answer points to scratch, which a later call clears and fills again, so it must be used
// before then.
const PropertyBlock* MaterialPropertyOverride::BuildBlock(const Renderer& renderer, size_t slot) {
    const MaterialOverrideSet* set = FindFirstMatchingOverride(renderer, slot);
    if (!set || !set->Active)
        return nullptr;
    scratch.Clear();
    if (set->PropertyOverrideAsset)
        ApplyOverrides(scratch, set->PropertyOverrideAsset->PropertyOverrides);
    ApplyOverrides(scratch, set->PropertyOverrides);
    return &scratch;
}

void MaterialPropertyOverride::Clear() {
    for (const Ref<Renderer>& renderer : Renderers) {
        if (!renderer)
            continue;
        // Apply may have set a block for the whole renderer or one for each slot, so both kinds
        // are removed.
        renderer->SetPropertyBlock(nullptr);
        for (size_t slot = 0; slot < renderer->SharedMaterials().size(); ++slot)
            renderer->SetPropertyBlock(nullptr, slot);
    }
}

void MaterialPropertyOverride::Populate() {
    GetComponentsInChildren(Renderers);
    // 100 renderers are kept, while 101 empty the whole list rather than cut it short.
    if (Renderers.size() > MostRenderers) {
        Log::Error("Too many renderers.");
        Renderers.clear();
    }
}

void MaterialPropertyOverride::Reset() {
    // Must come before the list changes, or renderers that drop out would keep their blocks.
    Clear();
    Renderers = GetComponents<Renderer>();
    if (const Ref<LodGroup> group = GetComponent<LodGroup>(); group && Renderers.empty())
        for (const LodGroup::Level& level : group->Levels)
            Renderers.insert(Renderers.end(), level.Renderers.begin(), level.Renderers.end());
    Apply();
}

// Compares the material itself, not its shader. Null finds the first set whose reference gives
// null. The answer points into MaterialOverrides, so adding a set can leave it dangling.
MaterialPropertyOverride::MaterialOverrideSet* MaterialPropertyOverride::FindSetOf(const Material* material) {
    const auto set =
        std::ranges::find(MaterialOverrides, material, [](const auto& each) { return each.Material.Get(); });
    return set == MaterialOverrides.end() ? nullptr : &*set;
}

MaterialPropertyOverride::MaterialOverrideSet& MaterialPropertyOverride::GetOverride(Renderer& renderer) {
    if (std::ranges::find(Renderers, &renderer, &Ref<Renderer>::Get) == Renderers.end())
        Renderers.push_back(renderer);
    // Only a set for this very material will do. A new one starts without values, and from then on
    // it is chosen over a set that matched through the shader.
    MaterialOverrideSet* set = FindSetOf(renderer.SharedMaterial().Get());
    return set ? *set : MaterialOverrides.emplace_back(MaterialOverrideSet{.Material = renderer.SharedMaterial()});
}

std::shared_ptr<ShaderPropertyValue> MaterialPropertyOverride::AddPropertyOverride(std::string propertyName,
                                                                                   ShaderPropertyType type,
                                                                                   Ref<Material> material) {
    MaterialOverrideSet* set = FindSetOf(material.Get());
    // Without a material, the search above takes a set that has none. Failing that, the first set
    // serves, and at throws if the list is empty.
    if (!set)
        set = material ? &MaterialOverrides.emplace_back(MaterialOverrideSet{.Material = material})
                       : &MaterialOverrides.at(0);
    set->Active = true;
    return set->PropertyOverrides.emplace_back(
        std::make_shared<ShaderPropertyValue>(ShaderPropertyValue{std::move(propertyName), type}));
}

MaterialPropertyOverride::MaterialOverrideSet*
MaterialPropertyOverride::FindFirstMatchingOverride(const Renderer& renderer, size_t slot) {
    const std::span<const Ref<Material>> materials = renderer.SharedMaterials();
    const Material* material = slot < materials.size() ? materials[slot].Get() : nullptr;
    if (MaterialOverrideSet* set = FindSetOf(material))
        return set;

    // Past this check every set has a material, which the shader loop below relies on when it
    // dereferences them.
    if (FindSetOf(nullptr)) {
        Log::Error("Found destroyed material on a MaterialPropertyOverride component. You may have a missing material."
                   "GameObject path: [{}]",
                   AmbitUtils::GetPath(Ref<GameObject>(GetGameObject())));
        return nullptr;
    }
    if (!material) {
        Log::Error("Renderer should never have a destroyed material active.GameObject path: [{}] Renderer: [{}]",
                   AmbitUtils::GetPath(Ref<GameObject>(GetGameObject())), renderer.ToString());
        return nullptr;
    }
    // The first set in list order wins: with sets for A and B on one shader, a renderer of C on
    // that shader gets A's.
    for (MaterialOverrideSet& set : MaterialOverrides)
        if (set.Material->Shader == material->Shader)
            return &set;
    return nullptr;
}

void MaterialPropertyOverride::ApplyOverrides(PropertyBlock& block, const ShaderPropertyValues& values) {
    for (const std::shared_ptr<ShaderPropertyValue>& value : values) {
        if (!value)
            continue;
        switch (value->Type) {
        case ShaderPropertyType::Color:
            block.SetColor(value->PropertyName, value->ColValue);
            break;
        case ShaderPropertyType::Vector:
            block.SetVector(value->PropertyName, value->VecValue);
            break;
        case ShaderPropertyType::Float:
        case ShaderPropertyType::Range:
            block.SetFloat(value->PropertyName, value->FloatValue);
            break;
        case ShaderPropertyType::TexEnv:
            // An empty texture sets nothing, so one written earlier to the block, or else the
            // material's own, stays.
            if (value->TexValue)
                block.SetTexture(value->PropertyName, value->TexValue);
            break;
        default:
            throw std::out_of_range("There is no shader property type " + EnumName(value->Type));
        }
    }
}

}
