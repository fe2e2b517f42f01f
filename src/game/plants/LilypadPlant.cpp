/*
 * Makes a pad glow and sound when a body with a Resource lands on its top, and returns it to its
 * place after a pull. OnCollisionEnter filters the contacts and passes them to Hit, which notes
 * the time in lastHit; whether the pad glows is worked out from that time alone. FixedUpdate ends
 * the glow and limits the pull, and SnapBack restores the pose that Awake stored.
 */
#include "game/plants/LilypadPlant.h"

#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/system/Time.h"
#include "game/economy/Resource.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline game {

namespace {

constexpr PropertyId Emission = "_Emission";

}

VESSEN_REGISTER(LilypadPlant);

void LilypadPlant::Describe(TypeInfo<LilypadPlant>& type) {
    type.Field("VelocityMin", &LilypadPlant::VelocityMin)
        .Field("VelocityMax", &LilypadPlant::VelocityMax)
        .Field("VolumeMultiplierMin", &LilypadPlant::VolumeMultiplierMin)
        .Field("VolumeMultiplierMax", &LilypadPlant::VolumeMultiplierMax)
        .Field("GlowLengthTime", &LilypadPlant::GlowLengthTime)
        .Field("GlowColor", &LilypadPlant::GlowColor)
        .Field("FmodEvent", &LilypadPlant::FmodEvent)
        .Field("TopCollider", &LilypadPlant::TopCollider)
        .Field("TopRigidbody", &LilypadPlant::TopRigidbody)
        .Field("GlowRenderers", &LilypadPlant::GlowRenderers)
        .Field("PadInteractable", &LilypadPlant::PadInteractable)
        .Field("MaxPullDistance", &LilypadPlant::MaxPullDistance)
        .ExecuteAfter<KVRHand>();
}

void LilypadPlant::Awake() {
    if (!GlowRenderers.empty())
        if (const Ref<Material> material = GlowRenderers.front()->SharedMaterial())
            defaultEmission = material->Properties.GetColor(Emission, Color::Black);
    // Dated back by one whole glow, so that the pad does not start out glowing.
    lastHit = Time::Now() - GlowLengthTime;
    // Kept relative to the parent, so the plant itself may be moved without upsetting it.
    rest = TransformHelpers::ToLocalStruct(TopRigidbody->GetTransform());
    PadInteractable->OnEndInteraction.Subscribe(this, [this] { SnapBack(); });
}

double LilypadPlant::SinceHit() const {
    return Time::Now() - lastHit;
}

bool LilypadPlant::IsGlowing() const {
    return SinceHit() < GlowLengthTime;
}

void LilypadPlant::OnCollisionEnter(const Collision& collision) {
    if (collision.ContactCount == 0 || collision.ThisCollider != TopCollider || !collision.OtherBody)
        return;
    if (collision.OtherCollider->GetGameObject().GetComponentInChildren<Resource>() ||
        collision.OtherBody->GetComponentInChildren<Resource>())
        Hit(collision.OtherBody, collision.OtherBody->Velocity());
}

void LilypadPlant::Hit(Ref<Rigidbody> body, const Vector3& velocity) {
    // With a glow of 5 s the glow itself blocks a second hit; the fixed 0.1 s matters when the
    // glow is set shorter than that.
    if (!body || !body->GetComponentInChildren<Resource>() || IsGlowing() || SinceHit() <= SpawnIgnoreLength)
        return;
    lastHit = Time::Now();
    if (FmodEvent) {
        // At the default ranges 2.25 m/s, halfway from 0.5 to 4, gives a volume of 0.65.
        FmodEvent->Volume = NumUtils::MapBetweenRanges(Length(velocity), VelocityMin, VelocityMax, VolumeMultiplierMin,
                                                       VolumeMultiplierMax, true);
        FmodEvent->Play();
    }
    OnHit.Emit(body);
    ApplyEmissionColor(GlowColor);
}

void LilypadPlant::ApplyEmissionColor(const Color& color) {
    for (const Ref<Renderer>& renderer : GlowRenderers)
        renderer->Properties().SetColor(Emission, color);
}

void LilypadPlant::FixedUpdate() {
    // No timer ends the glow: the first step after it puts the old colour back, and later ones
    // repeat that.
    if (!IsGlowing())
        ApplyEmissionColor(defaultEmission);
    if (Distance(TopRigidbody->GetTransform().LocalPosition(), rest.Position) > MaxPullDistance)
        PadInteractable->DetachAllHands();
}

void LilypadPlant::SnapBack() {
    // One hand may let go while another still holds the pad, which then stays where it is.
    if (PadInteractable->IsGrabbed())
        return;
    TopRigidbody->GetTransform().SetLocalPose(rest.Position, rest.Rotation);
}

}
