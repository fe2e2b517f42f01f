/*
 * Decides which pairs of shapes may meet, keeps their contact manifolds and turns changes of touch
 * into events. FitToPaths widens the boxes in the broad phase to cover the coming motion,
 * UpdateContacts fills or drops the manifold of a pair, and UpdateTouches compares the present
 * touch with the one last told. TouchBetween is the common rule for who meets whom. ClearShare is
 * a later check that shortens the move of a fast body whose velocity has changed.
 */
#include "engine/physics/simulation/Space.h"

#include "engine/physics/Joint.h"
#include "engine/physics/simulation/Distance.h"

namespace vessen::inline engine::simulation {
namespace {

using Touch = Pair::Touch;

/// m: solids this near have met. Having met, they part only beyond ContactMargin, so that resting raises no events.
constexpr float TouchWidth = 0.001f;

bool Detects(const Body& body) {
    return !body.Owner || body.Owner->DetectCollisions();
}

// Owner may be null, as Detects allows for, so IsFree has to be tested before it is used.
bool LooksAhead(const Body& body) {
    return body.IsFree && body.Owner->CollisionDetection() == CollisionDetectionMode::Continuous;
}

// Uses the velocity at the shape's centre, so a shape set off from the middle of a spinning body
// gets its own path.
Vector3 Path(const Shape& shape, float seconds) {
    return shape.Carrier->VelocityAt(shape.InWorld.Position) * seconds;
}

/// How far turning about its own centre may move its surface.
float Swing(const Shape& shape, float seconds) {
    if (shape.InWorld.Type == Solid::Kind::Sphere)
        return 0.0f;
    // The angle is capped at one radian. A spin of 5 over 0.02 s is 0.1 radian, which moves a
    // corner 2 m from the centre by up to 0.2 m.
    return std::min(Length(shape.Carrier->Spin) * seconds, 1.0f) * Length(shape.InWorld.HalfSize);
}

PhysicsSurface SurfaceOf(const Shape& shape) {
    const PhysicsMaterial* material = shape.Owner->Material().Get();
    return material ? PhysicsSurface(*material) : PhysicsSurface();
}

}

// The Jointed flags spare most pairs the search through the joints. A joint with EnableCollision
// does not tie its bodies.
bool Space::AreTied(const Body& a, const Body& b) const {
    const auto ties = [&](const Link& link) {
        return ((link.First == &a && link.Second == &b) || (link.First == &b && link.Second == &a)) &&
               !link.Tie->EnableCollision();
    };
    return a.Jointed && b.Jointed && std::ranges::any_of(std::span(links).first(jointLinks), ties);
}

Touch Space::TouchBetween(const Shape& first, const Shape& second) const {
    const Body &a = *first.Carrier, &b = *second.Carrier;
    // Looking at one side of the layer table is enough because SetLayersMeet changes both.
    if (!laws.Meets[first.Layer].Contains(second.Layer) || !Detects(a) || !Detects(b) ||
        std::ranges::find(first.Ignored, Ref(second.Owner)) != first.Ignored.end())
        return Touch::None;
    if (first.IsTrigger || second.IsTrigger)
        return Touch::Trigger;
    return (a.IsFree || b.IsFree) && !AreTied(a, b) ? Touch::Solid : Touch::None;
}

// Triggers are left out, since they get no contacts and need no room for a path.
void Space::FitToPaths(float seconds) {
    const auto fit = [&](const Body& body) {
        for (Shape* shape : body.Shapes)
            if (!shape->IsTrigger)
                broadPhase.Fit(*shape, Grown(Swept(shape->InWorld.Box(), Path(*shape, seconds)),
                                             ContactMargin + Swing(*shape, seconds)));
    };
    for (const Body* body : bodies)
        if (body->IsAwake())
            fit(*body);
    for (const Body* body : travelling)
        fit(*body);
}

void Space::UpdateContacts(Pair& pair, float seconds) {
    const Shape &first = *pair.First, &second = *pair.Second;
    if (first.IsTrigger || second.IsTrigger || TouchBetween(first, second) != Touch::Solid)
        return DropContacts(pair);
    const bool ahead = LooksAhead(*first.Carrier) || LooksAhead(*second.Carrier);
    // Without a continuous body the span is zero, so path and swing vanish and contacts are sought
    // only where the shapes are now. Otherwise the path is relative: 3 m/s against a still shape
    // over 0.02 s is 0.06 m.
    const float span = ahead ? seconds : 0.0f;
    const std::span<const Contact> found =
        finder.Find(first.InWorld, second.InWorld, Path(first, span) - Path(second, span),
                    Swing(first, span) + Swing(second, span));
    if (found.empty())
        return DropContacts(pair);

    if (pair.ManifoldIndex == Pair::NoManifold) {
        // A pair holds an index, and dropped slots are used again before the list grows.
        if (spareManifolds.empty()) {
            spareManifolds.push_back(static_cast<int>(manifolds.size()));
            manifolds.emplace_back();
        }
        pair.ManifoldIndex = spareManifolds.back();
        spareManifolds.pop_back();
    }
    Manifold& manifold = manifolds[pair.ManifoldIndex];
    const bool firstIsSmaller = Largest(first.InWorld.OuterHalfSize()) <= Largest(second.InWorld.OuterHalfSize());
    manifold.Replace(found, (firstIsSmaller ? first : second).InWorld.Position);
    manifold.Surface = SurfaceOf(first).CombinedWith(SurfaceOf(second));
    const Contact& deepest = manifold.Points.front();
    // The closing velocity is recorded here, from the velocities the bodies have when the contacts
    // are found.
    manifold.Approach = first.Carrier->VelocityAt(deepest.OnFirst) - second.Carrier->VelocityAt(deepest.OnSecond);
}

void Space::DropContacts(Pair& pair) {
    if (pair.ManifoldIndex == Pair::NoManifold)
        return;
    manifolds[pair.ManifoldIndex] = {};
    // The exchange clears the pair's index as it hands the slot back, so a second drop does
    // nothing and no slot is listed twice.
    spareManifolds.push_back(std::exchange(pair.ManifoldIndex, Pair::NoManifold));
    // A sleeper may have been resting on what has just gone.
    for (Body* body : {pair.First->Carrier, pair.Second->Carrier})
        if (body->Asleep)
            body->Wake();
}

Touch Space::FindTouch(const Pair& pair) {
    if (pair.ManifoldIndex != Pair::NoManifold) {
        // Two widths keep a touch from flickering. Without an impulse, a gap of 0.002 does not
        // start a touch, but a touch already told lasts until the gap reaches ContactMargin.
        const float width = pair.Told == Touch::Solid ? ContactMargin : TouchWidth;
        const auto touches = [&](const Contact& contact) { return contact.Impulse > 0.0f || contact.Width < width; };
        return std::ranges::any_of(manifolds[pair.ManifoldIndex].Contacts(), touches) ? Touch::Solid : Touch::None;
    }
    const Solid *first = &pair.First->InWorld, *second = &pair.Second->InWorld;
    if (!(pair.First->IsTrigger || pair.Second->IsTrigger) || !first->Box().Intersects(second->Box()) ||
        TouchBetween(*pair.First, *pair.Second) != Touch::Trigger)
        return Touch::None;
    // Puts a concave solid second when the other one is not concave.
    if (first->Type == Solid::Kind::Concave)
        std::swap(first, second);
    return OverlapPieces(*first, *second, pieces) ? Touch::Trigger : Touch::None;
}

void Space::UpdateTouches() {
    std::erase_if(broadPhase.Pairs, [&](Pair& pair) {
        const bool stirred = pair.IsStirred();
        // A pair that nothing stirred keeps its last answer and still reports Stay.
        const Touch before = pair.Told, now = stirred ? FindTouch(pair) : before;
        pair.Told = now;
        // Exit goes out before Enter, so a pair that turns from solid to trigger reports both, in
        // that order. It carries no manifold, as that may already be dropped.
        if (before != Touch::None && now != before)
            events.Add(pair, before, Events::Moment::Exit, nullptr);
        if (now != Touch::None)
            events.Add(pair, now, now == before ? Events::Moment::Stay : Events::Moment::Enter,
                       now == Touch::Solid ? &manifolds[pair.ManifoldIndex] : nullptr);

        // With some slack, so that rounding cannot drop a pair that the trees still see.
        if (!stirred || now != Touch::None || pair.ManifoldIndex != Pair::NoManifold ||
            Grown(pair.First->Roomy, TouchWidth).Intersects(pair.Second->Roomy))
            return false;
        // The counts on both shapes must fall with each pair that is erased.
        --pair.First->PairCount;
        --pair.Second->PairCount;
        return true;
    });
}

float Space::ClearShare(const Body& body, const Vector3& foreseenVelocity, float seconds) {
    // Contacts were found for the path that was foreseen. A body that was struck since may be on quite another.
    const float surprise = Distance(body.Velocity, foreseenVelocity) * seconds;
    const float length = Length(body.Velocity) * seconds;
    // This also returns for a body that stands still, before its zero length is normalised or
    // divided by.
    if (std::min(surprise, length) < ContactMargin || !LooksAhead(body))
        return 1.0f;
    const Vector3 direction = Normalized(body.Velocity);
    float clear = length;
    for (const Shape* shape : body.Shapes) {
        // A smaller sphere stands in for the shape, so that grazing a surface does not stop it. A
        // smallest half size of 0.4 gives a radius of 0.3, and moves under 0.15 are not checked.
        const Solid heart = Solid::Sphere(shape->InWorld.Position, Smallest(shape->InWorld.OuterHalfSize()) * 0.75f);
        if (shape->IsTrigger || std::min(surprise, length) < heart.Radius * 0.5f)
            continue;
        broadPhase.Query(heart.Box(), direction, clear, near);
        for (const Shape* other : near)
            if (!other->Carrier->IsFree && !other->Carrier->Target && TouchBetween(*shape, *other) == Touch::Solid)
                if (const auto impact = CastPieces(heart, direction, clear, other->InWorld, pieces))
                    clear = impact->Distance > 0.0f ? impact->Distance : clear;
    }
    return clear / length;
}

}
