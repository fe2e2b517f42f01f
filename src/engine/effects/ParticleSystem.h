#pragma once

#include "engine/math/Random.h"
#include "engine/render/ProceduralRenderer.h"

namespace vessen::inline engine {

/// Sparks, motes, smoke and spray: small pictures that face the viewer. They are for looks alone and move with the
/// frames. One without particles draws nothing.
class ParticleSystem final : public ProceduralRenderer {
public:
    struct Particle {
        Vector3 Position, Velocity;
        float Age = 0.0f, Lifetime = 0.0f;  ///< seconds
        float Size = 0.0f;                  ///< metres
        float Turn = 0.0f, Spin = 0.0f;     ///< radians, and radians a second
    };

    /// Whenever it is enabled. Disabling it clears it.
    bool PlayOnAwake = true;
    /// Particles sent out when it starts, and then a second.
    int Burst = 0;
    float Rate = 0.0f;
    /// Seconds for which it goes on at its rate; until it is stopped when not given.
    std::optional<float> Duration;
    int MaxParticles = 200;
    /// Destroys its object when it has played and the last particle is gone.
    bool DestroyWhenDone = false;
    /// Otherwise its particles move with its object.
    bool InWorldSpace = true;

    /// Particles begin inside the ellipsoid of these radii, in local units.
    Vector3 Radius;
    /// They leave in this local direction, or up to Spread degrees from it.
    Vector3 Direction = Axis::Up;
    float Spread = 180.0f;
    /// Each particle draws these between a least and a most.
    Vector2 Lifetime{1.0f};  ///< seconds
    Vector2 Speed{0.2f};     ///< m/s
    Vector2 Size{0.03f};     ///< metres
    Vector2 Spin;            ///< degrees a second
    Vector3 Acceleration;    ///< m/s²
    float Drag = 0.0f;       ///< 1/s
    /// Over a life from 0 to 1: a factor on the size, and colours at even distances.
    Curve SizeOverLife = Curve::Linear({{0.0f, 1.0f}});
    std::vector<Color> Colors{Color::White, Color::White.WithAlpha(0.0f)};

    static void Describe(TypeInfo<ParticleSystem>& type);

    /// Does nothing while it is playing.
    void Play();
    /// The particles that are out live on.
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    void Emit(int count);
    /// Moves every particle.
    void Shift(const Vector3& offset);
    std::span<const Particle> Particles() const { return particles; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void BuildMesh(MeshData& mesh) override;
    bool IsInWorldSpace() const override { return true; }
    bool FacesViewer() const override { return !particles.empty(); }
    Ref<Material> DefaultMaterial() const override;

    void Move(float seconds);
    void EmitAtRate(float seconds);
    Particle NewParticle();
    Color ColorAt(float life) const;

    std::vector<Particle> particles;
    std::optional<Random> random;
    float playedFor = 0.0f;  ///< seconds
    float owed = 0.0f;       ///< the share of a particle that is due
    bool playing = false, hasPlayed = false;
};

}
