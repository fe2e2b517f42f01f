/*
 * Runs a slingshot plant in fixed steps: grow the fruit, move the pouch if no hand holds it, then
 * derive the shaft's bend, the band and the fruit's place from where the pouch is. Letting go of
 * the pouch just records its position, twist and time, from which later steps work out the spring
 * back and the throw. A throw or a bond passes through DetachFruit, which always leaves a new
 * fruit hanging. The frame update hands the last computed angles and stretch to the renderers.
 */
#include "game/plants/WaterPlant.h"

#include "core/audio/FmodAudio.h"
#include "core/clock/LoopingManager.h"
#include "core/serialization/CoreUtils.h"
#include "engine/system/Time.h"
#include "game/economy/Resource.h"
#include "game/plants/WaterFruit.h"

namespace vessen::inline game {

namespace {

constexpr PropertyId TwistDegrees = "_TwistDegrees", BendDegrees = "_BendDegrees";

Vector3 Turned(float degrees, const Vector3& axis, const Vector3& point) {
    return AngleAxis(degrees, axis) * point;
}

}

VESSEN_REGISTER(WaterPlant);

void WaterPlant::Describe(TypeInfo<WaterPlant>& type) {
    type.Extends<GrowthPlant>()
        .Field("FruitScale", &WaterPlant::FruitScale)
        .Field("FruitPositionSlingOffset", &WaterPlant::FruitPositionSlingOffset)
        .Field("SlingHold", &WaterPlant::SlingHold)
        .Field("SlingHoldRestTransform", &WaterPlant::SlingHoldRestTransform)
        .Field("JointRestTransform", &WaterPlant::JointRestTransform)
        .Field("SlingJointMarker", &WaterPlant::SlingJointMarker)
        .Field("SlingRenderer", &WaterPlant::SlingRenderer)
        .Field("ShaftRenderer", &WaterPlant::ShaftRenderer)
        .Field("ShaftBendAmount", &WaterPlant::ShaftBendAmount)
        .Field("SlingReleaseDetachTime", &WaterPlant::SlingReleaseDetachTime)
        .Field("SlingMaximumDisplacement", &WaterPlant::SlingMaximumDisplacement)
        .Field("SlingDetachDistance", &WaterPlant::SlingDetachDistance)
        .Field("SlingReleaseSpeedScale", &WaterPlant::SlingReleaseSpeedScale)
        .Field("SlingReleaseCurve", &WaterPlant::SlingReleaseCurve)
        .Field("TwistReleaseCurve", &WaterPlant::TwistReleaseCurve)
        .ExecuteAfter<LoopingManager>()
        .ExecuteAfter<KVRHand>();
}

void WaterPlant::Awake() {
    GrowthPlant::Awake();
    // SpringBack runs from the first step, before any release, and needs a position to start from.
    releasePosition = SlingHold->GetTransform().LocalPosition();
    SlingHold->OnEndInteraction.Subscribe(this, [this] { Release(); });
}

void WaterPlant::OnPlant() {
    FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_GrowIn, GetTransform().Position());
}

void WaterPlant::FixedUpdate() {
    if (!fruit)
        SpawnFruit();
    Grow();
    // Comes before Draw, which reads the pouch position and twist that this sets.
    if (!SlingHold->IsGrabbed())
        SpringBack();
    Draw();
}

void WaterPlant::Grow() {
    if (!growing)
        return;
    // With 100 steps to grow, the 50th gives 0.5; the 100th gives 1, which clears growing, and
    // later steps return early with the scale left as it is.
    const float growth = std::min(static_cast<float>(++growthFrames) / StepsToGrow(), 1.0f);
    growing = growth < 1.0f;
    fruitRenderer->GetTransform().SetLocalScale(Vector3(FruitScale * FruitScaleByGrowth.Evaluate(growth)));
    ShowRipeness(growth);
}

void WaterPlant::SpawnFruit() {
    growthFrames = 0;
    FmodAudio::PlayOneShot(FmodEvents::Plants_Waterfruit_ReGrow, FruitPosition->Position());
    const Ref<WaterFruit> drop =
        CoreUtils::SpawnPrefab(FruitToSpawn, {}, {},
                               {.Parent = FruitPosition, .CoordinateSpace = CoreUtils::Space::Self})
            ->GetComponent<WaterFruit>();
    Hang(drop->GetGameObject());
    fruitRenderer->GetTransform().SetLocalScale(Vector3(0.0f));
    ShowRipeness(0.0f);
    drop->GetComponentInChildren<Collider>()->SetTrigger(true);
    drop->ExplodeOnGrab = false;
    fruit->CanBeGrabbed = false;
    // Cleared on its own because a drop without a Resource makes no new subscription to replace
    // the old one.
    onBeginBond = {};
    if (const Ref<Resource> resource = drop->GetComponent<Resource>())
        onBeginBond = resource->OnBeginBond.Subscribe(this, [this] { DetachFruit(); });
}

// Unripe fruit is destroyed; ripe fruit gets back its full scale, solid collider and grabbing
// before it is let go. SpawnFruit then puts a new one in fruit, so callers that want the old one
// must keep hold of it beforehand.
void WaterPlant::DetachFruit() {
    if (!fruit)
        return;
    const Vector3 position = fruit->GetTransform().Position();
    onBeginBond = {};
    if (growing) {
        FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_FruitPluckEarly, position);
        fruit->DetachAllHands();
        Destroy(fruit->GetGameObject());
        fruit = nullptr;
    } else {
        FmodAudio::PlayOneShot(FmodEvents::Plants_PluckPlant_FruitPluck, position);
        const Ref<WaterFruit> drop = fruit->GetComponent<WaterFruit>();
        fruitRenderer->GetTransform().SetLocalScale(Vector3(FruitScale));
        drop->GetComponentInChildren<Collider>()->SetTrigger(false);
        drop->ExplodeOnGrab = true;
        fruit->CanBeGrabbed = true;
        LetGo();
    }
    SpawnFruit();
}

void WaterPlant::LaunchFruit() {
    // Taken before DetachFruit, after which fruit is the next one. An unripe fruit's body is
    // marked for destruction by then and is not thrown.
    const Ref<Rigidbody> body = fruit ? fruit->GetComponent<Rigidbody>() : nullptr;
    DetachFruit();
    if (!body || body->IsMarkedForDestruction())
        return;
    const int held = pouchHistory.CurrentSize();
    if (held == 0)
        return;
    const Vector3 travelled = pouchHistory.GetValueAt(held - 1) - pouchHistory.GetValueAt(0);
    // Four samples span three steps but are divided by four: a pouch moving 0.02 m in each 0.02 s
    // step travels 0.06 m, and 0.06 / 0.08 gives 0.75 m/s rather than 1. A single sample gives
    // zero velocity.
    body->SetVelocity(travelled / (Time::FixedDeltaTime() * static_cast<float>(held)));
}

void WaterPlant::Release() {
    releaseTime = Time::Now();
    releasePosition = SlingHold->GetTransform().LocalPosition();
    releaseTwist = twistAngle;
    fruitMustLeave = true;
}

void WaterPlant::SpringBack() {
    const float since = static_cast<float>(Time::Now() - releaseTime) * SlingReleaseSpeedScale;
    // The flag allows one throw per release. If the pouch is grabbed again before this moment,
    // SpringBack stops running and the next Release restarts the clock, so the fruit stays in. At
    // a speed scale of 2, a detach time of 0.1 is reached after 0.05 s.
    if (since > SlingReleaseDetachTime && fruitMustLeave) {
        fruitMustLeave = false;
        LaunchFruit();
    }
    twistAngle = releaseTwist * Clamp01(TwistReleaseCurve.Evaluate(since));
    const Vector3 rest = SlingHoldRestTransform->LocalPosition();
    // Unlike the twist, this curve is not clamped, so a value below 0 carries the pouch past its
    // rest.
    const Vector3 drawn = rest + SlingReleaseCurve.Evaluate(since) * (releasePosition - rest);
    // Turns the pouch about the shaft by as much as the twist has unwound, to keep the two in
    // line.
    SlingHold->GetTransform().SetLocalPosition(Turned(DeltaAngle(releaseTwist, twistAngle), Axis::Up, drawn));
}

void WaterPlant::Draw() {
    Transform& pouch = SlingHold->GetTransform();
    const Vector3 rest = SlingHoldRestTransform->LocalPosition();
    const Vector3 pulled = pouch.LocalPosition() - rest;
    const float distance = Length(pulled);
    // Limits what is drawn, not the pouch itself: pulled 0.7 m with a limit of 0.6, the band ends
    // at 0.6 while the pouch stays at 0.7.
    const Vector3 shown =
        distance > SlingMaximumDisplacement ? rest + pulled * (SlingMaximumDisplacement / distance) : rest + pulled;

    // In the hand, the twist follows the pull: towards +X it is 0 degrees, towards -Z it is 90.
    // Otherwise SpringBack has already set it.
    if (SlingHold->IsGrabbed())
        twistAngle = std::atan2(-pulled.z, pulled.x) * 57.29578f;
    // The level axis at right angles to the pull, about which the shaft bends.
    const Vector3 across = Turned(twistAngle, Axis::Up, Axis::Forward);
    // At a share of 0.3, a pouch seen 30 degrees from its rest bends the shaft by 9.
    bendAngle = SignedAngle(rest, shown, across) * ShaftBendAmount;
    const Vector3 tip = Turned(bendAngle, across, JointRestTransform->LocalPosition());
    SlingJointMarker->SetLocalPosition(tip);

    const Vector3 band = shown - tip;
    const float bandLength = Length(band);
    // A band of about 0.354 m gives (0.354 - 0.053) / 0.601, or roughly 0.5; one shorter than its
    // rest length gives a negative value.
    stretchFactor = (bandLength - RestLength) / StretchLength;
    // Avoids dividing by zero when the pouch sits exactly at the tip.
    const Vector3 along = bandLength > 0.0f ? band / bandLength : Axis::Down;
    const Quaternion facing = LookRotation(-along, Cross(across, along)) * Euler(0.0f, 90.0f, 90.0f);
    SlingRenderer->GetTransform().SetLocalPose(tip, facing);
    pouch.SetLocalRotation(facing);
    FruitPosition->SetLocalPosition(shown + facing * FruitPositionSlingOffset);

    pouchHistory.Add(pouch.Position());
    // Tests the real pull, not the limited one, which could never get here while
    // SlingMaximumDisplacement is the smaller of the two.
    if (distance >= SlingDetachDistance)
        SlingHold->DetachAllHands();
}

void WaterPlant::Update() {
    // The stretch is a fraction and the weight a percentage, so a stretch of 1 becomes 100.
    SlingRenderer->BlendShapeWeight = stretchFactor * 100.0f;
    ShaftRenderer->Properties().SetFloat(TwistDegrees, twistAngle);
    ShaftRenderer->Properties().SetFloat(BendDegrees, bendAngle);
}

}
