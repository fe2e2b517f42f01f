#pragma once

#include "script/Player.h"

namespace vessen::inline game {
class TutorialPuzzle1;
class TutorialPuzzle2;
}
namespace vessen::inline kappel {
class KVRLever;
}

namespace vessen::inline script {

/// Where the nursery's puzzles are worked from: on the way in, on the clock's rug, and either side of its gate.
inline constexpr Vector3 Walkway{0.0f, 0.0f, 6.6f}, OnTheWay{3.0f, 0.0f, 4.6f}, OnTheRug{4.3f, 0.0f, 5.3f};
inline constexpr Vector3 BeforeTheGate{5.05f, 0.0f, 5.9f}, BehindTheGate{5.05f, 0.0f, 6.95f};

Ref<TutorialPuzzle1> Pedestal();
Ref<TutorialPuzzle2> FloodGates();
Ref<KVRLever> GateLever(int number);
/// Where to stand to work a flood gate: on its inner side, nearer the well.
Vector3 BeforeGate(int number);

/// The way that a lever's knob goes as it is pulled all the way, from where it is.
struct LeverArc {
    Vector3 Pivot, Axis, Knob;
    float Degrees = 0.0f;

    static LeverArc Of(const KVRLever& lever);
    Vector3 At(float t) const { return Pivot + AngleAxis(Degrees * SmoothStep(t), Axis) * (Knob - Pivot); }
};

/// From anywhere in the hub, with the nursery's puzzles waiting: the pedestal's mirrored clone opens the gate, the
/// gloves are taken, and two clones and the player hold the three flood gates until the water has run through.
Routine SolveTheNursery(Player& player);

}
