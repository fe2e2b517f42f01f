/*
 * Runs a creature through sleeping, raised bells and activation, with its music, lamps and sounds
 * following the step. A strike fills a bell's glow timer; BellBeast::FixedUpdate counts the
 * glowing bells, and StartupProcess waits on that count before it moves on. The step is what
 * BellBeast itself saves, and Restore restarts the coroutine from it, so each step sets up again
 * whatever it needs. Trails left on strikers live apart from this and remove themselves.
 */
#include "game/beasts/BellBeast.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/SaveManager.h"
#include "engine/animation/Animator.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/system/Time.h"
#include "game/achievements/AchievementManager.h"
#include "game/economy/TollBooth.h"
#include "game/music/MusicManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"

namespace vessen::inline game {

VESSEN_REGISTER(BellTriggerSettings);
VESSEN_REGISTER(BellTrigger);
VESSEN_REGISTER(BellImpactTrail);
VESSEN_REGISTER(BellBeast);

void BellTriggerSettings::Describe(TypeInfo<BellTriggerSettings>& type) {
    type.Field("LitEmissionCurve", &BellTriggerSettings::LitEmissionCurve)
        .Field("LitDuration", &BellTriggerSettings::LitDuration)
        .Field("ImpactRendererDuration", &BellTriggerSettings::ImpactRendererDuration)
        .Field("ImpactRendererScale", &BellTriggerSettings::ImpactRendererScale)
        .Field("SoundVolume", &BellTriggerSettings::SoundVolume)
        .Field("SwingOnCollide", &BellTriggerSettings::SwingOnCollide)
        .Field("TrailPrefab", &BellTriggerSettings::TrailPrefab);
}

void BellTrigger::Describe(TypeInfo<BellTrigger>& type) {
    type.Field("Settings", &BellTrigger::Settings)
        .Field("BellLightRenderers", &BellTrigger::BellLightRenderers)
        .Field("BellImpactRenderer", &BellTrigger::BellImpactRenderer)
        .Field("SoundEvent", &BellTrigger::SoundEvent)
        .Field("SwingAxis", &BellTrigger::SwingAxis)
        .Field("StayLit", &BellTrigger::StayLit)
        .Field("CollisionsEnabled", &BellTrigger::CollisionsEnabled);
}

void BellTrigger::Awake() {
    // Each swing is composed from this pose and not from the current one, so the bell returns to
    // it and rounding errors do not add up.
    restRotation = GetTransform().LocalRotation();
}

void BellTrigger::OnCollisionEnter(const Collision& collision) {
    // The contact count is checked first because the code below reads the first contact.
    if (!CollisionsEnabled || collision.ContactCount == 0)
        return;
    // A new strike refills the glow and does not add to it: with a LitDuration of 1 s, a second
    // strike after 0.6 s keeps the bell lit until 1.6 s.
    litTime = Settings->LitDuration;
    contactPosition = collision.FirstContact().Point;

    swingTime = 0.0f;
    const Vector3 localContact = GetTransform().InverseTransformPoint(contactPosition);
    swingDirection = Dot(Cross(collision.Impulse, localContact), SwingAxis) > 0.0f ? 1.0f : -1.0f;

    if (!SoundEvent.IsEmpty()) {
        const EventInstance sound = FmodAudio::CreateEvent(SoundEvent, this, GetTransform().Position());
        sound.SetVolume(Settings->SoundVolume);
        sound.Start();
        // Release gives up the handle and does not cut the sound: FMOD frees a released instance
        // once it has stopped playing.
        sound.Release();
    }

    if (BellImpactRenderer)
        BellImpactRenderer->GetTransform().SetPosition(contactPosition);

    if (collision.OtherBody && Settings->TrailPrefab)
        Instantiate(Settings->TrailPrefab, {.Parent = Ref(&collision.OtherBody->GetTransform()),
                                            .Position = collision.OtherBody->WorldCenterOfMass()});
}

void BellTrigger::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    // The clamp makes the timer end at exactly 0, where IsLit turns false.
    litTime = std::max(0.0f, litTime - step);
    swingTime += step;
    GetTransform().SetLocalRotation(
        restRotation * AngleAxis(Settings->SwingOnCollide.Evaluate(swingTime) * swingDirection, SwingAxis));
}

void BellTrigger::Update() {
    // Seconds since the strike, held at LitDuration once the glow is spent. A bell that was never
    // struck has litTime 0 and so shows the end of the curve, not its start.
    const float sinceStrike = Settings->LitDuration - litTime;
    const float glow = StayLit ? 1.0f : Settings->LitEmissionCurve.Evaluate(sinceStrike / Settings->LitDuration);
    for (const Ref<MeshRenderer>& light : BellLightRenderers)
        light->Properties().SetFloat(LitAmountProperty, glow);

    if (!BellImpactRenderer)
        return;
    // With a LitDuration of 1 s and the default 0.3 s and 0.3 scale, 0.15 s after a strike gives
    // flash 0.5 and a scale of about 0.21; the square root makes it grow fast and then slow down.
    // An unstruck bell gives 3.3, which hides the flash. LitDuration must be no shorter than
    // ImpactRendererDuration, because sinceStrike stops growing there and flash would stay below
    // 1.
    const float flash = sinceStrike / Settings->ImpactRendererDuration;
    BellImpactRenderer->SetEnabled(flash < 1.0f);
    if (flash < 1.0f) {
        BellImpactRenderer->GetTransform().SetLocalScale(Vector3(Settings->ImpactRendererScale * std::sqrt(flash)));
        BellImpactRenderer->Properties().SetFloat(AlphaScaleProperty, Settings->LitEmissionCurve.Evaluate(flash));
    }
}

void BellImpactTrail::Awake() {
    trail = GetComponent<TrailRenderer>();
    // The trail hangs beneath the object that struck the bell, so the item is looked for among its
    // parents; a striker that is no such item leaves this null.
    item = GetComponentInParent<KVRInteractableItem>();
}

void BellImpactTrail::Update() {
    if (!trail)
        return;
    // Shortening the time that points live makes the trail shrink from its tail. The clamp lands
    // on exactly 0, which the equality test below relies on.
    trail->Time = std::max(0.0f, trail->Time - Time::DeltaTime());
    // Nothing here turns emission on again, so letting go of the object does not resume the trail.
    if (item && item->IsGrabbed())
        trail->Emitting = false;
    // A striker that rings all day would otherwise carry one spent trail for every strike.
    if (trail->Time == 0.0f)
        Destroy(GetGameObject());
}

void BellBeast::State::Describe(TypeInfo<State>& type) {
    type.Field("step", &State::step);
}

void BellBeast::Describe(TypeInfo<BellBeast>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("Bells", &BellBeast::Bells)
        .Field("Signals", &BellBeast::Signals)
        .Field("SignalLitAmounts", &BellBeast::SignalLitAmounts)
        .Field("SignalLightRate", &BellBeast::SignalLightRate)
        .Field("ActivationLights", &BellBeast::ActivationLights)
        .Field("ActivationLightRate", &BellBeast::ActivationLightRate)
        .Field("BeastAnimator", &BellBeast::BeastAnimator)
        .Field("BeastTollBooth", &BellBeast::BeastTollBooth)
        .Field("AudioSourceTransform", &BellBeast::AudioSourceTransform);
}

void BellBeast::Save(SaveState& saved) {
    CoroutineBehaviour::Save(saved);
    saved.Put(SaveKeyState, state);
}

void BellBeast::Restore(SaveState& saved) {
    CoroutineBehaviour::Restore(saved);
    saved.GetInto(SaveKeyState, state);
    // A second restore, as a profile reload brings, begins again from the step it read.
    startup.Dispose();
    startup = RunCoroutine(StartupProcess());
}

// The blocks are separate ifs, so a fresh run falls from one into the next while a restored run
// enters at its saved step. The step advances only after a wait has ended; a save made during a
// wait therefore repeats that step's setup and waits again.
Routine BellBeast::StartupProcess() {
    co_await WaitForFixedUpdate();
    SetStage(0);
    SaveState& global = SaveManager::Instance()->CurrentSaveState;
    if (state.step == Step::Unknown)
        state.step = Step::Sleeping;

    if (state.step == Step::Sleeping) {
        SetStage(1);
        SetMusicSize(MusicStateSleeping);
        global.PutGlobal(BellBeastIncompleteKey, true);
        // The booth tells its present state when asked, so one that is already paid counts.
        const auto paid = std::make_shared<bool>(false);
        // The flag latches, so a toll that became Active counts even if its state changes before
        // the next check. Both lambdas share it through the pointer, and the subscription ends
        // with this block.
        const ScopedSubscription watch = BeastTollBooth->State.Subscribe(nullptr, [paid](TollBooth::TollState toll) {
            if (toll == TollBooth::TollState::Active)
                *paid = true;
        });
        co_await WaitUtils::WaitUntilFixed([paid] { return *paid; });
        state.step = Step::BellsRaised;
    }

    if (state.step == Step::BellsRaised) {
        SetStage(2);
        PlayAtBeast(FmodEvents::Platforms_BellBeast_Activation);
        SetMusicSize(MusicStateBellsRaised);
        // Bells ignore strikes by default, so they are opened here on restored runs too.
        for (const Ref<BellTrigger>& bell : Bells)
            bell->CollisionsEnabled = true;
        // The target is the number of lamps, not of bells, and the glows must overlap. With three
        // lamps and a LitDuration of 1 s, strikes at 0, 0.4 and 0.9 s succeed; with the third at
        // 1.1 s the first bell is already dark.
        co_await WaitUtils::WaitUntilFixed([this] { return bellsLit >= static_cast<int>(Signals.size()); });
        state.step = Step::Activated;
    }

    // A beast restored as Activated comes straight here, so this whole block runs again on each
    // such restore.
    if (state.step == Step::Activated) {
        global.PutGlobal(BellBeastIncompleteKey, false);
        SetStage(3);
        PlayAtBeast(FmodEvents::Platforms_BellBeast_Completion);
        SetMusicSize(MusicStateComplete);
        AchievementManager::Unlock(AchievementID::BellBeastComplete);
        for (const Ref<BellTrigger>& bell : Bells) {
            // StayLit overrides the glow timer, so these bells go on counting as lit and the
            // signal lamps keep their level.
            bell->StayLit = true;
            bell->CollisionsEnabled = true;
        }
    }
}

void BellBeast::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    bellsLit =
        static_cast<int>(std::ranges::count_if(Bells, [](const Ref<BellTrigger>& bell) { return bell->IsLit(); }));
    // The music follows the highest count reached, so it does not sink when a bell fades. A peak
    // of 2 selects MusicStateBell2, 0.35; 3 or more selects MusicStateBell3.
    maxBellsLit = std::max(maxBellsLit, bellsLit);
    if (state.step == Step::BellsRaised) {
        constexpr std::array BySize{MusicStateBellsRaised, MusicStateBell1, MusicStateBell2, MusicStateBell3};
        SetMusicSize(BySize[std::min<size_t>(maxBellsLit, BySize.size() - 1)]);
    }
}

void BellBeast::Update() {
    const float frame = Time::DeltaTime();
    // The table should hold one entry for each count of bells; a short one holds its last.
    if (!SignalLitAmounts.empty()) {
        const size_t entry = std::min<size_t>(bellsLit, SignalLitAmounts.size() - 1);
        signalLitCurrent = MoveTowards(signalLitCurrent, SignalLitAmounts[entry], SignalLightRate * frame);
    }
    for (const Ref<Renderer>& lamp : Signals)
        lamp->Properties().SetFloat(LitAmountProperty, signalLitCurrent);

    // The level itself is not saved, so after loading a finished beast the lights rise from 0
    // again.
    activationLitCurrent = MoveTowards(activationLitCurrent, IsComplete() ? 1.0f : 0.0f, ActivationLightRate * frame);
    for (const Ref<Renderer>& light : ActivationLights)
        light->Properties().SetFloat(LitAmountProperty, activationLitCurrent);
}

void BellBeast::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    // The override lives in the music manager and outlasts this object; without the reset the
    // music would keep the beast's last size.
    if (const Ref<MusicManager> music = MusicManager::Instance())
        music->MusicSizeOverride.reset();
}

void BellBeast::SetStage(int stage) const {
    if (BeastAnimator)
        BeastAnimator->SetInteger(StageParameter, stage);
}

void BellBeast::PlayAtBeast(std::string_view event) const {
    FmodAudio::PlayOneShot(event, AudioSourceTransform ? AudioSourceTransform->Position() : GetTransform().Position());
}

void BellBeast::SetMusicSize(float size) {
    if (const Ref<MusicManager> music = MusicManager::Instance())
        music->MusicSizeOverride = size;
}

}
