#include "engine/xr/XRManager.h"

#include "engine/assets/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/xr/XRPresenter.h"

namespace vessen::inline engine {

VESSEN_START_HOOK(InstallXR, StartRank::Engine) {
    engine.Loop().Append(Stage::EarlyUpdate, "PollXREvents", [] {
        if (XRManager* manager = FindService<XRManager>())
            manager->PollEvents();
    });
    engine.Loop().InsertBefore(Phase::LatchInput, "QueueXRInput", [] {
        if (XRManager* manager = FindService<XRManager>())
            manager->QueueInput();
    });
}

XRManager::XRManager()
    : loaders(FromValue<decltype(loaders)>(Assets::ReadJson("Assets/Settings/XR.json").At("Loaders"))) {
    std::erase(loaders, nullptr);
}

XRManager::~XRManager() {
    DeinitializeLoader();
}

XRLoader* XRManager::Running() {
    const XRManager* manager = FindService<XRManager>();
    return manager && manager->running ? manager->active : nullptr;
}

void XRManager::SetLoaders(std::vector<std::shared_ptr<XRLoader>> list) {
    DeinitializeLoader();
    loaders = std::move(list);
}

void XRManager::InitializeLoader() {
    DeinitializeLoader();
    initialized = true;
    for (const auto& loader : loaders) {
        try {
            if (loader->Initialize()) {
                active = loader.get();
                return;
            }
        } catch (const Error& error) {
            Log::Warning("The XR loader [{}] could not start: {}", loader->Name(), error.what());
        }
        loader->Deinitialize();
    }
}

void XRManager::DeinitializeLoader() {
    StopSubsystems();
    initialized = false;
    if (XRLoader* loader = std::exchange(active, nullptr))
        loader->Deinitialize();
}

void XRManager::StartSubsystems() {
    if (!active || running)
        return;
    active->Start();
    running = true;
    if (active->HasEyeViews())
        presenter = std::make_unique<XRPresenter>(*active);
}

void XRManager::StopSubsystems() {
    if (!std::exchange(running, false))
        return;
    presenter.reset();
    active->Stop();
    for (const XRNode node : {XRNode::Head, XRNode::LeftHand, XRNode::RightHand})
        active->Disconnect(node);
}

bool XRManager::SendHapticImpulse(const InputDevice& controller, float amplitude, float seconds) {
    if (XRLoader* loader = Running())
        for (const XRNode hand : {XRNode::LeftHand, XRNode::RightHand})
            if (loader->Device(hand) == &controller)
                return loader->SendHapticImpulse(hand, amplitude, seconds);
    return false;
}

void XRManager::PollEvents() {
    if (!running)
        return;
    active->PollEvents();
    // Without eye views, the window has a say as well.
    if (const bool focus = active->HasFocus(); std::exchange(focused, focus) != focus || presenter)
        Engine::Current().SetFocused(focus);
}

void XRManager::QueueInput() {
    if (running)
        active->QueueInput();
}

}
