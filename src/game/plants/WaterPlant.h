#pragma once

#include "engine/render/MeshRenderer.h"
#include "game/plants/GrowthPlant.h"
#include "utilities/general/Window.h"

namespace vessen::inline game {

/// A slingshot whose fruit grows in its pouch. Pulled back and let go, the pouch springs home along its curves and
/// throws the fruit at a set moment, all in fixed steps, so that a clone's shot flies alike every loop. The pouch,
/// its rest, the shaft's tip and the fruit's place share one parent, whose origin is the foot of the shaft.
class WaterPlant final : public GrowthPlant {
public:
    float FruitScale = 1.0f;
    /// m, in the pouch's axes: where the fruit sits in it.
    Vector3 FruitPositionSlingOffset;

    Ref<KVRInteractableItem> SlingHold;
    Ref<Transform> SlingHoldRestTransform, JointRestTransform, SlingJointMarker;
    /// Its blend shape stretches the band by StretchLength.
    Ref<MeshRenderer> SlingRenderer;
    /// Bends by "_BendDegrees" about the level axis "_TwistDegrees" from +Z.
    Ref<Renderer> ShaftRenderer;
    /// The share of the pouch's angle, seen from the foot, that the shaft's tip follows.
    float ShaftBendAmount = 0.3f;
    /// Of the release curves' time: when the fruit leaves.
    float SlingReleaseDetachTime = 0.1f;
    float SlingMaximumDisplacement = 0.6f;  ///< m: the band is drawn no further
    float SlingDetachDistance = 0.75f;      ///< m: a hand that pulls further loses its grip
    /// Release-curve time per second.
    float SlingReleaseSpeedScale = 1.0f;
    /// Of the pouch's way from where it was let go (1) to its rest (0).
    Curve SlingReleaseCurve;
    /// Of its twist, from where it was let go (1) to none (0).
    Curve TwistReleaseCurve;

    /// m: the band's length in its mesh, and what its blend shape adds.
    static constexpr float RestLength = 0.05317f, StretchLength = 0.60122997f;

    WaterPlant() { TimeToGrowMeasures = 1.2f; }
    static void Describe(TypeInfo<WaterPlant>& type);

    void OnPlant() override;
    void SpawnFruit();
    /// An unripe fruit is lost. Either way a new one starts growing.
    void DetachFruit();
    /// Throws it at three quarters of the pouch's mean speed over its last three steps.
    void LaunchFruit();

    int GrowthFrames() const { return growthFrames; }
    float TwistAngle() const { return twistAngle; }  ///< degrees
    float BendAngle() const { return bendAngle; }    ///< degrees
    /// 0 at the band's rest length, 1 with the whole blend shape.
    float StretchFactor() const { return stretchFactor; }

private:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void Grow();
    void Release();
    void SpringBack();
    void Draw();

    int growthFrames = 0;
    Window<Vector3> pouchHistory{4};
    ScopedSubscription onBeginBond;

    Vector3 releasePosition;
    float releaseTwist = 0.0f;
    double releaseTime = 0.0;
    bool fruitMustLeave = false;

    float twistAngle = 0.0f, bendAngle = 0.0f, stretchFactor = 0.0f;
};

}
