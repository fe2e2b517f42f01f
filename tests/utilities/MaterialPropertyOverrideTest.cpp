/*
 * Tests how a component lays property values over a renderer's materials without changing the
 * materials themselves. The fixture writes three materials and a shared override asset, then loads
 * a pad whose component refers to them. Tests change the sets, call Apply and read the renderer's
 * property blocks.
 */
#include "utilities/materials/MaterialPropertyOverride.h"

#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

namespace vessen {
namespace {

class MaterialPropertyOverrideTest : public EngineTest {
protected:
    MaterialPropertyOverrideTest() {
        // A and B share the default shader and Flat has another, which is what the slot test tells
        // apart. The asset's _Glow of 9 competes with the component's own 2.
        WriteAsset("Assets/T.assets", R"({
            "A": {"$type": "Material"}, "B": {"$type": "Material"}, "Flat": {"$type": "Material", "Shader": "Unlit"},
            "Lit": {"$type": "MaterialPropertyOverrideAsset", "PropertyOverrides": [
                {"PropertyName": "_Tint", "ColValue": "#FF0000"},
                {"PropertyName": "_Glow", "Type": "Float", "FloatValue": 9},
                {"PropertyName": "_Map", "Type": "TexEnv"}]}})");
        LoadObjects(R"({"name": "Pad", "components": {
            "MeshRenderer": {"Material": "Assets/T/A"},
            "MaterialPropertyOverride": {"Renderers": ["."], "MaterialOverrides": [
                {"Material": "Assets/T/A", "PropertyOverrideAsset": "Assets/T/Lit",
                 "PropertyOverrides": [{"PropertyName": "_Glow", "Type": "Range", "FloatValue": 2}]}]}}})");
        overrides = Find<MaterialPropertyOverride>("Pad");
        renderer = Find<Renderer>("Pad");
    }

    static Ref<Material> Named(const std::string& name) { return Assets::Load<Material>("Assets/T/" + name); }

    Ref<MaterialPropertyOverride> overrides;
    Ref<Renderer> renderer;
};

// The asset supplies _Tint, and the component's own _Glow of 2 hides the asset's 9. A texture
// entry without a texture sets nothing, so _Map must be absent.
TEST_F(MaterialPropertyOverrideTest, OwnValuesLieOverTheAssetsWhileEnabledAndActive) {
    ASSERT_TRUE(renderer->FindPropertyBlock());
    EXPECT_EQ(renderer->Properties().GetColor("_Tint"), Color::Red);
    EXPECT_EQ(renderer->Properties().GetFloat("_Glow"), 2.0f);
    EXPECT_FALSE(renderer->Properties().Find("_Map"));

    overrides->SetEnabled(false);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    overrides->SetEnabled(true);
    // Changing the data alone does not touch the renderer: Apply has to follow. Disabling and
    // enabling the component, as above, needs no such call.
    overrides->GetOverride(*renderer).Active = false;
    overrides->Apply();
    EXPECT_FALSE(renderer->HasPropertyBlock());

    // Adding a value brings the set that was just switched off back into force, and the new 5
    // replaces the old 2.
    overrides->AddPropertyOverride("_Glow", ShaderPropertyType::Float)->FloatValue = 5.0f;
    overrides->Apply();
    EXPECT_EQ(renderer->Properties().GetFloat("_Glow"), 5.0f);
}

TEST_F(MaterialPropertyOverrideTest, EachSlotTakesTheSetOfItsOwnMaterialOrShader) {
    // The only set is for A, yet B takes it because the two share a shader. Both slots get the
    // same values, so they go into one block for the whole renderer and slot 0 has none of its
    // own.
    renderer->SetSharedMaterials({Named("B"), Named("B")});
    overrides->Apply();
    EXPECT_EQ(renderer->Properties().GetFloat("_Glow"), 2.0f);
    EXPECT_FALSE(renderer->FindPropertyBlock(0));

    // Clears the blocks from the renderer but keeps the sets, as the 2 in slot 0 shows below.
    overrides->Clear();
    renderer->SetSharedMaterials({Named("A"), Named("B"), Named("Flat")});
    // B now has a set of its own, which comes before the one it would share through the shader.
    // The slots then differ, so each gets its own block: 2 for A, 7 for B, and none for Flat,
    // whose shader matches no set.
    overrides->AddPropertyOverride("_Glow", ShaderPropertyType::Float, Named("B"))->FloatValue = 7.0f;
    overrides->Apply();
    ASSERT_TRUE(renderer->FindPropertyBlock(0) && renderer->FindPropertyBlock(1));
    EXPECT_EQ(renderer->FindPropertyBlock(0)->GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(renderer->FindPropertyBlock(1)->GetFloat("_Glow"), 7.0f);
    EXPECT_FALSE(renderer->FindPropertyBlock(2));
    overrides->Clear();
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(MaterialPropertyOverrideTest, ACopyHasItsOwnValues) {
    // The values are reached through pointers, so a shallow copy would let this 3 show up in the
    // original.
    Instantiate(overrides)->MaterialOverrides.at(0).PropertyOverrides.at(0)->FloatValue = 3.0f;
    overrides->Apply();
    EXPECT_EQ(renderer->Properties().GetFloat("_Glow"), 2.0f);
}

TEST_F(MaterialPropertyOverrideTest, ReportsWhatItCannotDo) {
    // An empty slot is reported rather than dereferenced. Next the slot is sound but the material
    // that the set belongs to is destroyed, and that must be reported too and leave no block.
    renderer->SetSharedMaterials({nullptr});
    overrides->Apply();
    renderer->SetSharedMaterial(Named("B"));
    DestroyImmediate(Named("A"));
    overrides->Apply();
    EXPECT_FALSE(renderer->HasPropertyBlock());

    // With the pad's own renderer these 99 make 100, which is still accepted. One more makes
    // Populate log an error and leave the list empty instead of cutting it short.
    for (int i = 0; i < 99; ++i)
        GameObject::Create("Child", renderer->GetTransform())->AddComponent<MeshRenderer>();
    overrides->Populate();
    EXPECT_EQ(overrides->Renderers.size(), 100u);
    Find("Pad")->AddComponent<MeshRenderer>();
    overrides->Populate();
    EXPECT_THAT(overrides->Renderers, IsEmpty());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("should never have a destroyed material"),
                                              HasSubstr("Found destroyed material"), "Too many renderers."));

    overrides->MaterialOverrides.clear();
    // Without a material the new value goes to an existing set, and there is none left.
    EXPECT_THROW(overrides->AddPropertyOverride("_Glow", ShaderPropertyType::Float), std::out_of_range);
}

}
}
