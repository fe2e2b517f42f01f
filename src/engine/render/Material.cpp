/*
 * Answers questions about a material's queue and keywords, and copies materials through their
 * described fields. A new field has to be added to Describe too, or CopyFrom and Clone will miss
 * it.
 */
#include "engine/render/Material.h"

#include "engine/assets/Assets.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Material);

void Material::Describe(TypeInfo<Material>& type) {
    type.Field("Shader", &Material::Shader).Field("Properties", &Material::Properties);
    type.Field("Keywords", &Material::Keywords).Field("Blend", &Material::Blend).Field("Cull", &Material::Cull);
    type.Field("DepthTest", &Material::DepthTest).Field("DepthWrite", &Material::DepthWrite);
    type.Field("Queue", &Material::Queue);
}

int Material::EffectiveQueue() const {
    // Queue 0 counts as given; only negative values go by Blend, so -1 with Alpha gives 3000.
    return Queue >= 0 ? Queue : Blend == BlendMode::Opaque ? OpaqueQueue : TranslucentQueue;
}

bool Material::HasKeyword(std::string_view keyword) const {
    return std::ranges::find(Keywords, keyword) != Keywords.end();
}

// Keeps each keyword at most once, so switching one on twice changes nothing.
void Material::SetKeyword(std::string_view keyword, bool on) {
    if (!on)
        std::erase(Keywords, keyword);
    else if (!HasKeyword(keyword))
        Keywords.emplace_back(keyword);
}

void Material::CopyFrom(const Material& other) {
    if (&other != this)
        ClassOf<Material>().CopyFields(&other, this, Remap());
}

Ref<Material> Material::Clone() const {
    // The copy is a separate asset, so changes to its fields leave this material's as they are.
    const Ref<Material> copy = Assets::Create<Material>();
    copy->CopyFrom(*this);
    return copy;
}

}
