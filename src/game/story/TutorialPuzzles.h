#pragma once

#include "core/serialization/SavableBehaviour.h"
#include "engine/audio/EventInstance.h"
#include "engine/math/Curve.h"
#include "game/story/Flow.h"
#include "utilities/scene/TransformStruct.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline engine {
class Animator;
class Collider;
class ParticleSystem;
class Renderer;
}

namespace vessen::inline core {
class Assistant;
class CloningTool;
class FmodEventEmitter;
class HelpBubble;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
class KVRLever;
}

namespace vessen::inline game {

class ClockArm;
class FixedUpdatePlayableDirector;
class TutorialPuzzle1_DoorLever;
class TutorialPuzzle2_FloodGate;

/// The nursery's clock pedestal. It turns every eight measures; a player who stands in its area at the turn is
/// recorded, and the clone replays the recording mirrored behind the wall. A chime warns 1.5 s before.
class TutorialPuzzle1 final : public SavableBehaviour {
public:
    Ref<Collider> RecordingAreaStart, RecordingAreaStop;
    /// Only its world z counts.
    Ref<Transform> Loc_Wall;
    /// Where the chime sounds.
    Ref<Transform> Loc_CloningGloves;
    std::vector<Ref<ParticleSystem>> CloningStartGloveEffect;
    /// Their "_Distance" shows the pedestal's glow.
    Ref<Renderer> PedestalWires;
    /// Off for good once the door lever has opened the gate.
    bool ClockCloningActive = true;
    /// Degrees.
    SpringFloat ClockHandRotation;

    static void Describe(TypeInfo<TutorialPuzzle1>& type);

    bool PlayerInRecordingArea() const { return playerInRecordingArea; }
    /// Fixed frames.
    int RecordingPeriod() const { return recordingPeriod; }
    /// The frame within the period at which the chime sounds: 1.5 s before the turn.
    int ChimeFrame() const;
    float PedestalGlow() const { return pedestalGlow.CurrentValue; }
    bool ChimeStarted() const { return chimeStarted; }

    void Restore(SaveState& state) override;

private:
    void FixedUpdate() override;
    void OnDestroy() override;
    void Chime();
    void Turn();
    void KeepNewestClone() const;
    void TurnHands();

    bool playerInRecordingArea = false;
    Ref<CloningTool> cloningTool;
    Ref<TutorialPuzzle1_DoorLever> doorLever;
    int recordingPeriodMeasures = 8;
    int recordingPeriod = 0;
    EventInstance chimeSound;
    bool chimeStarted = false;
    std::vector<Ref<ClockArm>> handTransforms;
    SpringFloat pedestalGlow{10.0f, 1.0f};
    ScopedSubscription recordingEnded;
};

/// Behind the nursery's wall: pulled, it lowers the gate to the gloves, once and for good.
class TutorialPuzzle1_DoorLever final : public SavableBehaviour {
public:
    Signal<> OnSolve;
    Ref<KVRLever> Lever;
    Ref<Animator> Door;
    Ref<Renderer> Pipe;
    Ref<GameObject> TeleportObstacle;

    static void Describe(TypeInfo<TutorialPuzzle1_DoorLever>& type);

    bool IsOpened() const { return opened; }

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Open();
    void ShowOpened() const;

    bool opened = false;
};

/// Once the gate is open: take the gloves, record a clone with the button, and learn to delete one.
class TutorialPuzzle1_Gloves final : public Flow {
public:
    Ref<HelpBubble> GloveGrabHelpBubble;
    Ref<GameObject> CloneHelpBubble_Prefab;
    Ref<KVRInteractableItem> Gloves;
    Ref<FmodEventEmitter> ClockSound;

    TutorialPuzzle1_Gloves() { RunOnAwake = true; }
    static void Describe(TypeInfo<TutorialPuzzle1_Gloves>& type);

    const Signal<Ref<Assistant>>& OnAssistantDeleted() const;

protected:
    Routine FlowScript() override;

private:
    Routine HintAfterAWhile();
    void PutGlovesOn();
    void TeachDeleting();
};

/// Three flood gates, closed in order, let the water through; with all three closed they lock, the water runs out
/// through the last pipe, and the windows open.
class TutorialPuzzle2 final : public Component {
public:
    /// In order.
    std::vector<Ref<KVRLever>> FloodGates;
    /// "_Distance" is the water's place along them, 0 to 2.
    std::vector<Ref<Renderer>> PipeRenderers;
    /// "_Distance" is one behind the others.
    Ref<Renderer> FinalPipe;
    Ref<FixedUpdatePlayableDirector> OpenWindowsTimeline;
    SpringFloat FlowPosition;
    float Flow_Minimum = 0.0f, Flow_FloodGate1 = 0.0f, Flow_FloodGate2 = 0.0f, Flow_FloodGate3 = 0.0f;
    /// Seconds after locking, to progress from Flow_FloodGate3 to 2.
    Curve Flow_FinalAnimation;
    Ref<FmodEventEmitter> TutorialAmbience;

    static void Describe(TypeInfo<TutorialPuzzle2>& type);

    bool IsLocked() const { return locked; }
    float FlowTarget() const { return flowTarget; }

private:
    void FixedUpdate() override;
    float TargetByLevers();
    void Lock();
    /// The gates of these levers.
    std::vector<Ref<TutorialPuzzle2_FloodGate>> Gates() const;

    bool locked = false;
    float timeLocked = 0.0f;  ///< game seconds
    float flowTarget = 0.0f;
    bool firstStep = true;
    bool timelineStarted = false;
};

/// One of the second puzzle's gates: it follows its lever, which springs back, until the puzzle locks it shut.
class TutorialPuzzle2_FloodGate final : public SavableBehaviour {
public:
    bool Locked = false;
    Ref<Transform> GateObject;
    Ref<KVRLever> Lever;
    /// 0 open, 1 closed.
    SpringFloat CloseAmount;
    float OpenMoveDistance = 0.25f;  ///< m

    static void Describe(TypeInfo<TutorialPuzzle2_FloodGate>& type);

    void Save(SaveState& state) override;
    void Restore(SaveState& state) override;

private:
    void Awake() override;
    void FixedUpdate() override;

    bool wasClosed = false;
    TransformStruct localPositionStart;
};

}
