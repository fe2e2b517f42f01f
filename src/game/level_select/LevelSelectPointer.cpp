/*
 * Moves the pointer between three modes: held in a hand, following a spot, or springing home. A
 * grab detaches it, touching an activated spot attaches it, and FollowTransform's target is the
 * one record of the selection. FixedUpdate steps the springs when it is free or held, and lets go
 * of a spot when the pointer strays too far or sinks below the table. Attaching and detaching emit
 * OnSelectionChange after the target is set, so a listener that asks CurrentSelection sees the new
 * state.
 */
#include "game/level_select/LevelSelectPointer.h"

#include "core/audio/FmodAudio.h"
#include "core/harness/GameHarness.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_select/LevelSelectSphere.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/platforms/PlatformManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/springs/Followers.h"

namespace vessen::inline game {
namespace {

constexpr float CordSoundSpeed = 1.0f;  ///< m/s away from home, or back
constexpr float HomeReach = 0.05f;      ///< m from home at which it is back

}

VESSEN_REGISTER(LevelSelectPointer);

void LevelSelectPointer::Describe(TypeInfo<LevelSelectPointer>& type) {
    type.Extends<SavableBehaviour>()
        .Field("HandleBody", &LevelSelectPointer::HandleBody)
        .Field("GlobeBody", &LevelSelectPointer::GlobeBody)
        .Field("LevelSelectSphere", &LevelSelectPointer::LevelSelectSphere)
        .Field("CordSpot", &LevelSelectPointer::CordSpot)
        .Field("CordSpotOnPointer", &LevelSelectPointer::CordSpotOnPointer)
        .Field("PositionSpring", &LevelSelectPointer::PositionSpring)
        .Field("RotationSpring", &LevelSelectPointer::RotationSpring)
        .Field("TopOfTheTable", &LevelSelectPointer::TopOfTheTable)
        .Field("MaxDistanceFromHome", &LevelSelectPointer::MaxDistanceFromHome);
    // The console hears of every selection, and the globe's saved turn gives way to the current room's spot.
    type.ExecuteAfter<LevelSelector>().ExecuteAfter<game::LevelSelectSphere>().ExecuteAfter<PlatformManager>();
}

LevelSelectPointer& LevelSelectPointer::Instance() {
    return FindSingle<LevelSelectPointer>();
}

void LevelSelectPointer::Awake() {
    SavableBehaviour::Awake();
    // Home is the pose at waking. The rotation is also kept in startRotation, because holding the
    // handle overwrites the spring's target.
    PositionSpring.TargetValue = GetTransform().Position();
    RotationSpring.TargetValue = startRotation = GetTransform().Rotation();
    item = GetComponent<KVRInteractableItem>();
    follower = GetComponent<FollowTransform>();
    item->OnBeginInteraction.Subscribe(this, [this] {
        homeBound = false;
        Detach();
    });
    // The plunger's tip and shaft pass into the globe's skin to reach a sunk spot, and never push the globe round.
    if (const Ref<SphereCollider> globe = GlobeBody->GetComponent<SphereCollider>())
        for (const Ref<Collider>& part : GetComponentsInChildren<Collider>())
            Physics::IgnoreCollision(*globe, *part);
}

Ref<LevelSelectSpot> LevelSelectPointer::CurrentSelection() const {
    return follower && follower->Target ? follower->Target->GetComponent<LevelSelectSpot>() : nullptr;
}

void LevelSelectPointer::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    const Ref<PlatformManager> rooms = PlatformManager::Instance();
    if (rooms->CurrentPlatform)
        return ConnectTo(*rooms->CurrentPlatform);
    // The subscription is shared with its own callback so that the first activation can end it;
    // otherwise later rooms would also pull the pointer to their spots.
    auto once = std::make_shared<Subscription>();
    *once = rooms->OnPlatformActivated.Subscribe(this, [this, once](Ref<Platform> room) {
        once->Dispose();
        ConnectTo(*room);
    });
}

void LevelSelectPointer::ConnectTo(const Platform& room) {
    const auto spots = LevelSelectSphere->SpotsParent->GetComponentsInChildren<LevelSelectSpot>();
    const auto spot = std::ranges::find(spots, room.Name(), &LevelSelectSpot::RoomName);
    if (spot == spots.end())
        return Log::Error("Couldn't find level select spot for current platform: [{}]", room.Name());
    LevelSelector::Instance().RunCoroutine((*spot)->Reveal(true));
    // Turned at once rather than over time, so that the spot is in its place before the pointer
    // starts to follow it.
    LevelSelectSphere->RotateToLevelSpot(**spot, true);
    Attach(**spot);
}

// Hands are released first, as a hand and the spot would both steer the handle. The body turns
// kinematic so that physics does not pull against the follower.
void LevelSelectPointer::Attach(LevelSelectSpot& spot) {
    item->DetachAllHands();
    item->KinematicState().SetBaseValue(true);
    follower->Target = spot.GetTransform();
    OnSelectionChange.Emit(spot);
}

// Without a target it ends at once, so FixedUpdate may call it on each step beyond the limits
// without repeating the sound or the signal.
void LevelSelectPointer::Detach() {
    if (!follower->Target)
        return;
    homeBound = !item->IsGrabbed();
    item->KinematicState().SetBaseValue(false);
    follower->Target = nullptr;
    OnSelectionChange.Emit(nullptr);
    lastDetachTime = GameHarness::FixedTime();
    FmodAudio::PlayOneShot(FmodEvents::Misc_Navigator_PlungerDetach, GetTransform().Position());
}

void LevelSelectPointer::OnTriggerEnter(Collider& other) {
    // lastDetachTime starts at -1000 s, so the first touch is not held back. Later, a detachment
    // at 12.0 s blocks attaching until 12.2 s, or the pointer could catch the spot it has just
    // left.
    if (homeBound || GameHarness::FixedTime() - lastDetachTime < ReattachPause)
        return;
    const Ref<LevelSelectSpot> spot = other.GetComponentInParent<LevelSelectSpot>();
    if (!spot || !spot->Activated || CurrentSelection() == spot)
        return;
    FmodAudio::PlayOneShot(FmodEvents::Misc_Navigator_PlungerAttach, GetTransform().Position());
    Attach(*spot);
}

void LevelSelectPointer::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    // While it sticks to a spot neither branch runs, and the follower moves it. Free, it steps
    // both springs; held, just the rotation spring, which turns it towards the globe.
    if (!item->IsGrabbed() && !follower->Target) {
        RotationSpring.TargetValue = startRotation;
        PositionSpring.StepAsRigidbodyPosition(dt, *HandleBody);
        RotationSpring.StepAsRigidbodyRotation(dt, *HandleBody);
    } else if (item->IsGrabbed()) {
        RotationSpring.TargetValue = LookRotation(GlobeBody->Position() - GetTransform().Position(), Axis::Up);
        RotationSpring.StepAsRigidbodyRotation(dt, *HandleBody);
    }
    const float fromHome = Distance(GetTransform().Position(), PositionSpring.TargetValue);
    if (fromHome < HomeReach)
        homeBound = false;
    // With the default of 0.3 m, a spot that carries it to 0.31 m from home loses it here.
    // homeBound then holds until the spring has brought it within 0.05 m or a hand takes it.
    if (GetTransform().Position().y < TopOfTheTable->Position().y || fromHome > MaxDistanceFromHome)
        Detach();

    // The speed is the change in distance from home, not the path travelled: 0.03 m outwards in a
    // step of 0.02 s gives 1.5 m/s and sounds, while circling home at one distance is silent.
    if (const float speed = std::abs(fromHome - lastDistanceFromHome) / dt; speed > CordSoundSpeed) {
        const EventInstance cord =
            FmodAudio::CreateEvent(FmodEvents::Misc_Navigator_CordRemove, GetGameObject(), GetTransform().Position());
        cord.SetVolume(NumUtils::MapValueToUnit(speed, 0.1f, 1.0f, true));
        cord.Start();
        cord.Release();
    }
    lastDistanceFromHome = fromHome;
}

}
