#pragma once

#include "engine/input/InputDevice.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/xr/XRFrame.h"

namespace vessen::inline engine {

enum class XRLoaderKind { OpenXR, Simulated, Other };

enum class XRNode { Head, LeftHand, RightHand };

enum class TrackingOriginModeFlags { Unknown = 0, Device = 1, Floor = 2, TrackingReference = 4, Unbounded = 8 };
VESSEN_ENUM(TrackingOriginModeFlags, Unknown, Device, Floor, TrackingReference, Unbounded);

enum class FoveationLevel { Off, Low, Medium, High };
VESSEN_ENUM(FoveationLevel, Off, Low, Medium, High);

struct XRFoveation {
    FoveationLevel Level = FoveationLevel::Off;
    bool Dynamic = false;
};

enum class XRColorSpace { Unmanaged, Rec709, Rec2020 };

struct XRRuntimeInfo {
    std::string Name, Version;
    std::vector<std::string> EnabledExtensions, AvailableExtensions;
};

/// A way to a headset: all that the game knows of one. Poses and buttons arrive as devices of the input system.
/// XRManager takes it through Initialize, Start, Stop and Deinitialize, any number of times.
/// Whatever has a default here is optional, and reported as unavailable.
class XRLoader {
public:
    static void Describe(TypeInfo<XRLoader>&) {}
    virtual ~XRLoader() = default;

    virtual XRLoaderKind Kind() const = 0;
    /// Its class's name.
    std::string Name() const;
    virtual XRRuntimeInfo RuntimeInfo() const = 0;

    /// Hz; 0 when the runtime does not say.
    virtual float DisplayRate() const = 0;
    virtual std::vector<float> DisplayRates() const { return {DisplayRate()}; }
    virtual bool TrySetDisplayRate(float rate) { return rate == DisplayRate(); }
    virtual bool HasDisplay() const { return true; }
    /// Frames are being shown.
    virtual bool IsDisplayRunning() const = 0;
    /// It stopped working while it ran, and works again only once it has been initialized anew.
    virtual bool IsLost() const { return false; }
    virtual std::optional<XRFoveation> Foveation() const { return std::nullopt; }
    virtual bool TrySetFoveationLevel(FoveationLevel) { return false; }
    virtual bool TrySetColorSpace(XRColorSpace) { return false; }
    /// The identifier of the sound device that belongs to the headset.
    virtual std::optional<std::string_view> AudioOutputId() const { return std::nullopt; }

    /// Null while it is not connected.
    const InputDevice* Device(XRNode node) const { return devices.at(static_cast<size_t>(node)); }
    /// Whether the headset is being worn; none when it cannot tell.
    virtual std::optional<bool> UserPresence() const = 0;
    /// False while the runtime's own menus have the controllers. XRManager passes a change on to the engine.
    virtual bool HasFocus() const = 0;

    virtual TrackingOriginModeFlags TrackingOrigin() const = 0;
    virtual bool TrySetTrackingOrigin(TrackingOriginModeFlags origin) = 0;
    /// Moves the origin to the head (to the floor below it, for the floor origin) and turns it to face the same way.
    virtual bool TryRecenter() = 0;
    /// Amplitude 0 to 1. False when that hand cannot rumble.
    virtual bool SendHapticImpulse(XRNode hand, float amplitude, float seconds) = 0;

    /// False for one that is seen through the window alone, and so needs no frames.
    virtual bool HasEyeViews() const { return true; }
    /// For XRPresenter, once in every frame that it draws, with OpenGL current. EndFrame always follows.
    virtual XRFrame BeginFrame() { return {}; }
    /// The views' textures are drawn.
    virtual void EndFrame() {}

protected:
    friend class XRManager;

    /// False, or an Error, when this machine has no such headset. Deinitialize is called then too.
    virtual bool Initialize() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Deinitialize() {}
    /// At the start of every frame while it runs.
    virtual void PollEvents() {}
    /// Before every fixed step while it runs: the time to queue the devices' states.
    virtual void QueueInput() = 0;

    /// The node's device, which is added to the input system if it is not there, or replaced if its kind changed.
    InputDevice& Connect(XRNode node, std::string_view layout, const InputDeviceDescription& description);
    void Disconnect(XRNode node);

private:
    std::array<InputDevice*, 3> devices{};
};

}
