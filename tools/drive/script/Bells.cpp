/*
 * Rings a station's bell by moving the player and then one hand, finding the objects by paths
 * under Room/Beast built from the station's name.
 */
#include "script/Bells.h"

#include "script/Vocabulary.h"

namespace vessen::inline script {

Routine GoToBell(Player& player, std::string_view station) {
    const Ref<Transform> stand = Find(fmt::format("Room/Beast/{}", station))->GetTransform();
    const Vector3 bell = Find(fmt::format("Room/Beast/{}/Hook/Bell", station))->GetTransform().Position();
    co_await player.Teleport(Vector3(0.0f, 0.0f, 0.6f));
    co_await player.Teleport(stand->TransformPoint(Vector3(0.0f, 0.0f, 0.85f)));
    co_await player.Face(bell + Vector3(0.0f, -0.3f, 0.0f));
}

Routine StrikeBell(Hand& hand, std::string_view station) {
    const Ref<Transform> hinge = Find(fmt::format("Room/Beast/{}/Striker", station))->GetTransform();
    co_await hand.Grab(Find(fmt::format("Room/Beast/{}/Striker/Arm/Knob", station)), 0.35f);
    // The axis is the hinge's own left turned into world space, so the 75 degree swing follows
    // whichever way the station faces.
    co_await hand.Swing(hinge->Position(), hinge->TransformDirection(Vector3(-1.0f, 0.0f, 0.0f)), 75.0f, 0.25f);
    co_await hand.Release();
    co_await hand.Rest();
}

}
