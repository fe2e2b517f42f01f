#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <openxr/openxr.h>
#include <string>
#include <vector>

namespace vessen::inline tests {

/// An OpenXR runtime with no hardware, which the real loader opens like any other. A test that links it sets the stage
/// here and reads what arrived. Everything is in OpenXR's own terms: right-handed, with -Z forward.
struct TestRuntime {
    static constexpr float EyeDistance = 0.064f;  ///< m
    static constexpr float LocalHeight = 1.5f;    ///< m: the local space above the stage

    struct Eye {
        XrPosef Pose;
        int Width = 0, Height = 0;                    ///< pixels
        std::vector<std::array<uint8_t, 4>> Picture;  ///< the bottom row first
    };

    std::vector<std::string> Extensions{"XR_KHR_opengl_enable", "XR_MNDX_egl_enable"};
    bool HasHeadset = true;
    /// Every call that can fail then does, as when the runtime's process has died. Cleared, it has been started again.
    bool Dead = false;
    /// Hz. A real display is never quite at its nominal rate.
    float Rate = 89.9f;
    /// A session's first frames report a guess for their period, made before the display answers.
    int PlaceholderFrames = 3;
    XrDuration PlaceholderPeriod = 16'000'000;  ///< ns
    /// Periods for the next frames to report, as when a slow game makes the runtime expect less of it. Their display
    /// times still come a frame of the display apart.
    std::deque<XrDuration> PeriodsUnderLoad;
    /// That many frames are missed before the next.
    int MissedFrames = 0;
    /// Of each eye's picture, as a headset of today has them.
    int EyeWidth = 1344, EyeHeight = 1512;
    /// On the stage.
    XrPosef Head{{0, 0, 0, 1}, {0, 1.6f, 0}}, RightAim{{0, 0, 0, 1}, {}};
    std::string Profile = "/interaction_profiles/oculus/touch_controller";
    /// By path, such as "/user/hand/right/input/trigger/value". Only a stick uses y.
    std::map<std::string, XrVector2f> Controls;

    /// Calls out of order, and other things that only a runtime can object to.
    std::vector<std::string> Faults;
    /// Instances, sessions, spaces, swapchains and action sets not yet destroyed.
    int LiveHandles = 0;
    int InstancesMade = 0, SessionsMade = 0;
    XrStructureType Binding{};
    /// Of the last frame.
    std::vector<Eye> Eyes;
    int Frames = 0;
    /// How long before its frame's display time each location of the right hand was asked for, in frames.
    std::vector<long> HandAges;
    std::string RumbledHand;
    XrHapticVibration Rumble{};
    XrColorSpaceFB ColorSpace{};
    XrFoveationLevelFB Foveation{};

    XrSession Session = XR_NULL_HANDLE;
    XrSessionState State{};
    std::deque<XrEventDataBuffer> Events;

    static TestRuntime& Get();
    /// Starts afresh, with the real OpenXR loader pointed here and, when `validate`, its validation layer on: it
    /// writes what it finds to the file.
    static TestRuntime& Install(const std::string& validationFile, bool validate);
    static void Uninstall();
    void Enter(std::initializer_list<XrSessionState> states);
    /// Another application takes the headset, which stops this one's session; then it gives it back.
    void LendHeadset();
    void TakeHeadsetBack();
    /// As when the player picks another rate in the runtime's own settings.
    void SwitchRate(float rate);
    template <class Event>
    void Post(const Event& event) {
        reinterpret_cast<Event&>(Events.emplace_back()) = event;
    }
};

}
