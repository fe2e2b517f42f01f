/*
 * Settles on one display rate in whole Hz. A rate that the runtime states is taken at once and
 * then follows OnChanged; otherwise OnPeriod derives it from frame periods, with SettleOnNewest as
 * the fallback. Neither of these two changes a rate that is already known.
 */
#include "engine/xr/openxr/OpenXRDisplayRate.h"

namespace vessen::inline engine {

using namespace openxr;

OpenXRDisplayRate::OpenXRDisplayRate(const OpenXRInstance& instance, XrSession session)
    : instance(instance), session(session) {
    float rate = 0.0f;
    if (const auto get =
            VESSEN_XR_FUNCTION(instance, XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME, xrGetDisplayRefreshRateFB);
        get && XR_SUCCEEDED(get(session, &rate)) && rate > 0.0f) {
        current = std::round(rate);
        stated = true;
    }
}

std::vector<float> OpenXRDisplayRate::Offered() const {
    const auto offer =
        VESSEN_XR_FUNCTION(instance, XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME, xrEnumerateDisplayRefreshRatesFB);
    if (!offer)
        return {};
    return Enumerate("list its display rates", 0.0f, [&](auto... list) { return offer(session, list...); });
}

bool OpenXRDisplayRate::TrySet(float rate) {
    const auto request =
        VESSEN_XR_FUNCTION(instance, XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME, xrRequestDisplayRefreshRateFB);
    // The runtime wants its own figure back, to the last bit.
    for (const float offered : Offered())
        if (request && std::round(offered) == std::round(rate))
            return XR_SUCCEEDED(request(session, offered));
    // No offered rate matched, so this succeeds only if the display already runs at the rate.
    return rate == current;
}

void OpenXRDisplayRate::OnPeriod(XrDuration period) {
    if (current > 0.0f || period <= 0)
        return;
    newest = period;
    // Each period is compared with the first of its run, so a slow drift cannot carry the run
    // along. At 11,111,111 ns, up to 111,111 ns of difference passes. As `runPeriod` starts at 0,
    // the first period begins a new run.
    const bool agrees = std::abs(static_cast<double>(period - runPeriod)) <= Agreement * static_cast<double>(runPeriod);
    runLength = agrees ? runLength + 1 : 1;
    if (!agrees)
        runPeriod = period;
    // The tenth agreeing period decides: 1e9 / 11,111,111 rounds to 90 Hz.
    if (runLength == AgreeingPeriods)
        current = std::round(1e9f / static_cast<float>(runPeriod));
}

void OpenXRDisplayRate::SettleOnNewest() {
    if (current == 0.0f && newest > 0)
        current = std::round(1e9f / static_cast<float>(newest));
}

void OpenXRDisplayRate::OnChanged(const XrEventDataDisplayRefreshRateChangedFB& change) {
    if (stated && change.toDisplayRefreshRate > 0.0f)
        current = std::round(change.toDisplayRefreshRate);
}

}
