/*
 * Looks up the rigidbody on first use and keeps it; on waking, an object without one is switched
 * off, since a summon dereferences the body without a check.
 */
#include "core/travel/SummonTarget.h"

#include "engine/render/MeshRenderer.h"

namespace vessen::inline core {

VESSEN_REGISTER(SummonTarget);

void SummonTarget::Describe(TypeInfo<SummonTarget>& type) {
    type.Field("Renderers", &SummonTarget::Renderers).Field("OnSummon", &SummonTarget::OnSummon);
}

Ref<Rigidbody> SummonTarget::Body() {
    if (!body)
        body = GetComponentInParent<Rigidbody>();
    return body;
}

void SummonTarget::Awake() {
    if (!Body())
        GetGameObject().SetActive(false);
    else if (Renderers.empty())
        Renderers = body->GetComponentsInChildren<MeshRenderer>();
}

}
