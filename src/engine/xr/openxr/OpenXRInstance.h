#pragma once

#include "engine/xr/XRLoader.h"
#include "engine/xr/openxr/OpenXRCalls.h"

namespace vessen::inline engine {

/// The connection to the machine's OpenXR runtime, and the headset that it has.
class OpenXRInstance {
public:
    /// Throws when there is no headset, or the runtime cannot show what OpenGL draws.
    OpenXRInstance();
    /// A runtime is installed and answers.
    static bool IsRuntimePresent();

    XrInstance Handle() const { return handle.get(); }
    XrSystemId System() const { return system; }
    const InputDeviceDescription& Headset() const { return headset; }
    const XRRuntimeInfo& Info() const { return info; }
    const std::optional<std::string>& AudioOutputId() const { return audioOutputId; }

    bool Has(std::string_view extension) const;
    XrPath ToPath(const std::string& text) const;
    /// Null when the extension is not enabled.
    PFN_xrVoidFunction Find(std::string_view extension, const char* function) const;

private:
    void Connect();
    void FindHeadset();
    void FindAudioOutput();

    openxr::Owned<XrInstance> handle;
    XrSystemId system = XR_NULL_SYSTEM_ID;
    XRRuntimeInfo info;
    InputDeviceDescription headset;
    std::optional<std::string> audioOutputId;
};

}

/// An extension's function, or null.
#define VESSEN_XR_FUNCTION(instance, extension, name) reinterpret_cast<PFN_##name>((instance).Find(extension, #name))
