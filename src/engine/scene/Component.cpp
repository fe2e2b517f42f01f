/*
 * Answers a component's questions about its name and destruction from its object, and passes
 * enabling and coroutines on to the World service.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace vessen::inline engine {

void Component::Describe(TypeInfo<Component>& type) {
    type.Field("enabled", &Component::enabled).Method("SetEnabled", &Component::SetEnabled);
}

const std::string& Component::Name() const {
    return gameObject->Name();
}

std::string Component::ToString() const {
    // There is no object until GameObject::Attach sets it.
    return fmt::format("{}:{}", gameObject ? gameObject->ToString() : "null-gameobject", Class().Name);
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Before waking only the flag is stored, so AddComponent's `configure` can disable a component
    // ahead of its first Refresh.
    if (woken)
        Service<World>().Refresh(*this);
}

bool Component::IsMarkedForDestruction() const {
    return marked || gameObject->IsMarkedForDestruction();
}

Routine Component::StartCoroutine(Routine routine) {
    Service<World>().Routines.Start(*this, routine);
    return routine;
}

void Component::StopCoroutine(const Routine& routine) {
    Service<World>().Routines.Stop(routine);
}

void Component::StopAllCoroutines() {
    Service<World>().Routines.StopAll(*this);
}

}
