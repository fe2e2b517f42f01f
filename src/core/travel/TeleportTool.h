#pragma once

#include "core/coroutines/CoroutineBehaviour.h"
#include "core/player/PlayerRig.h"
#include "core/travel/TeleportDestination.h"
#include "utilities/general/ModifierStack.h"
#include "utilities/general/ScriptParams.h"

namespace vessen::inline core {

class CloningTool;
class TeleportDebugVisuals;
class VRTeleporter;

/// On the player's rig: a stick pushed forward shows that hand's arc and, let go, moves the player to its end; a stick
/// flicked sideways turns the player.
class TeleportTool final : public CoroutineBehaviour {
public:
    struct Params : ScriptParams<Params> {
        float FlickTurnAngle = 45.0f;  ///< degrees
        /// A stick that has gone sideways beyond the first turns the player when it is back within the second.
        float FlickTurnRegisterThreshold = 0.8f, FlickTurnExecuteThreshold = 0.1f;
        float MinWaitAfterActivation = 0.1f;  ///< s: an arc shown no longer than this leads nowhere

        static void Describe(TypeInfo<Params>& type);
    };

    /// How far forward a stick shows the arc, and how far back it lets go of it.
    float ShowTeleportControlThreshold = 0.75f, ExecuteTeleportControlThreshold = 0.4f;
    bool EnableDebugVisuals = false;
    Ref<TeleportDebugVisuals> DebugVisualsPrefab;
    float TeleportDurationSeconds = 0.07f;  ///< to black and back
    /// Cancels arcs. Flicks still turn the player.
    bool DisableTeleport = false;
    /// After every move. Others emit it without a destination when they have changed the view as a teleport would.
    Signal<std::optional<TeleportDestination>> TeleportExecuted;
    Signal<> TeleportAttemptedDuringCloning;

    TeleportTool() : CoroutineBehaviour(Settings::NoSaving) {}
    static void Describe(TypeInfo<TeleportTool>& type);
    /// Empty when there is none.
    static Ref<TeleportTool> Instance();
    /// For as long as the owner lives, arcs are cancelled while the condition holds: how the changing rooms forbid
    /// them.
    static void BlockWhile(Ref<Object> owner, std::function<bool()> condition);

    /// Puts the head over the destination, and brings along what the hands hold.
    void TeleportImmediately(const TeleportDestination& destination);

private:
    /// A cancelled control shows no arc until its stick has come back.
    enum class ControlState { Off, Show, Cancel };
    enum class FlickTurnDirection { None, Left, Right };

    struct Control {
        PlayerHand::Hand Hand;
        Ref<VRTeleporter> Teleporter;
        ControlState State = ControlState::Off;
        float TimeInitiated = 0.0f;
        FlickTurnDirection Flick = FlickTurnDirection::None;
    };

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    std::optional<Vector2> StickOf(const Control& control) const;
    void HandleThumbstickInput(Control& control, Control& oppositeControl);
    void HandleFlickTurn(Control& control);
    void ShowTeleporter(Control& control);
    /// True when it showed an arc.
    bool CancelTeleporter(Control& control);
    void ReleaseTeleporter(const Control& control);

    Routine TeleportCoroutine(TeleportDestination destination);
    void MoveRig(const TeleportDestination& destination);
    void ShowDebugVisuals(const Vector3& target);

    Ref<PlayerRig> rig;
    Ref<CloningTool> cloningTool;
    Control leftControl{PlayerHand::Hand::Left}, rightControl{PlayerHand::Hand::Right};
    Ref<TeleportDebugVisuals> debugVisuals;
    /// Of the teleports under way.
    std::vector<ModifierLayer<float>> fades;
};

}
