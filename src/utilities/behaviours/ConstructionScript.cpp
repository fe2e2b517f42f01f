/*
 * Finds the copy that an editing tool placed below a construction script, and dresses it.
 * Construct overrides reach the copy through Child, which looks it up on first use and then keeps
 * it. The copy has to be in place before that first call.
 */
#include "utilities/behaviours/ConstructionScript.h"

#include "engine/ui/TextBlock.h"

namespace vessen::inline utilities {

VESSEN_REGISTER(ConstructionScript);
VESSEN_REGISTER(ConstructionScriptGenerated);
VESSEN_REGISTER(ShowPositionConstruct);
VESSEN_REGISTER(GameObjectVisuals);
VESSEN_REGISTER(SelectionBaseObject);

void ConstructionScript::Describe(TypeInfo<ConstructionScript>& type) {
    type.Field("ConstructedPrefab", &ConstructionScript::ConstructedPrefab);
}

GameObject& ConstructionScript::Child() {
    // The first child is a holder; the copy is the first child of that.
    if (!child)
        child = GetTransform().Children().at(0)->Children().at(0)->GetGameObject();
    return *child;
}

void ConstructionScriptGenerated::Describe(TypeInfo<ConstructionScriptGenerated>& type) {
    type.Field("Parent", &ConstructionScriptGenerated::Parent);
}

void ShowPositionConstruct::Construct() {
    // The place shown is that of the script's own object, not of the copy that carries the text.
    Child().GetComponentInChildren<TextBlock>()->SetText(fmt::format("{:.2f}", GetTransform().Position()));
}

}
