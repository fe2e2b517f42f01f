#pragma once

#include "engine/system/Service.h"
#include "engine/xr/XRLoader.h"

#include <chrono>

namespace vessen::inline engine {

class XRPresenter;

/// Tries the loaders that "Assets/Settings/XR.json" lists, in order, and runs the first that works. When that one is
/// lost, the game goes on with the next that works, as when a headset is taken off, and the lost one is tried again
/// every few seconds until it takes over once more.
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
    using WallClock = std::chrono::steady_clock;

    void InitializeFirstOf(std::span<const std::shared_ptr<XRLoader>> list);
    void HandOver();
    void TryLostLoader();

    std::vector<std::shared_ptr<XRLoader>> loaders;
    WallClock::duration retryInterval = std::chrono::seconds(3);
    std::unique_ptr<XRPresenter> presenter;
    XRLoader* active = nullptr;
    /// Stopped working while it ran, and waits to be tried again.
    XRLoader* lost = nullptr;
    WallClock::time_point nextTry;
    bool initialized = false;
    bool running = false;
    bool focused = true;
};

}
