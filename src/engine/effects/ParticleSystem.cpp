/*
 * Simulates particles on the processor and draws each as a quad turned to the viewer. LateUpdate
 * first moves those that are out and then, while playing, turns elapsed time into a debt of
 * particles that Emit pays with NewParticle. Each change marks the mesh dirty, and BuildMesh makes
 * the quads from the current state. Stop ends the emission alone, whereas disabling also clears
 * the particles.
 */
#include "engine/effects/ParticleSystem.h"

#include "engine/assets/Assets.h"
#include "engine/effects/EffectMesh.h"
#include "engine/system/Service.h"
#include "engine/system/Time.h"

namespace vessen::inline engine {

VESSEN_REGISTER(ParticleSystem);

namespace {

/// Gives each system a seed of its own, so that copies do not move alike.
struct ParticleSeeds {
    uint32_t Next = 0;
};

}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& type) {
    type.Extends<Renderer>()
        .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
        .Field("Burst", &ParticleSystem::Burst)
        .Field("Rate", &ParticleSystem::Rate)
        .Field("Duration", &ParticleSystem::Duration)
        .Field("MaxParticles", &ParticleSystem::MaxParticles)
        .Field("DestroyWhenDone", &ParticleSystem::DestroyWhenDone)
        .Field("InWorldSpace", &ParticleSystem::InWorldSpace)
        .Field("Radius", &ParticleSystem::Radius)
        .Field("Direction", &ParticleSystem::Direction)
        .Field("Spread", &ParticleSystem::Spread)
        .Field("Lifetime", &ParticleSystem::Lifetime)
        .Field("Speed", &ParticleSystem::Speed)
        .Field("Size", &ParticleSystem::Size)
        .Field("Spin", &ParticleSystem::Spin)
        .Field("Acceleration", &ParticleSystem::Acceleration)
        .Field("Drag", &ParticleSystem::Drag)
        .Field("SizeOverLife", &ParticleSystem::SizeOverLife)
        .Field("Colors", &ParticleSystem::Colors)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play() {
    if (playing)
        return;
    playing = hasPlayed = true;
    // A new start clears the clock, which lets EmitAtRate send the burst again.
    playedFor = owed = 0.0f;
}

void ParticleSystem::Emit(int count) {
    for (; count > 0 && std::ssize(particles) < MaxParticles; --count)
        particles.push_back(NewParticle());
    MarkDirty();
}

void ParticleSystem::Shift(const Vector3& offset) {
    for (Particle& particle : particles)
        particle.Position += offset;
    MarkDirty();
}

void ParticleSystem::OnEnable() {
    ProceduralRenderer::OnEnable();
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    ProceduralRenderer::OnDisable();
    // Forgetting that it has played keeps DestroyWhenDone from destroying the object when it is
    // enabled again without playing.
    playing = hasPlayed = false;
    particles.clear();
    MarkDirty();
}

void ParticleSystem::LateUpdate() {
    // Moving comes before emitting, so that a new particle is first drawn at age 0 where it was
    // born.
    if (!particles.empty())
        Move(Time::DeltaTime());
    if (playing)
        EmitAtRate(Time::DeltaTime());
    else if (DestroyWhenDone && hasPlayed && particles.empty())
        Destroy(GetGameObject());
}

void ParticleSystem::Move(float seconds) {
    // Exponential decay gives the same loss however the time is cut into frames: with a Drag of 1,
    // about 37% of the speed is left after a second.
    const float kept = std::exp(-Drag * seconds);
    for (Particle& particle : particles) {
        particle.Age += seconds;
        particle.Velocity = (particle.Velocity + Acceleration * seconds) * kept;
        particle.Position += particle.Velocity * seconds;
        particle.Turn += particle.Spin * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });
    MarkDirty();
}

/// The burst waits until here, so that it leaves from wherever the object was put after it was started.
void ParticleSystem::EmitAtRate(float seconds) {
    // A step of no length leaves playedFor at 0, so without the second test the burst would be
    // added again on each such frame.
    if (playedFor == 0.0f && seconds > 0.0f)
        owed += static_cast<float>(Burst);
    // Without a Duration, a burst with no rate is over after its first step, and anything else
    // goes on until it is stopped.
    const float duration = Duration.value_or(Rate > 0.0f || Burst == 0 ? Infinity : 0.0f);
    // Only the part of the step within the duration counts: with 0.9 of 1 second played, a step of
    // 0.25 pays for 0.1.
    owed += Rate * Clamp(duration - playedFor, 0.0f, seconds);
    if (const int due = FloorToInt(owed); due > 0) {
        // The fraction stays owed: 30 a second at 60 frames a second adds 0.5 a frame, which makes
        // one particle every other frame. Whole ones that MaxParticles turns away are not made up
        // for later.
        owed -= static_cast<float>(due);
        Emit(due);
    }
    playedFor += seconds;
    playing = playedFor <= duration;
}

ParticleSystem::Particle ParticleSystem::NewParticle() {
    if (!random)
        random.emplace(Service<ParticleSeeds>().Next++);
    const auto draw = [this](const Vector2& range) { return random->Range(range.x, range.y); };
    // The cosine is drawn rather than the angle, which spreads headings evenly over the cap
    // instead of crowding them at its middle. A Spread of 180 draws from -1 to 1, the full sphere,
    // and 0 always gives a tilt of 0.
    const float tilt = std::acos(draw({std::cos(Spread * DegToRad), 1.0f})) * RadToDeg;
    const Vector3 axis = Normalized(Direction);
    // The axis is first tilted to one side, and then turned about its old direction by a random
    // angle.
    const Vector3 heading = AngleAxis(draw({0.0f, 360.0f}), axis) * (AngleAxis(tilt, Perpendicular(axis)) * axis);

    // The values follow the order of the members of Particle. Braces evaluate them from left to
    // right, so the draws keep a fixed order too.
    Particle particle{random->InsideUnitSphere() * Radius,
                      heading * draw(Speed),
                      0.0f,
                      draw(Lifetime),
                      draw(Size),
                      draw({0.0f, 2.0f * Pi}),
                      draw(Spin) * DegToRad};
    if (InWorldSpace) {
        // Converted once at birth, so that the object can move on without taking the particle
        // along. Local ones are converted in BuildMesh.
        particle.Position = GetTransform().TransformPoint(particle.Position);
        particle.Velocity = GetTransform().TransformDirection(particle.Velocity);
    }
    return particle;
}

Color ParticleSystem::ColorAt(float life) const {
    if (Colors.empty())
        return Color::White;
    // With three colours, a life of 0.75 gives place 1.5, half way from the second to the third.
    // At 1 the next index would pass the end, so it is held at the last.
    const float place = Clamp01(life) * static_cast<float>(Colors.size() - 1);
    const auto before = static_cast<size_t>(place);
    return Lerp(Colors[before], Colors[std::min(before + 1, Colors.size() - 1)], place - static_cast<float>(before));
}

void ParticleSystem::BuildMesh(MeshData& mesh) {
    for (const Particle& particle : particles) {
        const float life = InverseLerp(0.0f, particle.Lifetime, particle.Age);
        const Vector3 center = InWorldSpace ? particle.Position : GetTransform().TransformPoint(particle.Position);
        const Quaternion facing = LookRotation(center - Viewer()) * AngleAxis(particle.Turn * RadToDeg, Axis::Forward);
        // Halved because AddQuad reaches this far both ways: a size of 0.03 reaches 0.015 from the
        // centre.
        const float reach = particle.Size * SizeOverLife.Evaluate(life) / 2;
        AddQuad(mesh, center, facing * Axis::Right * reach, facing * Axis::Up * reach, ColorAt(life));
    }
}

Ref<Material> ParticleSystem::DefaultMaterial() const {
    return Assets::Load<Material>("Assets/Effects/Materials/Puff");
}

}
