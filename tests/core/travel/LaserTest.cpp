/*
 * Presses a canvas menu with the right hand's laser and checks which pointer actions the menu
 * receives, and in what order. PressWitness sits on the menu and records them, while each round
 * presses the trigger, may disturb the hand or the line of sight, releases, and undoes the
 * disturbance. The rounds share one menu and one list, so each must leave the rig as it found it.
 */
#include "TravelTest.h"
#include "engine/effects/LineRenderer.h"
#include "engine/ui/Pointer.h"

namespace vessen::inline tests {
namespace {

/// Handles, and notes, all that a press brings.
class PressWitness final : public Component, public IPointerHandler {
public:
    std::vector<PointerAction> Heard;

    bool OnPointer(PointerAction action, PointerEvent&) override {
        using enum PointerAction;
        const bool noted =
            action == Down || action == Up || action == Click || action == BeginDrag || action == EndDrag;
        if (noted)
            Heard.push_back(action);
        return noted;
    }
};

}

VESSEN_REGISTER(PressWitness);

namespace {

using LaserTest = TravelTest;

TEST_F(LaserTest, EveryPressEndsButOnlyAnUndisturbedOneClicks) {
    Begin(R"(
        {"template": "Assets/Kit/Ui/Menu", "position": [0.2, 1.3, 2], "components": {
            "PressWitness": {}, "KVRCanvasInput": {"GeometryBlocksLaser": true, "LayersThatBlockLaser": ["Default"]}},
         "overrides": {"Inlay": null}},
        {"name": "Wall", "active": false, "position": [0.2, 1.3, 1], "components": {"BoxCollider": {"Size": 0.2}}})");
    const std::pair<const char*, std::function<void(bool)>> disturbances[] = {
        {"none", {}},
        {"the hand is lost", [&](bool on) { Right().Tracked = !on; }},
        {"the controller goes", [&](bool on) { Right().Connected = !on; }},
        {"something comes between", [&](bool on) { Find("Wall")->SetActive(on); }},
        {"the hand points away", [&](bool on) { Right().Pose.Rotation = Euler(0, on ? 90 : 0, 0); }},
    };
    std::vector<PointerAction>& heard = Find<PressWitness>("Menu")->Heard;
    const Ref<LineRenderer> laser = Find<LineRenderer>("Menu/Cursor1");
    for (const auto& [what, disturb] : disturbances) {
        SCOPED_TRACE(what);
        heard.clear();
        Right().Trigger = 1.0f;
        Step(2);
        EXPECT_TRUE(laser->IsActiveAndEnabled());
        // The first round carries an empty std::function, which tests false and must not be
        // called.
        if (disturb)
            disturb(true);
        Step(2);
        EXPECT_EQ(laser->IsActiveAndEnabled(), !disturb);
        Right().Trigger = 0.0f;
        Step(2);

        using enum PointerAction;
        // A disturbed press still gets its EndDrag and Up; only Click is missing.
        EXPECT_EQ(heard, disturb ? std::vector({Down, BeginDrag, EndDrag, Up})
                                 : std::vector({Down, BeginDrag, EndDrag, Click, Up}));
        // Without this the next round would start with no laser to press with.
        if (disturb)
            disturb(false);
        Step(2);
    }
}

}
}
