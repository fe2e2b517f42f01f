/*
 * Steers the globe's rigid body with two springs: one turns it to a requested spot, the other may
 * settle it on a spot close to the locking target. RotateToLevelSpot sets the first spring's
 * target and takes the globe from the hands; FixedUpdate then steps it until it has settled and
 * gives the globe back. Saving writes the rotation and the identities of the revealed rooms, and
 * restoring runs Reveal for the spots it finds again. The confirm light polls the pointer's
 * selection and the current room, and touches its material when the answer changes.
 */
#include "game/level_select/LevelSelectSphere.h"

#include "core/audio/FmodAudio.h"
#include "core/serialization/IdentityManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/level_select/LevelSelectPointer.h"
#include "game/level_select/LevelSelectSpot.h"
#include "game/level_select/LevelSelector.h"
#include "game/platforms/Platform.h"
#include "game/platforms/PlatformManager.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/materials/MaterialPropertyOverride.h"

namespace vessen::inline game {
namespace {

constexpr float SettledSpeed = 0.5f;  ///< rad/s
constexpr float SettledDegrees = 1.0f;
constexpr float SilentSpeed = 0.05f;  ///< rad/s

}

VESSEN_REGISTER(LevelSelectSphere);
VESSEN_REGISTER(LevelSelectConfirmSphere);

void LevelSelectSphere::Describe(TypeInfo<LevelSelectSphere>& type) {
    type.Extends<SavableBehaviour>()
        .Field("SpotsParent", &LevelSelectSphere::SpotsParent)
        .Field("RotationSpring", &LevelSelectSphere::RotationSpring)
        .Field("LockingSpring", &LevelSelectSphere::LockingSpring)
        .Field("LockingTarget", &LevelSelectSphere::LockingTarget)
        .Field("LockingDistanceDegrees", &LevelSelectSphere::LockingDistanceDegrees)
        .Field("FocusTargetShowTokens", &LevelSelectSphere::FocusTargetShowTokens)
        .Field("Globe", &LevelSelectSphere::Globe)
        .Field("GlobeBody", &LevelSelectSphere::GlobeBody)
        .Field("UseLocking", &LevelSelectSphere::UseLocking);
}

void LevelSelectSphere::Awake() {
    SavableBehaviour::Awake();
    PlatformManager::Instance()->OnPlatformActivated.Subscribe(this, [](Ref<Platform> room) {
        if (const Ref<LevelSelectSpot> spot = LevelSelector::FindSpot(room->Name())) {
            // The visit is marked first, as UpdateUnvisitedIcon reads IsVisited to hide the icon.
            room->IsVisited = true;
            spot->UpdateUnvisitedIcon();
        }
    });
    moveSound = FmodAudio::CreateEvent(FmodEvents::Misc_Navigator_GlobeMove, GetGameObject(),
                                       GlobeBody->GetTransform().Position());
    everySpot = SpotsParent->GetComponentsInChildren<LevelSelectSpot>(Inactive::Include);
}

void LevelSelectSphere::OnDestroy() {
    moveSound.Stop(StopMode::Immediate);
    moveSound.Release();
    SavableBehaviour::OnDestroy();
}

std::vector<Ref<LevelSelectSpot>> LevelSelectSphere::ActiveSpots() const {
    return SpotsParent->GetComponentsInChildren<LevelSelectSpot>();
}

// The holder sits at a fixed rotation on the globe, so globe * holder = orientation gives globe =
// orientation * Inverse(holder). With the holder turned 30 degrees about Y and an orientation of
// 90 degrees about Y, the globe must stand at 60.
Quaternion LevelSelectSphere::Placing(const LevelSelectSpot& spot, const Quaternion& orientation) const {
    const Quaternion holder = Inverse(GlobeBody->Rotation()) * spot.GetTransform().Parent()->Rotation();
    return orientation * Inverse(holder);
}

Quaternion LevelSelectSphere::Facing(const Transform& target) const {
    return LookRotation(target.Position() - GlobeBody->Position(), Axis::Up);
}

// The hands come off first, so that they do not work against the spring. An instant turn sets
// turning too; FixedUpdate clears it and allows grabbing again once the globe is at rest.
void LevelSelectSphere::RotateToLevelSpot(const LevelSelectSpot& spot, bool instant) {
    Globe->DetachAllHands();
    Globe->CanBeGrabbed = false;
    turning = true;
    RotationSpring.TargetValue = Placing(spot, Facing(*FocusTargetShowTokens));
    if (instant) {
        // Body and transform are both set, so that code reading either one in this step finds the
        // new pose. The spring's value and velocity follow, so that no earlier motion is left in
        // it.
        GlobeBody->SetRotation(RotationSpring.TargetValue);
        GlobeBody->GetTransform().SetRotation(RotationSpring.TargetValue);
        RotationSpring.CurrentValue = RotationSpring.TargetValue;
        RotationSpring.CurrentVelocity = {};
    }
}

void LevelSelectSphere::Promise(LevelSelectSpot& spot) {
    promised.push_back(Ref<LevelSelectSpot>(&spot));
}

void LevelSelectSphere::FixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    if (UseLocking) {
        const Quaternion target = Facing(*LockingTarget);
        const Vector3 ahead = target * Axis::Forward;
        Ref<LevelSelectSpot> nearest;
        // The search starts at the limit. With the default of 10 degrees and spots at 12, 7 and 4
        // degrees, the first is passed over, the second taken and then replaced by the third. With
        // none inside the limit this spring leaves the globe alone.
        float nearestAngle = LockingDistanceDegrees;
        // Every step, so from a list kept since waking rather than a fresh one.
        for (const Ref<LevelSelectSpot>& spot : everySpot)
            if (!spot || !spot->GetGameObject().IsActiveInHierarchy())
                continue;
            else if (const float angle = Angle(spot->GetTransform().Parent()->Forward(), ahead); angle < nearestAngle) {
                nearest = spot;
                nearestAngle = angle;
            }
        if (nearest) {
            LockingSpring.TargetValue = Placing(*nearest, target);
            LockingSpring.StepAsRigidbodyRotation(dt, *GlobeBody);
        }
    }
    if (turning) {
        RotationSpring.StepAsRigidbodyRotation(dt, *GlobeBody);
        // Both tests are needed: a globe swinging through its target is close but fast, and one
        // just starting its turn is slow but far off.
        if (Length(GlobeBody->AngularVelocity()) < SettledSpeed &&
            Angle(GlobeBody->Rotation(), RotationSpring.TargetValue) < SettledDegrees) {
            turning = false;
            GlobeBody->SetAngularVelocity({});
            Globe->CanBeGrabbed = true;
        }
    }
    if (const float speed = Length(GlobeBody->AngularVelocity()); speed > SilentSpeed) {
        // Started from the Stopped state alone, so that a steady turn does not restart the sound
        // on each step.
        if (moveSound.State() == PlaybackState::Stopped)
            moveSound.Start();
        moveSound.SetVolume(speed);
    } else if (moveSound.IsPlaying()) {
        moveSound.Stop(StopMode::AllowFadeOut);
    }
}

void LevelSelectSphere::Save(SaveState& state) {
    SavableBehaviour::Save(state);
    state.Put("Rotation", GlobeBody->Rotation());
    std::vector<std::string> revealed;
    for (const Ref<LevelSelectSpot>& spot : ActiveSpots()) {
        const Ref<Platform> room = spot->Level.PlatformObject();
        const bool isPromised = std::ranges::find(promised, spot) != promised.end();
        // A room with several spots is listed once, so the saved count is one of rooms: three
        // activated spots, two of them for the same room, give 2. A promised spot counts although
        // Activated may not be set yet.
        if (room && (spot->Activated || isPromised) && std::ranges::find(revealed, room->Identity) == revealed.end())
            revealed.push_back(room->Identity);
    }
    state.Put("ActivatedPlatforms", revealed);
    state.PutGlobal(ActivatedPlatformsCountKey, static_cast<int>(revealed.size()));
}

void LevelSelectSphere::Restore(SaveState& state) {
    SavableBehaviour::Restore(state);
    if (Quaternion rotation; state.GetInto("Rotation", rotation)) {
        GlobeBody->SetRotation(rotation);
        GlobeBody->GetTransform().SetRotation(rotation);
    }
    std::vector<std::string> revealed;
    if (!state.GetInto("ActivatedPlatforms", revealed))
        return;
    const auto spots = ActiveSpots();
    for (const std::string& identity : revealed) {
        const Ref<Object> object = IdentityManager::Instance()->GetObject(identity, true);
        // An identity that leads nowhere is logged and passed over, so that one lost room does not
        // keep the others from being revealed.
        if (!object) {
            Log::Warning("(LevelSelectSphere) There is no platform object with identity {}", identity);
            continue;
        }
        const auto spot = std::ranges::find_if(
            spots, [&](const Ref<LevelSelectSpot>& each) { return each->Level.PlatformObject() == object; });
        if (spot == spots.end()) {
            Log::Warning("Could not find level spot for platform [{}]. Could not restore active spot.",
                         object.As<Platform>() ? object.As<Platform>()->Name() : identity);
            continue;
        }
        // Run on the selector as a coroutine, so this loop does not wait for a groove to light
        // before it goes on to the next room.
        LevelSelector::Instance().RunCoroutine((*spot)->Reveal(true));
    }
}

void LevelSelectConfirmSphere::Describe(TypeInfo<LevelSelectConfirmSphere>& type) {
    type.Field("HandleLit", &LevelSelectConfirmSphere::HandleLit)
        .Field("LevelSelect", &LevelSelectConfirmSphere::LevelSelect)
        .Field("HandleOverride", &LevelSelectConfirmSphere::HandleOverride);
}

void LevelSelectConfirmSphere::FixedUpdate() {
    const Ref<LevelSelectSpot> selection = LevelSelect->CurrentSelection();
    const Ref<Platform> current = PlatformManager::Instance()->CurrentPlatform;
    // Names are made anew when asked for, so they are compared only when the choice or the room changes.
    if (selection == shownSelection && current == shownRoom)
        return;
    shownSelection = selection;
    shownRoom = current;
    // Without a current room any selection lights it. Letting go of a spot empties the selection
    // and so puts it out.
    const bool shouldLight = selection && (!current || selection->RoomName() != current->Name());
    if (shouldLight == lit)
        return;
    lit = shouldLight;
    // Taken by reference, since Apply works from the stored set and would not see changes made to
    // a copy. An override without entries throws here.
    MaterialPropertyOverride::MaterialOverrideSet& set = HandleOverride->MaterialOverrides.at(0);
    set.Active = lit;
    set.PropertyOverrideAsset = lit ? HandleLit : nullptr;
    HandleOverride->Apply();
}

}
