/*
 * Brings the headset runtime up and down through the engine's XRManager, and answers whether it
 * runs and is worn. Start, RequireLoader and the queries go through Loader, which asks the manager
 * anew, so nothing is cached here and a loader found by one call may be gone by a later one. Apart
 * from that, a start hook registers extra device layouts with the input system.
 */
#include "core/harness/XRSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/system/SystemInfo.h"
#include "engine/xr/XRManager.h"

namespace vessen::inline core {
namespace {

void LogRuntime(const XRLoader& loader) {
    Log::Info("(XRSystem) XR is initialized with the following XRLoader: [{}]", loader.Name());
    // An unknown kind is only reported and does not stop the start; the runtime details below are
    // read for OpenXR alone.
    if (loader.Kind() == XRLoaderKind::Other)
        Log::Error("(XRSystem) XR initialized with unknown XRLoader: [{}]", loader.Name());
    if (loader.Kind() != XRLoaderKind::OpenXR)
        return;

    const XRRuntimeInfo info = loader.RuntimeInfo();
    Log::Info("$(XRSystem) XR is initialized with OpenXR. Info:\nRuntime Name: {}\nRuntime version: {}\n"
              "Enabled Extensions: [\n{}\n]\nAvailable Extensions: [\n{}\n]\n",
              info.Name, info.Version, fmt::join(info.EnabledExtensions, "\n"),
              fmt::join(info.AvailableExtensions, "\n"));
    std::vector<std::string> devices;
    // A node without a device gives null and is left out, so the list may be shorter than three or
    // empty.
    for (const XRNode node : {XRNode::Head, XRNode::LeftHand, XRNode::RightHand})
        if (const InputDevice* device = loader.Device(node))
            devices.push_back(device->Description().Product);
    Log::Info("(XRSystem) XR Input Devices: {}", fmt::join(devices, ", "));
}

}

/// Some headsets and controllers report product names that the built-in layouts do not claim.
VESSEN_START_HOOK(OculusLayoutLoaderPatch, StartRank::Game) {
    constexpr const char* Interface = "^(XRInput)";
    InputSystem& input = InputSystem::Get();
    input.RegisterLayoutMatcher(Layouts::OculusHeadset, Interface, "^Miramar");
    input.RegisterLayoutMatcher(Layouts::OculusHeadset, Interface, "^Quest");
    if (Platform::IsAndroid)
        input.RegisterLayoutMatcher(Layouts::OculusTouchController, Interface, "^Oculus Touch Controller");
}

void XRSystem::Start() {
    // The first scene starts the headset before the harness wakes; starting it again would open the runtime twice.
    if (const XRLoader* running = Loader())
        return Log::Info("(XRSystem) XR is already running with the following XRLoader: [{}]", running->Name());
    XRManager& manager = XRManager::Get();
    std::vector<std::string> names;
    for (const auto& loader : manager.Loaders())
        names.push_back(loader->Name());
    Log::Info("(XRSystem) Initializing XR from the following XRLoader list: [{}]", fmt::join(names, ", "));

    manager.InitializeLoader();
    // Two separate outcomes: initialization that did not complete, and one that completed without
    // leaving an active loader. Either ends the start before the subsystems.
    if (!manager.IsInitializationComplete())
        return Log::Warning("(XRSystem) XRManager failed to initialize.");
    if (!manager.ActiveLoader())
        return Log::Error("(XRSystem) Could not initialize any XR loaders.");
    manager.StartSubsystems();
    // The loader can be dereferenced because the check above has ruled out null.
    LogRuntime(*manager.ActiveLoader());
}

void XRSystem::Stop() {
    // Looked up and tested for null, so stopping does nothing where there is no manager.
    if (XRManager* manager = FindService<XRManager>())
        manager->DeinitializeLoader();
}

bool XRSystem::IsRunning() {
    return Loader() != nullptr;
}

XRLoader* XRSystem::Loader() {
    return XRManager::Running();
}

XRLoader& XRSystem::RequireLoader() {
    // Tested before the dereference, so a caller without a headset gets an error that can be
    // caught, not a null reference.
    if (!IsRunning())
        throw Error("(XRSystem) XR is not running.");
    return *Loader();
}

bool XRSystem::IsUserPresent() {
    const XRLoader* loader = Loader();
    // A connected head that reports no presence counts as worn; only one that reports false does
    // not. Without a loader or a head device the answer is false.
    return loader && loader->Device(XRNode::Head) && loader->UserPresence().value_or(true);
}

}
