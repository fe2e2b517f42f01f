#include "engine/xr/OpenXRLoader.h"

#include "engine/render/Graphics.h"
#include "engine/system/Engine.h"
#include "engine/system/Error.h"
#include "engine/system/Log.h"
#include "engine/system/Time.h"
#include "engine/xr/openxr/OpenXRSession.h"

#include <thread>

namespace vessen::inline engine {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

/// How long starting waits for a first frame, where only that tells the display's rate.
constexpr auto FirstFramePatience = 5s;
/// Between two looks at a runtime that shows no frames.
constexpr auto IdlePause = 10ms;
/// The share by which a display's period may differ from whole fixed steps and still count as them.
constexpr double PeriodTolerance = 0.02;

}

VESSEN_REGISTER(OpenXRLoader);

OpenXRLoader::OpenXRLoader() = default;
OpenXRLoader::~OpenXRLoader() = default;

void OpenXRLoader::Describe(TypeInfo<OpenXRLoader>& type) {
    type.Extends<XRLoader>();
}

template <class Work>
auto OpenXRLoader::Use(Work work) {
    try {
        if (session)
            return work();
    } catch (const Error& error) {
        Log::Error("The headset is lost. {}", error.what());
        session.reset();
        lost = true;
    }
    return decltype(work())();
}

bool OpenXRLoader::Initialize() {
    if (!Graphics::IsAvailable() || !OpenXRInstance::IsRuntimePresent())
        return false;
    session = std::make_unique<OpenXRSession>();
    lost = false;
    if (chosenOrigin)
        session->Spaces.TrySetOrigin(*chosenOrigin);
    if (chosenRate)
        session->Rate.TrySet(*chosenRate);
    // The fixed step is chosen from the first rate; a runtime that comes back learns its own on the way.
    if (knownRate == 0.0f)
        LearnDisplayRate();
    return true;
}

void OpenXRLoader::LearnDisplayRate() {
    const auto deadline = WallClock::now() + FirstFramePatience;
    while (session->Rate.Current() == 0.0f && WallClock::now() < deadline) {
        session->PollEvents();
        if (session->IsRunning())
            session->WaitFrame();
        else
            std::this_thread::sleep_for(IdlePause);
    }
    session->EndFrame();
    if (session->Rate.Current() == 0.0f) {
        session->Rate.SettleOnNewest();
        Log::Warning("The headset's frame periods never agreed; its rate is taken to be [{}] Hz.",
                     session->Rate.Current());
    }
    knownRate = session->Rate.Current();
}

void OpenXRLoader::Start() {
    lastFrame = WallClock::now();
    Engine::Current().SetFrameTimer([this] { return PaceFrame(); });
    QueueInput();
}

void OpenXRLoader::Stop() {
    Engine::Current().SetFrameTimer({});
}

void OpenXRLoader::Deinitialize() {
    session.reset();
}

void OpenXRLoader::PollEvents() {
    Use([&] { session->PollEvents(); });
}

double OpenXRLoader::PaceFrame() {
    const double displayed = IsDisplayRunning() ? Use([&] { return WaitForDisplay(); }) : 0.0;
    // Nothing else holds frames back while the headset sleeps.
    if (displayed <= 0.0)
        std::this_thread::sleep_until(lastFrame + IdlePause);
    const auto before = std::exchange(lastFrame, WallClock::now());
    return displayed > 0.0 ? displayed : Seconds(lastFrame - before).count();
}

double OpenXRLoader::WaitForDisplay() {
    const XrTime before = session->DisplayTime();
    session->WaitFrame();
    knownRate = DisplayRate();

    // Frames are counted between the times at which they are shown, in the display's own period: the period that a
    // runtime predicts changes with the game's pace, and says nothing of how many frames went by.
    const double step = Time::FixedDeltaTime();
    const double period = knownRate > 0.0f ? 1.0 / knownRate : step;
    const double shown = before ? static_cast<double>(session->DisplayTime() - before) * 1e-9 : period;
    const double frames = std::max(std::round(shown / period), 1.0);

    // A display's clock and the fixed step never agree exactly, and the remainder would skip or double a step.
    const double steps = period / step;
    const bool inStep = std::abs(steps - std::round(steps)) < PeriodTolerance * steps;
    const double length = frames * (inStep ? std::round(steps) : steps) * step;

    // The steps that catch up on a missed frame read the poses of their own moments, which keeps throws even.
    secondsBehind = std::max(std::min<double>(length, Time::MaximumDeltaTime()) - step, 0.0);
    return length;
}

void OpenXRLoader::QueueInput() {
    Use([&] {
        const XrTime time = session->DisplayTime() - std::llround(secondsBehind * 1e9);
        secondsBehind = std::max(secondsBehind - Time::FixedDeltaTime(), 0.0);
        if (session->IsRunning())
            session->Controllers.Sync();
        QueueHead(time);
        QueueHand(XRNode::LeftHand, time);
        QueueHand(XRNode::RightHand, time);
    });
    if (!session)
        for (const XRNode node : {XRNode::Head, XRNode::LeftHand, XRNode::RightHand})
            Disconnect(node);
}

void OpenXRLoader::QueueHead(int64_t time) {
    const bool tracked = session->Spaces.LocateHead(time, head);
    HeadsetState state{head};
    state.Flags.Set(HeadsetFlag::Tracked, tracked);
    state.Flags.Set(HeadsetFlag::UserPresent, session->IsVisible());
    Connect(XRNode::Head, Layouts::Headset, session->Instance.Headset()).Queue(state);
}

void OpenXRLoader::QueueHand(XRNode hand, int64_t time) {
    const OpenXRProfile* profile = session->Controllers.ProfileOf(hand);
    if (!profile)
        return Disconnect(hand);
    const ControllerState state = session->Controllers.Read(hand, session->Spaces.Tracking(), time);
    Connect(hand, profile->Layout, profile->Description).Queue(state);
}

XRFrame OpenXRLoader::BeginFrame() {
    return Use([&] { return session->BeginFrame(); });
}

void OpenXRLoader::EndFrame() {
    Use([&] { session->EndFrame(); });
}

XRRuntimeInfo OpenXRLoader::RuntimeInfo() const {
    return session ? session->Instance.Info() : XRRuntimeInfo();
}

float OpenXRLoader::DisplayRate() const {
    const float rate = session ? session->Rate.Current() : 0.0f;
    return rate > 0.0f ? rate : knownRate;
}

std::vector<float> OpenXRLoader::DisplayRates() const {
    std::vector<float> rates = session ? session->Rate.Offered() : std::vector<float>();
    for (float& rate : rates)
        rate = std::round(rate);
    return rates.empty() ? XRLoader::DisplayRates() : rates;
}

bool OpenXRLoader::TrySetDisplayRate(float rate) {
    const bool set = Use([&] { return session->Rate.TrySet(rate); });
    if (set)
        chosenRate = rate;
    return set;
}

bool OpenXRLoader::IsDisplayRunning() const {
    return session && session->IsRunning();
}

std::optional<XRFoveation> OpenXRLoader::Foveation() const {
    return session ? session->Eyes.Foveation() : std::nullopt;
}

bool OpenXRLoader::TrySetFoveationLevel(FoveationLevel level) {
    return session && session->Eyes.TrySetFoveationLevel(level);
}

bool OpenXRLoader::TrySetColorSpace(XRColorSpace space) {
    return session && session->TrySetColorSpace(space);
}

std::optional<std::string_view> OpenXRLoader::AudioOutputId() const {
    if (!session)
        return std::nullopt;
    return session->Instance.AudioOutputId();
}

std::optional<bool> OpenXRLoader::UserPresence() const {
    return session && session->IsVisible();
}

bool OpenXRLoader::HasFocus() const {
    return session && session->IsFocused();
}

TrackingOriginModeFlags OpenXRLoader::TrackingOrigin() const {
    return session ? session->Spaces.Origin() : TrackingOriginModeFlags::Unknown;
}

bool OpenXRLoader::TrySetTrackingOrigin(TrackingOriginModeFlags origin) {
    const bool set = Use([&] { return session->Spaces.TrySetOrigin(origin); });
    if (set)
        chosenOrigin = origin;
    return set;
}

bool OpenXRLoader::TryRecenter() {
    return Use([&] { return session->Spaces.TryRecenter(session->DisplayTime()); });
}

bool OpenXRLoader::SendHapticImpulse(XRNode hand, float amplitude, float seconds) {
    return session && hand != XRNode::Head && Device(hand) && session->Controllers.Rumble(hand, amplitude, seconds);
}

}
