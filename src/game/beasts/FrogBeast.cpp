/*
 * Runs a creature that sleeps until its toll is paid, eats fruit until its gauge is full and then
 * stays activated. StartupProcess moves the step forward, while FixedUpdate works on its own
 * beside it, turning the wheel, blinking the lights, draining the eating limiter and choosing
 * music from the gauge. Fruit reaches OnEat through the mouth's trigger, and each fruit that
 * counts is reported to Output. The step and the wheel's motion are saved, and Restore starts the
 * coroutine again from them.
 */
#include "game/beasts/FrogBeast.h"

#include "core/audio/FmodAudio.h"
#include "core/audio/FmodEvents.h"
#include "core/harness/GameHarness.h"
#include "core/serialization/SaveManager.h"
#include "engine/animation/Animator.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/achievements/AchievementManager.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/OutputTracker.h"
#include "game/economy/Resource.h"
#include "game/economy/TollBooth.h"
#include "game/goals/DrainGauge.h"
#include "game/music/MusicManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/physics/TriggerStreams.h"

namespace vessen::inline game {

VESSEN_REGISTER(FrogBeast);

void FrogBeast::State::Describe(TypeInfo<State>& type) {
    type.Field("step", &State::step)
        .Field("activatedBefore", &State::activatedBefore)
        .Field("wheelSpinSeconds", &State::wheelSpinSeconds)
        .Field("wheelLocalRotation", &State::wheelLocalRotation)
        .Field("wheelRotationDegrees", &State::wheelRotationDegrees);
}

void FrogBeast::Describe(TypeInfo<FrogBeast>& type) {
    type.Extends<CoroutineBehaviour>()
        .Field("BeastAnimator", &FrogBeast::BeastAnimator)
        .Field("PrimerTollBooth", &FrogBeast::PrimerTollBooth)
        .Field("EatCollider", &FrogBeast::EatCollider)
        .Field("EatResourceFlavor", &FrogBeast::EatResourceFlavor)
        .Field("Gauge", &FrogBeast::Gauge)
        .Field("EjectTransform", &FrogBeast::EjectTransform)
        .Field("EjectVelocity", &FrogBeast::EjectVelocity)
        .Field("Output", &FrogBeast::Output)
        .Field("CrankJoint", &FrogBeast::CrankJoint)
        .Field("WheelTransform", &FrogBeast::WheelTransform)
        .Field("WheelAxis", &FrogBeast::WheelAxis)
        .Field("ActivatedEffects", &FrogBeast::ActivatedEffects)
        .Field("CrankMomentumMultiplier", &FrogBeast::CrankMomentumMultiplier)
        .Field("WheelSpinDegreesPerSecond", &FrogBeast::WheelSpinDegreesPerSecond)
        .Field("WheelFreeSpinSeconds", &FrogBeast::WheelFreeSpinSeconds)
        .Field("MaxEatsPerSecond", &FrogBeast::MaxEatsPerSecond)
        .Field("LightRenderers", &FrogBeast::LightRenderers)
        .Field("LightOffMaterial", &FrogBeast::LightOffMaterial)
        .Field("LightOnMaterial", &FrogBeast::LightOnMaterial)
        .Field("PurchaseChipIn", &FrogBeast::PurchaseChipIn)
        .Field("MusicState_Silent", &FrogBeast::MusicState_Silent)
        .Field("MusicState_Idle", &FrogBeast::MusicState_Idle)
        .Field("MusicState_BuildState1", &FrogBeast::MusicState_BuildState1)
        .Field("MusicState_BuildState2", &FrogBeast::MusicState_BuildState2)
        .Field("MusicState_Complete", &FrogBeast::MusicState_Complete);
}

void FrogBeast::Awake() {
    CoroutineBehaviour::Awake();
    // EatCollider is dereferenced without a check, so it must be set. The subscriber does check
    // the collider it is handed, which may be null.
    TriggerStreams::Of(*EatCollider).OnEnter.Subscribe(this, [this](Ref<Collider> entering) {
        if (entering)
            OnEat(*entering);
    });
    const Vector3 here = GetTransform().Position();
    wheelSound = FmodAudio::CreateEvent(FmodEvents::Platforms_FrogBeast_TurnWheel, this, here);
    activatedLoop = FmodAudio::CreateEvent(FmodEvents::Platforms_FrogBeast_ActivatedLoop, this, here);
}

void FrogBeast::OnEnable() {
    // The wheel sound plays from here on, silent at first; TurnWheel changes its volume and does
    // not start or stop it.
    wheelSound.SetVolume(0.0f);
    wheelSound.Start();
}

void FrogBeast::OnDisable() {
    wheelSound.Stop(StopMode::AllowFadeOut);
    activatedLoop.Stop(StopMode::AllowFadeOut);
}

void FrogBeast::OnDestroy() {
    CoroutineBehaviour::OnDestroy();
    // The override belongs to the music manager, so it has to be withdrawn here or the music would
    // stay at this beast's last size.
    if (const Ref<MusicManager> music = MusicManager::Instance())
        music->MusicSizeOverride.reset();
}

void FrogBeast::Save(SaveState& saved) {
    CoroutineBehaviour::Save(saved);
    saved.Put(SaveKeyState, state);
}

void FrogBeast::Restore(SaveState& saved) {
    CoroutineBehaviour::Restore(saved);
    saved.GetInto(SaveKeyState, state);
    if (WheelTransform)
        WheelTransform->SetLocalRotation(WheelTransform->LocalRotation() *
                                         AngleAxis(state.wheelRotationDegrees, WheelAxis));
    startup.Dispose();
    startup = RunCoroutine(StartupProcess());
}

// A restored WheelOpen or Activated beast skips the blocks it has passed. The step changes after
// each wait, so a save made while waiting comes back to the same wait.
Routine FrogBeast::StartupProcess() {
    co_await WaitUtils::WaitForSecondsFixed(0.0f);
    SetStage(0);
    SaveState& saved = SaveManager::Instance()->CurrentSaveState;
    const Vector3 here = GetTransform().Position();
    // Whatever is neither WheelOpen nor Activated starts asleep, Unknown and Prelude included.
    if (state.step != Step::WheelOpen && state.step != Step::Activated) {
        state.step = Step::Sleeping;
        saved.PutGlobal(FrogBeastIncompleteKey, true);
        SetStage(1);
        SetMusicSize(MusicState_Silent);
        const auto bought = std::make_shared<bool>(false);
        // The shared flag stays true once the booth has been seen Active, and the subscription
        // lasts until the end of this block.
        const ScopedSubscription watch = PrimerTollBooth->State.Subscribe(this, [bought](TollBooth::TollState toll) {
            if (toll == TollBooth::TollState::Active)
                *bought = true;
        });
        co_await WaitUtils::WaitUntilFixed([bought] { return *bought; });
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_OpenTop, here);
        // This sits inside the sleeping block, so a beast saved after its toll was paid does not
        // say the line again.
        if (PurchaseChipIn)
            DialogueManager::Instance()->PlaySceneOneShot(PurchaseChipIn);
        state.step = Step::WheelOpen;
    }
    if (state.step == Step::WheelOpen) {
        SetStage(4);
        // The lambda holds its own copy of the reference. Without a gauge the condition stays
        // false and the beast remains at WheelOpen.
        co_await WaitUtils::WaitUntilFixed([gauge = Gauge] { return gauge && gauge->GoalMet(); });
        FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_EatFull, here);
        state.step = Step::Activated;
    }
    // Both a newly filled beast and one restored as Activated run this part, so the effects and
    // the loop need not be saved.
    saved.PutGlobal(FrogBeastIncompleteKey, false);
    SetMusicSize(MusicState_Complete);
    AchievementManager::Unlock(AchievementID::FrogBeastComplete);
    activatedLoop.Start();
    if (ActivatedEffects)
        ActivatedEffects->SetActive(true);
    SetStage(6);
    // IsComplete reads this flag and not the step. Nothing here clears it, so a beast saved after
    // this point reports itself complete as soon as its state is read, before the coroutine gets
    // here.
    state.activatedBefore = true;
}

void FrogBeast::FixedUpdate() {
    CoroutineBehaviour::FixedUpdate();
    const float seconds = Time::FixedDeltaTime();
    TurnWheel(seconds);
    if (state.step == Step::Activated)
        BlinkLights();
    // The limiter leaks one unit a second in every step of the beast, which sets the steady pace
    // at which fruit can count.
    eatCooldown = std::max(eatCooldown - seconds, 0.0f);
    if (state.step != Step::WheelOpen || !Gauge)
        return;
    // From 0.8 upward no branch applies and the last size stays, until StartupProcess sets the
    // final one. Other steps return above, so this does not overwrite their music.
    const float fill = Gauge->FillAmount;
    if (fill == 0.0f)
        SetMusicSize(MusicState_Idle);
    else if (fill < 0.4f)
        SetMusicSize(MusicState_BuildState1);
    else if (fill < 0.8f)
        SetMusicSize(MusicState_BuildState2);
}

void FrogBeast::TurnWheel(float seconds) {
    const float crankSpeed = CrankJoint ? std::abs(CrankJoint->Velocity()) : 0.0f;  // degrees/s
    // Stored spin runs down by one second per second, and cranking either way refills it. At 90
    // degrees/s, 1.57 rad/s, a multiplier of 4 and a 0.02 s step add 0.126 and take 0.02, so 1.2 s
    // is full after 12 steps. At that multiplier a crank slower than 0.25 rad/s, about 14
    // degrees/s, cannot build up any spin.
    state.wheelSpinSeconds =
        Clamp(state.wheelSpinSeconds - seconds + CrankMomentumMultiplier * seconds * crankSpeed * DegToRad, 0.0f,
              WheelFreeSpinSeconds);
    // The second test also keeps the division for the volume below away from zero.
    if (state.wheelSpinSeconds <= 0.0f || WheelFreeSpinSeconds <= 0.0f) {
        wheelSound.SetVolume(0.0f);
        return;
    }
    // The wheel turns at full speed as long as any spin is left; only the sound fades as the store
    // runs out.
    const float degrees = WheelSpinDegreesPerSecond * seconds;
    if (WheelTransform)
        WheelTransform->SetLocalRotation(WheelTransform->LocalRotation() * AngleAxis(degrees, WheelAxis));
    // Wrapping keeps the number small, so long play does not wear away its precision.
    state.wheelRotationDegrees = std::fmod(state.wheelRotationDegrees + degrees, 360.0f);
    wheelSound.SetVolume(state.wheelSpinSeconds / WheelFreeSpinSeconds);
}

void FrogBeast::BlinkLights() const {
    // The beat changes twice a second. At 3.0 s it is 6 and the lights with even indices are on;
    // at 3.5 s it is 7 and the odd ones take over.
    const int beat = RoundToInt(GameHarness::FixedTime() * 2.0f);
    for (size_t i = 0; i < LightRenderers.size(); ++i)
        if (LightRenderers[i])
            LightRenderers[i]->SetSharedMaterial(static_cast<int>(i % 2) == beat % 2 ? LightOnMaterial
                                                                                     : LightOffMaterial);
}

void FrogBeast::OnEat(const Collider& entering) {
    if (const Ref<Resource> resource = entering.GetComponentInParent<Resource>();
        resource && resource->Flavor == EatResourceFlavor) {
        // Fruit already marked returns here, neither counted nor thrown back.
        if (resource->IsMarkedForDestruction())
            return;
        // Only what counts fills the limiter, so a steady supply faster than it leaks still counts at its pace.
        if (eatCooldown + 1.0f < MaxEatsPerSecond) {
            // MaxEatsPerSecond bounds the burst, not the lasting pace. With 3, two fruits at once
            // take the limiter from 0 to 2, and a third at that moment fails 2 + 1 < 3; after that
            // about one a second counts.
            eatCooldown += 1.0f;
            FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_EatResource, resource->GetTransform().Position());
            if (Output)
                Output->ResourceGeneration.Emit({1, EatResourceFlavor});
        }
        // Fruit over the limit is swallowed as well, without sound or count. The signal goes out
        // before Destroy, so listeners can still use the fruit.
        resource->OnMarkForDestroy.Emit();
        Destroy(resource->GetGameObject());
        return;
    }
    // Fruit of another flavor also comes this way, and is ejected if it is an interactable item.
    const Ref<KVRInteractableItem> item = entering.GetComponentInParent<KVRInteractableItem>();
    if (!item || !EjectTransform)
        return;
    FmodAudio::PlayOneShot(FmodEvents::Platforms_FrogBeast_EatReject, EjectTransform->Position());
    item->GetTransform().SetPosition(EjectTransform->Position());
    if (const Ref<Rigidbody> body = item->GetComponentInParent<Rigidbody>()) {
        // The body is moved along with the transform, and its velocity is replaced, so the speed
        // at which the item came in has no effect on its throw.
        body->SetPosition(EjectTransform->Position());
        body->SetVelocity(EjectVelocity);
    }
}

void FrogBeast::SetStage(int stage) const {
    if (BeastAnimator)
        BeastAnimator->SetInteger(StageParameter, stage);
}

void FrogBeast::SetMusicSize(float size) {
    if (const Ref<MusicManager> music = MusicManager::Instance())
        music->MusicSizeOverride = size;
}

}
