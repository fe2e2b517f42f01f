/*
 * Registers two scene components that shape the look of the picture, and lists them in RenderWorld
 * while they are enabled.
 */
#include "engine/render/Environment.h"

#include "engine/render/RenderWorld.h"

namespace vessen::inline engine {

VESSEN_REGISTER(Environment);
VESSEN_REGISTER(PostProcessVolume);

void Environment::Describe(TypeInfo<Environment>& type) {
    type.Field("Sky", &Environment::Sky);
}

void Environment::OnEnable() {
    Service<RenderWorld>().Environments.push_back(this);
}

void Environment::OnDisable() {
    // The order of the others is kept, so when the last one goes, the one enabled before it counts
    // again.
    std::erase(Service<RenderWorld>().Environments, this);
}

void PostProcessVolume::Describe(TypeInfo<PostProcessVolume>& type) {
    type.Field("Weight", &PostProcessVolume::Weight).Field("Exposure", &PostProcessVolume::Exposure);
    type.Field("Saturation", &PostProcessVolume::Saturation).Field("Filter", &PostProcessVolume::Filter);
    type.Field("Vignette", &PostProcessVolume::Vignette);
}

void PostProcessVolume::OnEnable() {
    // Several may be listed at once: AddGrade in FrameValues.cpp combines them all.
    Service<RenderWorld>().Volumes.push_back(this);
}

void PostProcessVolume::OnDisable() {
    std::erase(Service<RenderWorld>().Volumes, this);
}

}
