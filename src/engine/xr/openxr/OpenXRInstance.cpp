/*
 * Connects to the OpenXR runtime in three steps whose order matters: Connect picks the extensions
 * and creates the instance, FindHeadset needs that instance, and FindAudioOutput needs both the
 * instance and the list of enabled extensions. Failures in the first two throw, while a missing
 * audio device merely leaves its identifier empty. Afterwards Has and Find answer from the enabled
 * list, which is how the optional features elsewhere learn whether they can be used.
 */
#include "engine/xr/openxr/OpenXRInstance.h"

#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/xr/openxr/OpenXRContext.h"

namespace vessen::inline engine {
namespace {

using namespace openxr;

constexpr const char* AudioExtension = "XR_OCULUS_audio_device_guid";
/// Each is enabled where it is offered.
constexpr std::array WantedExtensions{OpenXRContext::OpenGLExtension,
                                      OpenXRContext::EglExtension,
                                      XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME,
                                      XR_FB_COLOR_SPACE_EXTENSION_NAME,
                                      XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME,
                                      XR_FB_FOVEATION_EXTENSION_NAME,
                                      XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME,
                                      AudioExtension};

}

/// Having no runtime is ordinary here, but the library prints errors about it. Set before any thread starts.
VESSEN_START_HOOK(HushOpenXRLibrary, StartRank::Platform) {
    // The last argument keeps a value that is already in the environment, so a user can still turn
    // the loader's messages on.
    setenv("XR_LOADER_DEBUG", "none", false);
}

bool OpenXRInstance::IsRuntimePresent() {
    uint32_t count = 0;
    // With a capacity of 0 the call only counts, and it fails where the loader finds no runtime.
    // No instance is needed for it.
    return XR_SUCCEEDED(xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr));
}

OpenXRInstance::OpenXRInstance() {
    Connect();
    FindHeadset();
    FindAudioOutput();
}

void OpenXRInstance::Connect() {
    for (const XrExtensionProperties& extension :
         Enumerate("list its extensions", XrExtensionProperties{XR_TYPE_EXTENSION_PROPERTIES},
                   [](auto... list) { return xrEnumerateInstanceExtensionProperties(nullptr, list...); }))
        info.AvailableExtensions.push_back(extension.extensionName);
    std::vector<const char*> enabled;
    // The comparison is by text, and the pointers kept are those of the constants above, which
    // outlive the call that creates the instance.
    for (const char* extension : WantedExtensions)
        if (std::ranges::count(info.AvailableExtensions, extension))
            enabled.push_back(extension);
    // This must be filled before the check below, because Has looks at the enabled extensions and
    // not at the available ones.
    info.EnabledExtensions.assign(enabled.begin(), enabled.end());
    if (!Has(OpenXRContext::OpenGLExtension))
        throw Error("The OpenXR runtime does not work with OpenGL.");

    XrInstanceCreateInfo create{.type = XR_TYPE_INSTANCE_CREATE_INFO,
                                .applicationInfo = {.apiVersion = XR_MAKE_VERSION(1, 0, 0)},
                                .enabledExtensionCount = static_cast<uint32_t>(enabled.size()),
                                .enabledExtensionNames = enabled.data()};
    CopyName(create.applicationInfo.applicationName, Engine::Current().Config().Title);
    XrInstance created = XR_NULL_HANDLE;
    Check(xrCreateInstance(&create, &created), "reach the runtime");
    // Owned from here on, so a throw in a later step still lets go of the instance.
    handle.reset(created);

    XrInstanceProperties runtime{XR_TYPE_INSTANCE_PROPERTIES};
    Check(xrGetInstanceProperties(Handle(), &runtime), "name the runtime");
    info.Name = runtime.runtimeName;
    info.Version = fmt::format("{}.{}.{}", XR_VERSION_MAJOR(runtime.runtimeVersion),
                               XR_VERSION_MINOR(runtime.runtimeVersion), XR_VERSION_PATCH(runtime.runtimeVersion));
}

void OpenXRInstance::FindHeadset() {
    const XrSystemGetInfo wanted{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    Check(xrGetSystem(Handle(), &wanted, &system), "find a headset");
    XrSystemProperties properties{XR_TYPE_SYSTEM_PROPERTIES};
    Check(xrGetSystemProperties(Handle(), system, &properties), "name the headset");
    headset = {.InterfaceName = InterfaceName, .Manufacturer = info.Name, .Product = properties.systemName};
}

void OpenXRInstance::FindAudioOutput() {
    using Read = XrResult (*)(XrInstance, wchar_t*);
    // Null unless the extension was enabled, which the check below relies on.
    const auto read = reinterpret_cast<Read>(Find(AudioExtension, "xrGetAudioOutputDeviceGuidOculus"));
    std::array<wchar_t, 128> buffer{};
    if (!read || XR_FAILED(read(Handle(), buffer.data())))
        return;
    // The identifier is what stands in the last pair of braces.
    const std::string text(buffer.begin(), std::ranges::find(buffer, L'\0'));
    // In "{0.0}.{ab}" the last opening brace is at 6, so start is 7, the closing brace is found at
    // 9 and the two characters "ab" remain. Without an opening brace rfind gives npos, which wraps
    // to 0 when 1 is added, so the text is taken from its beginning; without a closing one it runs
    // to the end.
    const size_t start = text.rfind('{') + 1;
    audioOutputId = text.substr(start, text.find('}', start) - start);
}

bool OpenXRInstance::Has(std::string_view extension) const {
    return std::ranges::count(info.EnabledExtensions, extension) > 0;
}

PFN_xrVoidFunction OpenXRInstance::Find(std::string_view extension, const char* function) const {
    // Layers hand out functions of extensions that are not enabled, and crash in them.
    PFN_xrVoidFunction found = nullptr;
    return Has(extension) && XR_SUCCEEDED(xrGetInstanceProcAddr(Handle(), function, &found)) ? found : nullptr;
}

XrPath OpenXRInstance::ToPath(const std::string& text) const {
    XrPath path = XR_NULL_PATH;
    // OpenXR refuses text that is not a well-formed path, which Check then reports; a well-formed
    // path need not name a control that exists.
    Check(xrStringToPath(Handle(), text.c_str(), &path), "name a control");
    return path;
}

}
