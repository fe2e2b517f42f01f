/*
 * Records where its object has been and draws that path as a ribbon. Points and ages are parallel
 * lists, newest first, so whatever adds or removes in one must do the same in the other.
 */
#include "engine/effects/TrailRenderer.h"

#include "engine/system/Time.h"

namespace vessen::inline engine {

VESSEN_REGISTER(TrailRenderer);

void TrailRenderer::Describe(TypeInfo<TrailRenderer>& type) {
    type.Extends<Ribbon>()
        .Field("Time", &TrailRenderer::Time)
        .Field("MinVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("Emitting", &TrailRenderer::Emitting)
        .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::Clear() {
    positions.clear();
    ages.clear();
    MarkDirty();
}

void TrailRenderer::LateUpdate() {
    // Before "::" the name Time means the class; by itself, as in the loop below, it is the field.
    for (float& age : ages)
        age += Time::DeltaTime();
    // The oldest point is last, so the search can stop at the first one still young enough.
    while (!ages.empty() && ages.back() > Time) {
        ages.pop_back();
        positions.pop_back();
    }
    if (Emitting)
        Follow(GetTransform().Position());
    MarkDirty();
}

void TrailRenderer::OnDisable() {
    Ribbon::OnDisable();
    Clear();
}

/// The first point rides on the object, and is left behind once it is far enough from the second.
void TrailRenderer::Follow(const Vector3& position) {
    if (positions.size() < 2 || Distance(positions[0], positions[1]) >= MinVertexDistance) {
        positions.insert(positions.begin(), position);
        ages.insert(ages.begin(), 0.0f);
    }
    // The front is renewed on each call, so the head does not expire while the trail is emitting.
    positions.front() = position;
    ages.front() = 0.0f;
}

}
