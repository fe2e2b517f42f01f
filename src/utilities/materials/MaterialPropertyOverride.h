#pragma once

#include "engine/render/Renderer.h"
#include "utilities/materials/MaterialPropertyOverrideAsset.h"

namespace vessen::inline utilities {

/// Gives renderers their own colour or glow without copying their materials, while it is enabled.
/// Change a set or a value, then call Apply.
class MaterialPropertyOverride final : public Component {
public:
    /// The values for renderers of one material, or else of its shader. Its own win over its asset's.
    struct MaterialOverrideSet {
        bool Active = true;
        /// A note to authors.
        bool ShowAll = false;
        Ref<engine::Material> Material;
        Ref<MaterialPropertyOverrideAsset> PropertyOverrideAsset;
        ShaderPropertyValues PropertyOverrides;

        static void Describe(TypeInfo<MaterialOverrideSet>& type);
    };

    std::vector<MaterialOverrideSet> MaterialOverrides;
    std::vector<Ref<Renderer>> Renderers;
    /// A note to authors.
    std::vector<Ref<Material>> Materials;

    static void Describe(TypeInfo<MaterialPropertyOverride>& type);

    void Apply();
    /// Removes every block from its renderers.
    void Clear();
    /// Takes all the renderers of its object and below.
    void Populate();
    /// Takes the renderers of its own object, or else of its levels of detail, and applies.
    void Reset();

    /// Adds the renderer, and a set for its material, where they are missing. The answer holds until a set is added.
    MaterialOverrideSet& GetOverride(Renderer& renderer);
    /// Activates the material's set, made if need be, or without a material the first set. Throws when there is none.
    std::shared_ptr<ShaderPropertyValue> AddPropertyOverride(std::string propertyName, ShaderPropertyType type,
                                                             Ref<Material> material = {});
    /// The set for the material in one of the renderer's slots, or null.
    MaterialOverrideSet* FindFirstMatchingOverride(const Renderer& renderer, size_t slot = 0);
    static void ApplyOverrides(PropertyBlock& block, const ShaderPropertyValues& values);

    void OnLoaded() override;

private:
    void OnEnable() override { Apply(); }
    void OnDisable() override { Clear(); }

    MaterialOverrideSet* FindSetOf(const Material* material);
    /// Null when no active set matches.
    const PropertyBlock* BuildBlock(const Renderer& renderer, size_t slot);

    PropertyBlock scratch;
};

}
