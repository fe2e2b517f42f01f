/*
 * Keeps at most one XR loader active and drives it from the frame loop: one hook polls its events,
 * the other queues its input, and both do nothing while no manager exists. A loader is initialized
 * first (`active`), then started (`running`), and ended in the reverse order. When a running
 * loader reports its loss, PollEvents hands over to a later one in the list and keeps retrying the
 * first through `lost`. Both `active` and `lost` are bare pointers to loaders that the list owns.
 */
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

XRManager::XRManager() {
    const Value settings = Assets::ReadJson("Assets/Settings/XR.json");
    loaders = FromValue<decltype(loaders)>(settings.At("Loaders"));
    // Null entries are dropped here because InitializeFirstOf calls each loader without a check.
    std::erase(loaders, nullptr);
    // Fractions are kept: 0.5 becomes half a second, not 0. Without the entry, the header's
    // default of 3 s stays.
    if (const Value* seconds = settings.Find("RetrySeconds"))
        retryInterval =
            std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(seconds->AsDouble()));
}

XRManager::~XRManager() {
    DeinitializeLoader();
}

XRLoader* XRManager::Running() {
    const XRManager* manager = FindService<XRManager>();
    return manager && manager->running ? manager->active : nullptr;
}

void XRManager::SetLoaders(std::vector<std::shared_ptr<XRLoader>> list) {
    // Comes before the list is replaced, because `active` and `lost` point to loaders that the
    // move may destroy.
    DeinitializeLoader();
    loaders = std::move(list);
}

void XRManager::InitializeLoader() {
    DeinitializeLoader();
    initialized = true;
    InitializeFirstOf(loaders);
}

void XRManager::InitializeFirstOf(std::span<const std::shared_ptr<XRLoader>> list) {
    for (const auto& loader : list) {
        try {
            if (loader->Initialize()) {
                active = loader.get();
                return;
            }
        } catch (const Error& error) {
            Log::Warning("The XR loader [{}] could not start: {}", loader->Name(), error.what());
        }
        // Reached after a refusal as well as after an Error, so a half-started loader is cleaned
        // up before the next is tried. With [A, B], where A throws, A is deinitialized and B
        // becomes active. If none works, `active` stays null.
        loader->Deinitialize();
    }
}

void XRManager::DeinitializeLoader() {
    StopSubsystems();
    initialized = false;
    lost = nullptr;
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
    // `running` is true only while `active` is set, so the calls below need no null check, and a
    // second stop ends here.
    if (!std::exchange(running, false))
        return;
    // The presenter draws through a reference to the loader, so it goes before the loader stops.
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
    if (lost && WallClock::now() >= nextTry)
        TryLostLoader();
    if (running && !active->IsLost())
        active->PollEvents();
    // The loader is asked a second time, since the events just polled may have told of its loss.
    if (running && active->IsLost())
        HandOver();
    // HandOver may have found no other loader, and then `active` is null.
    if (!running)
        return;
    // Without eye views, the window has a say as well.
    if (const bool focus = active->HasFocus(); std::exchange(focused, focus) != focus || presenter)
        Engine::Current().SetFocused(focus);
}

void XRManager::HandOver() {
    Engine& engine = Engine::Current();
    // As when a headset is taken off: what saves on a pause saves, and what stops on a loss of focus stops.
    engine.SetPaused(true);
    // Starts from "not focused", so that a next loader that has focus counts as a change in
    // PollEvents and gives the focus back to the engine.
    focused = false;
    engine.SetFocused(false);

    lost = active;
    StopSubsystems();
    std::exchange(active, nullptr)->Deinitialize();
    // Only loaders after the lost one are tried: with [A, B, C] and B lost, that is C alone. When
    // the last is lost, the range is empty and nothing runs until the retry succeeds.
    const auto next = std::ranges::find(loaders, lost, &std::shared_ptr<XRLoader>::get) + 1;
    InitializeFirstOf({next, loaders.end()});
    StartSubsystems();
    Log::Warning("(XRManager) The game goes on with [{}], and tries [{}] again every {} s.",
                 active ? active->Name() : "nothing", lost->Name(),
                 std::chrono::duration<double>(retryInterval).count());
    nextTry = WallClock::now() + retryInterval;
    engine.SetPaused(false);
}

void XRManager::TryLostLoader() {
    // Set before the attempt, so a failed one also waits a full interval.
    nextTry = WallClock::now() + retryInterval;
    bool answers = false;
    try {
        answers = lost->Initialize();
    } catch (const Error&) {
        // A runtime that is still away may refuse in any way; its loss has been reported.
    }
    if (!answers)
        return lost->Deinitialize();
    Log::Info("(XRManager) [{}] answers again, and takes over.", lost->Name());
    StopSubsystems();
    // The inner exchange takes `lost` and clears it, the outer one makes it active and gives back
    // the loader that stood in. With A lost and B standing in, `active` becomes A and B is
    // deinitialized; with nothing standing in, there is nothing to end.
    if (XRLoader* standIn = std::exchange(active, std::exchange(lost, nullptr)))
        standIn->Deinitialize();
    StartSubsystems();
}

void XRManager::QueueInput() {
    if (running)
        active->QueueInput();
}

}
