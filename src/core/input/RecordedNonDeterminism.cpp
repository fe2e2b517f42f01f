/*
 * Ties the scene timings to their names in the stored form and prints them as JSON. Loads and
 * unloads are kept in separate maps, but both use keys made by the same function, so whoever
 * writes an entry and whoever looks it up must pass the same path and frame.
 */
#include "core/input/RecordedNonDeterminism.h"

#include "core/serialization/JsonUtils.h"

namespace vessen::inline core {

void SceneLoadTiming::Describe(TypeInfo<SceneLoadTiming>& type) {
    type.Field("FrameInitiated", &SceneLoadTiming::FrameInitiated)
        .Field("FrameFinishedAwakening", &SceneLoadTiming::FrameFinishedAwakening);
}

std::string SceneLoadTiming::ToString() const {
    return JsonUtils::ToJson(*this, Value::Style::Indented);
}

void SceneUnloadTiming::Describe(TypeInfo<SceneUnloadTiming>& type) {
    type.Field("FrameInitiated", &SceneUnloadTiming::FrameInitiated)
        .Field("FrameFinishedUnloading", &SceneUnloadTiming::FrameFinishedUnloading);
}

void RecordedNonDeterminism::Describe(TypeInfo<RecordedNonDeterminism>& type) {
    type.Field("SceneLoadTimings", &RecordedNonDeterminism::SceneLoadTimings)
        .Field("SceneUnloadTimings", &RecordedNonDeterminism::SceneUnloadTimings);
}

// The path "Main" and frame 12 give "Main__12". The frame keeps two loads of one scene apart, as
// long as they begin in different steps.
std::string RecordedNonDeterminism::KeyFor(std::string_view scenePath, int frameInitiated) {
    return fmt::format("{}__{}", scenePath, frameInitiated);
}

std::string RecordedNonDeterminism::ToString() const {
    return JsonUtils::ToJson(*this, Value::Style::Indented);
}

}
