#pragma once

#include "engine/system/Service.h"
#include "engine/xr/XRLoader.h"

namespace vessen::inline engine {

class XRPresenter;

/// Tries the loaders that "Assets/Settings/XR.json" lists, in order, and runs the first that works.
class XRManager {
public:
    XRManager();
    ~XRManager();
    static XRManager& Get() { return Service<XRManager>(); }
    /// The loader whose subsystems run, or null. Makes no manager.
    static XRLoader* Running();

    const std::vector<std::shared_ptr<XRLoader>>& Loaders() const { return loaders; }
    /// Replaces the list, ending the active loader.
    void SetLoaders(std::vector<std::shared_ptr<XRLoader>> list);

    /// Ends the active loader first. It is complete even when no loader works.
    void InitializeLoader();
    void DeinitializeLoader();
    bool IsInitializationComplete() const { return initialized; }
    /// Null when none is.
    XRLoader* ActiveLoader() const { return active; }

    /// Its devices are connected and its frames drawn between these two.
    void StartSubsystems();
    void StopSubsystems();

    /// For a tool that holds a device: false unless it is a connected controller that can rumble.
    static bool SendHapticImpulse(const InputDevice& controller, float amplitude, float seconds);

    /// The work of its phases in the frame loop.
    void PollEvents();
    void QueueInput();

private:
    std::vector<std::shared_ptr<XRLoader>> loaders;
    std::unique_ptr<XRPresenter> presenter;
    XRLoader* active = nullptr;
    bool initialized = false;
    bool running = false;
    bool focused = true;
};

}
