/*
 * Plays the OpenXR runtime for tests: the loader finds it through the environment that Install
 * sets, gets FindFunction from xrNegotiateLoaderRuntimeInterface and reaches the served calls by
 * name from there. A session changes state through events that Enter queues and xrPollEvent hands
 * out one at a time. Frames go through wait, begin and end, and swapchain images through acquire,
 * wait and release; calls out of that order are noted in rt.Faults. When a frame ends, the
 * submitted pictures are read back into rt.Eyes for the test to look at.
 */
#include "Calls.h"

#include <epoxy/egl.h>
#include <epoxy/glx.h>
#include <filesystem>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr_platform.h>

struct XrInstance_T {
    bool AskedForRequirements = false;
};

struct XrSession_T {
    // Waited lasts from xrWaitFrame to xrBeginFrame, and Begun from there to xrEndFrame.
    bool Running = false, Waited = false, Begun = false;
    // Starts at one second because OpenXR times must be above zero.
    XrTime Time = 1'000'000'000;
    int FramesWaited = 0;
};

struct XrSwapchain_T {
    std::array<GLuint, 3> Textures{};
    uint32_t Current = 0, Layers = 1;
    enum { Released, Acquired, Ready } Stage = Released;

    // Runs when Free deletes the handle, and needs the graphics context to be current then.
    ~XrSwapchain_T() { glDeleteTextures(Textures.size(), Textures.data()); }
};

struct XrFoveationProfileFB_T {
    XrFoveationLevelFB Level;
};

namespace vessen::inline tests {

TestRuntime& TestRuntime::Get() {
    static TestRuntime runtime;
    return runtime;
}

TestRuntime& TestRuntime::Install(const std::string& validationFile, bool validate) {
    // The manifest is looked for beside the test program, whatever the working directory is.
    const std::filesystem::path programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    setenv("XR_RUNTIME_JSON", (programs / "test_runtime.json").c_str(), true);
    if (validate)
        setenv("XR_ENABLE_API_LAYERS", "XR_APILAYER_LUNARG_core_validation", true);
    setenv("XR_CORE_VALIDATION_EXPORT_TYPE", "text", true);
    setenv("XR_CORE_VALIDATION_FILE_NAME", validationFile.c_str(), true);
    // Assigning to the one object resets it in place, so the reference rt stays good.
    return Get() = {};
}

void TestRuntime::Uninstall() {
    unsetenv("XR_RUNTIME_JSON");
}

void TestRuntime::Enter(std::initializer_list<XrSessionState> states) {
    // State changes as soon as an event is queued, before the program has polled it: right after
    // xrCreateSession it is already READY, while IDLE still waits in the queue.
    for (const XrSessionState state : states)
        Post(XrEventDataSessionStateChanged{XR_TYPE_EVENT_DATA_SESSION_STATE_CHANGED, nullptr, Session, State = state});
}

void TestRuntime::LendHeadset() {
    // STOPPING asks the program to end its session. After IDLE, the READY of TakeHeadsetBack lets
    // it begin again.
    Enter({XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_STOPPING, XR_SESSION_STATE_IDLE});
}

void TestRuntime::TakeHeadsetBack() {
    Enter({XR_SESSION_STATE_READY});
}

void TestRuntime::SwitchRate(float rate) {
    // The exchange gives the old rate to the event while storing the new one, so a switch from 72
    // to 90 reports both.
    Post(XrEventDataDisplayRefreshRateChangedFB{XR_TYPE_EVENT_DATA_DISPLAY_REFRESH_RATE_CHANGED_FB, nullptr,
                                                std::exchange(Rate, rate), rate});
}

std::map<std::string, PFN_xrVoidFunction>& Functions() {
    // Entries register themselves before main from several files, and a local static is there for
    // whichever comes first.
    static std::map<std::string, PFN_xrVoidFunction> functions;
    return functions;
}

XrTime DisplayTime() {
    return rt.Session->Time;
}

XrDuration DisplayPeriod() {
    return static_cast<XrDuration>(1e9 / rt.Rate);
}

namespace {

/// What a frame says of the time to the next, which is not always the truth.
XrDuration ReportedPeriod(XrSession session) {
    // With PlaceholderFrames at 2, the first two waits of a session report PlaceholderPeriod,
    // later ones use up PeriodsUnderLoad, and after those the true period is told. The session's
    // clock goes by the true period throughout.
    if (++session->FramesWaited <= rt.PlaceholderFrames)
        return rt.PlaceholderPeriod;
    if (rt.PeriodsUnderLoad.empty())
        return DisplayPeriod();
    const XrDuration period = rt.PeriodsUnderLoad.front();
    rt.PeriodsUnderLoad.pop_front();
    return period;
}

int SizeOf(GLuint texture, GLenum side) {
    GLint size = 0;
    glGetTextureLevelParameteriv(texture, 0, side, &size);
    return size;
}

XrResult FindFunction(XrInstance, const char* name, PFN_xrVoidFunction* function) {
    const auto found = Functions().find(name);
    *function = found != Functions().end() ? found->second : nullptr;
    return *function ? XR_SUCCESS : XR_ERROR_FUNCTION_UNSUPPORTED;
}

// The binding's type says how to read the rest, and a type other than EGL is read as GLX.
bool NamesCurrentContext(const XrBaseInStructure* binding) {
    if (binding->type == XR_TYPE_GRAPHICS_BINDING_EGL_MNDX) {
        const auto& egl = *reinterpret_cast<const XrGraphicsBindingEGLMNDX*>(binding);
        return egl.context && egl.context == eglGetCurrentContext() && egl.getProcAddress("eglCreateImage");
    }
    const auto& glx = *reinterpret_cast<const XrGraphicsBindingOpenGLXlibKHR*>(binding);
    return glx.xDisplay && glx.visualid && glx.glxFBConfig && glx.glxDrawable == glXGetCurrentDrawable() &&
           glx.glxContext == glXGetCurrentContext();
}

TestRuntime::Eye Receive(const XrCompositionLayerProjectionView& view) {
    const XrSwapchain_T& swapchain = *view.subImage.swapchain;
    if (swapchain.Stage != XrSwapchain_T::Released)
        rt.Faults.push_back("a picture was submitted before its release");
    if (view.subImage.imageArrayIndex >= swapchain.Layers) {
        rt.Faults.push_back("a picture was submitted from a layer that its swapchain lacks");
        // The eye still reports its pose, but has no picture.
        return {view.pose};
    }
    // Current stays at the image acquired last, which after its release is the finished one.
    const GLuint texture = swapchain.Textures[swapchain.Current];
    TestRuntime::Eye eye{view.pose, SizeOf(texture, GL_TEXTURE_WIDTH), SizeOf(texture, GL_TEXTURE_HEIGHT)};
    eye.Picture.resize(static_cast<size_t>(eye.Width) * eye.Height);
    glGetTextureSubImage(texture, 0, 0, 0, static_cast<GLint>(view.subImage.imageArrayIndex), eye.Width, eye.Height, 1,
                         GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(eye.Picture.size() * 4), eye.Picture.data());
    return eye;
}

XrResult Advance(XrSwapchain swapchain, int from) {
    if (swapchain->Stage != from)
        return Refuse(XR_ERROR_CALL_ORDER_INVALID, "a swapchain was used out of order");
    // Goes from Released to Acquired to Ready and back to Released, so the order of the enum
    // matters.
    swapchain->Stage = static_cast<decltype(swapchain->Stage)>((from + 1) % 3);
    return XR_SUCCESS;
}

SERVE(xrGetInstanceProcAddr, [](auto... args) { return FindFunction(args...); });
SERVE(xrEnumerateInstanceExtensionProperties, [](auto, auto... list) {
    List(rt.Extensions, list..., [](auto& out, auto& name) {
        std::strcpy(out.extensionName, name.c_str());
        out.extensionVersion = 1;
    });
});
SERVE(xrCreateInstance, [](auto, auto instance) {
    ++rt.InstancesMade;
    Make(instance);
});
SERVE(xrDestroyInstance, Free);
SERVE(xrGetInstanceProperties, [](auto, auto properties) {
    properties->runtimeVersion = XR_MAKE_VERSION(1, 2, 3);
    std::strcpy(properties->runtimeName, "Test runtime");
});
SERVE(xrGetSystem, [](auto, auto, auto system) {
    *system = 1;
    // An instance can be made without a headset; the lack of one shows here.
    return rt.HasHeadset ? XR_SUCCESS : XR_ERROR_FORM_FACTOR_UNAVAILABLE;
});
SERVE(xrGetSystemProperties, [](auto, auto, auto properties) { std::strcpy(properties->systemName, "Test headset"); });
SERVE(xrGetOpenGLGraphicsRequirementsKHR, [](auto instance, auto, auto needs) {
    // xrCreateSession refuses an instance that was not asked this first.
    instance->AskedForRequirements = true;
    needs->minApiVersionSupported = XR_MAKE_VERSION(4, 3, 0);
});
SERVE(xrEnumerateViewConfigurationViews, [](auto, auto, auto, auto... list) {
    const auto width = static_cast<uint32_t>(rt.EyeWidth), height = static_cast<uint32_t>(rt.EyeHeight);
    // The recommended and the largest value come in turn, for the width, the height and the number
    // of samples.
    const XrViewConfigurationView eye{
        XR_TYPE_VIEW_CONFIGURATION_VIEW, nullptr, width, 2 * width, height, 2 * height, 1, 4};
    List(std::vector(2, eye), list...);
});
SERVE(xrPollEvent, [](auto, auto event) {
    if (rt.Events.empty())
        return XR_EVENT_UNAVAILABLE;
    *event = rt.Events.front();
    rt.Events.pop_front();
    return XR_SUCCESS;
});

SERVE(xrCreateSession, [](auto instance, auto info, auto session) {
    const auto* binding = static_cast<const XrBaseInStructure*>(info->next);
    if (!instance->AskedForRequirements || !NamesCurrentContext(binding))
        return Refuse(XR_ERROR_GRAPHICS_DEVICE_INVALID, "the graphics were not introduced properly");
    rt.Binding = binding->type;
    ++rt.SessionsMade;
    Make(session);
    // The events below carry rt.Session, so it has to be set before Enter. Clearing the queue
    // first keeps events of an earlier session from the new one.
    rt.Session = *session;
    rt.Events.clear();
    rt.Enter({XR_SESSION_STATE_IDLE, XR_SESSION_STATE_READY});
    return XR_SUCCESS;
});
SERVE(xrDestroySession, Free);
SERVE(xrBeginSession, [](auto session, auto) {
    session->Running = true;
    return rt.State == XR_SESSION_STATE_READY ? XR_SUCCESS : Refuse(XR_ERROR_SESSION_NOT_READY, "begun unasked");
});
SERVE(xrEndSession, [](auto session) {
    // A second end is noted as a fault, but the call still succeeds.
    if (!std::exchange(session->Running, false))
        rt.Faults.push_back("a session was ended twice");
});

SERVE(xrWaitFrame, [](auto session, auto, auto frame) {
    // In OpenXR a second wait blocks until the frame before it is begun, so it is refused here
    // instead of hanging the test.
    if (!session->Running || std::exchange(session->Waited, true))
        return Refuse(XR_ERROR_CALL_ORDER_INVALID, "a wait that would never end");
    // At 100 Hz with two missed frames the clock jumps by 30 ms, and MissedFrames is back at zero.
    session->Time += DisplayPeriod() * (1 + std::exchange(rt.MissedFrames, 0));
    frame->predictedDisplayTime = session->Time;
    frame->predictedDisplayPeriod = ReportedPeriod(session);
    frame->shouldRender = rt.State == XR_SESSION_STATE_VISIBLE || rt.State == XR_SESSION_STATE_FOCUSED;
    return XR_SUCCESS;
});
SERVE(xrBeginFrame, [](auto session, auto) {
    // If the wait was left out, Begun is not set here, and the frame's end is noted as well.
    if (!std::exchange(session->Waited, false) || std::exchange(session->Begun, true))
        rt.Faults.push_back("a frame was begun out of order");
});
SERVE(xrEndFrame, [](auto session, auto info) {
    // The session's Time is that of the latest wait, so waiting for the next frame before this one
    // has ended counts as out of order too.
    if (!std::exchange(session->Begun, false) || info->displayTime != session->Time)
        rt.Faults.push_back("a frame was ended out of order");
    ++rt.Frames;
    // Holds the last frame alone, and stays empty for a frame without layers. Of several layers
    // the first is read, as a projection.
    rt.Eyes.clear();
    if (const auto* layer = info->layerCount ? (const XrCompositionLayerProjection*)info->layers[0] : nullptr)
        std::transform(layer->views, layer->views + layer->viewCount, std::back_inserter(rt.Eyes), Receive);
    // As real ones do, it shows nothing before it has had a frame.
    if (rt.State == XR_SESSION_STATE_READY)
        rt.Enter({XR_SESSION_STATE_SYNCHRONIZED, XR_SESSION_STATE_VISIBLE, XR_SESSION_STATE_FOCUSED});
});

SERVE(xrEnumerateSwapchainFormats, [](auto, auto... list) { List<int64_t>({GL_RGBA16F, GL_SRGB8_ALPHA8}, list...); });
SERVE(xrCreateSwapchain, [](auto, auto info, auto swapchain) {
    Make(swapchain);
    auto& textures = (*swapchain)->Textures;
    (*swapchain)->Layers = info->arraySize;
    // Layers side by side, as for both eyes, make an array.
    glCreateTextures(info->arraySize > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, textures.size(), textures.data());
    // Storage made this way has one level and a fixed size, which Receive asks the texture for
    // later.
    for (const GLuint texture : textures)
        if (info->arraySize > 1)
            glTextureStorage3D(texture, 1, info->format, info->width, info->height, info->arraySize);
        else
            glTextureStorage2D(texture, 1, info->format, info->width, info->height);
});
SERVE(xrDestroySwapchain, Free);
SERVE(xrEnumerateSwapchainImages, [](auto swapchain, auto capacity, auto count, auto images) {
    List(swapchain->Textures, capacity, count, reinterpret_cast<XrSwapchainImageOpenGLKHR*>(images),
         [](auto& out, GLuint texture) { out.image = texture; });
});
// The first image handed out is 1, followed by 2, 0 and 1 again.
SERVE(xrAcquireSwapchainImage, [](auto swapchain, auto, auto index) {
    *index = swapchain->Current = (swapchain->Current + 1) % swapchain->Textures.size();
    return Advance(swapchain, XrSwapchain_T::Released);
});
SERVE(xrWaitSwapchainImage, [](auto swapchain, auto) { return Advance(swapchain, XrSwapchain_T::Acquired); });
SERVE(xrReleaseSwapchainImage, [](auto swapchain, auto) { return Advance(swapchain, XrSwapchain_T::Ready); });

// Neither rate is a whole number, so a search for exactly 72 or 90 finds nothing.
SERVE(xrEnumerateDisplayRefreshRatesFB, [](auto, auto... list) { List<float>({72.02f, 89.9f}, list...); });
SERVE(xrGetDisplayRefreshRateFB, [](auto, auto rate) { *rate = rt.Rate; });
// The change comes at once, whatever the rate, together with its event.
SERVE(xrRequestDisplayRefreshRateFB, [](auto, float rate) { rt.SwitchRate(rate); });
SERVE(xrSetColorSpaceFB, [](auto, auto space) { rt.ColorSpace = space; });
SERVE(xrCreateFoveationProfileFB, [](auto, auto info, auto profile) {
    Make(profile, static_cast<const XrFoveationLevelProfileCreateInfoFB*>(info->next)->level);
});
SERVE(xrDestroyFoveationProfileFB, Free);
SERVE(xrUpdateSwapchainFB, [](auto, auto state) {
    rt.Foveation = reinterpret_cast<const XrSwapchainStateFoveationFB*>(state)->profile->Level;
});
using PFN_xrGetAudioOutputDeviceGuidOculus = XrResult (*)(XrInstance, wchar_t*);
SERVE(xrGetAudioOutputDeviceGuidOculus, [](auto, auto text) { std::wcscpy(text, L"{0.0.0}.{ab-12}"); });

}

/// What the loader asks a runtime to fill in.
struct RuntimeRequest {
    // The loader and this struct share a memory layout, so the order and sizes of the fields must
    // stay.
    uint32_t Type, Version;
    size_t Size;
    uint32_t InterfaceVersion;
    XrVersion ApiVersion;
    PFN_xrGetInstanceProcAddr GetInstanceProcAddr;
};

// Needs C linkage, as the loader looks it up by this exact name.
extern "C" XrResult xrNegotiateLoaderRuntimeInterface(const void*, RuntimeRequest* request) {
    request->InterfaceVersion = 1;
    request->ApiVersion = XR_CURRENT_API_VERSION;
    request->GetInstanceProcAddr = FindFunction;
    return XR_SUCCESS;
}

}
