#pragma once

#include "core/audio/FmodEventEmitter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/plants/PlanterSpot.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "utilities/scene/TransformStruct.h"

namespace vessen::inline game {

/// A springy pad that glows and chimes, louder for a harder landing, when a resource lands on its top, and that snaps
/// back to its place when let go after a pull. It answers to one landing in each glow.
class LilypadPlant final : public Component, public IGrowable {
public:
    Signal<Ref<Rigidbody>> OnHit;
    /// m/s: the landings' speeds, and the volumes that they map to.
    float VelocityMin = 0.5f, VelocityMax = 4.0f;
    float VolumeMultiplierMin = 0.3f, VolumeMultiplierMax = 1.0f;
    float GlowLengthTime = 5.0f;  ///< s
    Color GlowColor = Color::White;
    /// May be none: the pad still glows.
    Ref<FmodEventEmitter> FmodEvent;
    Ref<engine::Collider> TopCollider;
    /// The pad's body, which moves with the hand.
    Ref<Rigidbody> TopRigidbody;
    std::vector<Ref<Renderer>> GlowRenderers;
    Ref<KVRInteractableItem> PadInteractable;
    float MaxPullDistance = 1.75f;  ///< m

    static constexpr float SpawnIgnoreLength = 0.1f;  ///< s

    static void Describe(TypeInfo<LilypadPlant>& type);

    void OnPlant() override {}
    void Hit(Ref<Rigidbody> body, const Vector3& velocity);
    bool IsGlowing() const;
    void ApplyEmissionColor(const Color& color);

private:
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void SnapBack();
    double SinceHit() const;

    double lastHit = 0.0;
    Color defaultEmission = Color::Black;
    TransformStruct rest;
};

}
