/*
 * Lists by name the fields of a shader value, and of the asset that holds many of them, for the
 * type description.
 */
#include "utilities/materials/MaterialPropertyOverrideAsset.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(MaterialPropertyOverrideAsset);

void ShaderPropertyValue::Describe(TypeInfo<ShaderPropertyValue>& type) {
    type.Field("PropertyName", &ShaderPropertyValue::PropertyName).Field("Type", &ShaderPropertyValue::Type);
    // Every value field is listed whatever the type is; FloatValue serves both Float and Range.
    type.Field("ColValue", &ShaderPropertyValue::ColValue).Field("VecValue", &ShaderPropertyValue::VecValue);
    type.Field("FloatValue", &ShaderPropertyValue::FloatValue).Field("TexValue", &ShaderPropertyValue::TexValue);
}

void MaterialPropertyOverrideAsset::Describe(TypeInfo<MaterialPropertyOverrideAsset>& type) {
    type.Field("Shader", &MaterialPropertyOverrideAsset::Shader);
    type.Field("PropertyOverrides", &MaterialPropertyOverrideAsset::PropertyOverrides);
}

}
