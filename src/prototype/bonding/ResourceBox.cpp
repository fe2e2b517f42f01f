/*
 * Lights boxes by recolouring them and passes the flame along their BondedTo lists. Awake prepares
 * the colour override that UpdateVisuals writes to, so it has to run before a flame starts.
 * TestFlame starts one when the T key is released.
 */
#include "prototype/bonding/ResourceBox.h"

#include "core/input/VessenInputSystem.h"
#include "utilities/scene/GameQuery.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(ResourceBox);
VESSEN_REGISTER(TestFlame);

void ResourceBox::Describe(TypeInfo<ResourceBox>& type) {
    type.Extends<Resource>()
        .Field("Size", &ResourceBox::Size)
        .Field("Color", &ResourceBox::Color)
        .Field("LitColor", &ResourceBox::LitColor)
        .Field("BondedTo", &ResourceBox::BondedTo);
}

void ResourceBox::Awake() {
    Resource::Awake();
    materialOverride = GameQuery::GetOrAddComponent<MaterialPropertyOverride>(*this);
    const Ref<Renderer> renderer = GetComponentInChildren<Renderer>();
    colorOverride = materialOverride->AddPropertyOverride("_BaseColor", ShaderPropertyType::Color,
                                                          renderer ? renderer->SharedMaterial() : nullptr);
    // A renderer list that is already filled is kept.
    if (renderer && materialOverride->Renderers.empty())
        materialOverride->Renderers.push_back(renderer);
    UpdateVisuals();
}

void ResourceBox::UpdateVisuals() {
    colorOverride->ColValue = isLit ? LitColor : Color;
    materialOverride->Apply();
}

Routine ResourceBox::StartFlame() {
    if (isLit)
        co_return;
    // Set before the wait, so boxes that list each other end the spread instead of circling.
    isLit = true;
    UpdateVisuals();
    co_await WaitForSeconds{SpreadSeconds};
    for (const Ref<ResourceBox>& next : BondedTo)
        if (next)
            co_await next->StartFlame();
}

void TestFlame::Start() {
    keyboard = VessenInputSystem::Instance().QueryMachine<Keyboard>();
}

void TestFlame::FixedUpdate() {
    if (const Keyboard* keys = keyboard.Device(); keys && (*keys)[Key::T].WasReleasedThisFrame())
        if (const Ref<ResourceBox> box = GetComponent<ResourceBox>())
            box->StartCoroutine(box->StartFlame());
}

}
