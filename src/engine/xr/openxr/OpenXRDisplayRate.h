#pragma once

#include "engine/xr/openxr/OpenXRInstance.h"

namespace vessen::inline engine {

/// The display's rate: as the runtime states it where it can, or else from the frames' periods once a run of them
/// agree. A runtime may fill its first periods with a guess, and lengthens them while the game is slow.
class OpenXRDisplayRate {
public:
    OpenXRDisplayRate(const OpenXRInstance& instance, XrSession session);

    /// Hz, rounded; 0 while it is not known.
    float Current() const { return current; }
    /// Empty when the runtime offers no choice.
    std::vector<float> Offered() const;
    bool TrySet(float rate);

    /// Of each frame waited for.
    void OnPeriod(XrDuration period);
    /// For periods that never agree: takes the newest as the rate's.
    void SettleOnNewest();
    void OnChanged(const XrEventDataDisplayRefreshRateChangedFB& change);

private:
    static constexpr int AgreeingPeriods = 10;
    static constexpr double Agreement = 0.01;  ///< the share by which the periods of a run may differ

    const OpenXRInstance& instance;
    XrSession session;
    float current = 0.0f;
    bool stated = false;  ///< by the runtime, which then also tells of changes
    XrDuration newest = 0, runPeriod = 0;
    int runLength = 0;
};

}
