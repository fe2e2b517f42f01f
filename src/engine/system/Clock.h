#pragma once

#include <cstdint>

namespace vessen::inline engine {

/// The state behind Time, which only the frame loop advances.
struct Clock {
    float Step = 1.0f / 72.0f;
    float Scale = 1.0f;
    float Cap = 0.25f;

    float Delta = 0.0f;
    float UnscaledDelta = 0.0f;
    double GameTime = 0.0;
    double FixedTime = 0.0;
    double RealTime = 0.0;
    double Owed = 0.0;  ///< game time not yet covered by fixed steps
    int Frames = 0;
    int64_t Steps = 0;
    bool InStep = false;

    void BeginFrame(double realSeconds);
    /// False when no further step is due in this frame.
    bool BeginStep();
};

}
