#pragma once

#include "engine/reflect/TypeInfo.h"

namespace vessen::inline core {

/// In fixed steps.
struct SceneLoadTiming {
    std::optional<int> FrameInitiated;
    std::optional<int> FrameFinishedAwakening;

    static void Describe(TypeInfo<SceneLoadTiming>& type);
    /// Indented JSON.
    std::string ToString() const;
};

/// In fixed steps.
struct SceneUnloadTiming {
    std::optional<int> FrameInitiated;
    std::optional<int> FrameFinishedUnloading;

    static void Describe(TypeInfo<SceneUnloadTiming>& type);
};

/// When scenes came and went: besides input, the one thing that may differ between two runs.
struct RecordedNonDeterminism {
    /// Both by KeyFor.
    std::map<std::string, SceneLoadTiming> SceneLoadTimings;
    std::map<std::string, SceneUnloadTiming> SceneUnloadTimings;

    static void Describe(TypeInfo<RecordedNonDeterminism>& type);
    static std::string KeyFor(std::string_view scenePath, int frameInitiated);
    /// Indented JSON.
    std::string ToString() const;
};

}
