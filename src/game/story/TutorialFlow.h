#pragma once

#include "engine/animation/Marker.h"
#include "engine/render/PropertyBlock.h"
#include "game/story/Flow.h"

namespace vessen::inline core {
class FmodEventEmitter;
class HelpBubble;
}

namespace vessen::inline game {

class BalconyDoor;
class DialogueSceneAsset;

/// The opening's way in, by night: walking by teleport, then grabbing and pulling a balcony door, and the doors shut
/// behind the player once inside. Nothing of it is saved, so a reload before its end plays it again.
class TutorialFlow final : public Flow {
public:
    static constexpr PropertyId CloseWindowsProperty = "_CloseWindows";
    static constexpr PropertyId FogColorProperty = "_FogColor";

    /// Just inside the doorway.
    Ref<Collider> DoorEntryCollider;
    Ref<DialogueSceneAsset> ArrivalScene;
    Ref<GameObject> PushThumbstickToWalkHelpBubble;
    Ref<FmodEventEmitter> TutorialAmbience;
    /// Keeps the arc out of the hub until a door is taken.
    Ref<GameObject> InteriorTeleportBlocker;
    /// Inactive until the player stands at the door.
    Ref<HelpBubble> GrabHelpBubble_Door;
    /// What the fog was before the night darkened it.
    Color SavedFogColor;

    TutorialFlow() : Flow(FlowSettings::NoSaving) {}
    static void Describe(TypeInfo<TutorialFlow>& type);
    /// The one in the loaded scenes.
    static Ref<TutorialFlow> Instance();

    /// For the real player's head, not a clone's.
    static bool EnterNursery(const Collider& collider) { return IsPlayerHead(collider); }
    /// Back to SavedFogColor, or to the sky's own fog when that was what showed.
    void GiveBackTheFog() const;

private:
    void OnDestroy() override;
    Routine FlowScript() override;

    void SetUpTheNight();
    Routine TeleportLesson();
    Routine GrabLesson();
    void ShutTheDoors();

    std::vector<Ref<BalconyDoor>> Doors() const;
    Ref<BalconyDoor> FirstDoor() const;

    bool fogWasTheSkys = true;
    bool teleported = false;
    ScopedSubscription teleports;
    std::shared_ptr<WaitCondition> doorGrabbed;
};

/// Takes the markers of the timeline that opens the windows at the end of the tutorial: "change_time" brings the day
/// and the first keys, "finished" marks the tutorial complete and lets the game save again.
class OpenWindowsTimeline final : public SavableBehaviour, public INotificationReceiver {
public:
    /// Shows through the night of the tutorial.
    Ref<GameObject> BigWindowWire;
    /// Those that keep the player in the nursery until the end.
    std::vector<Ref<GameObject>> TeleportBlockers;

    static void Describe(TypeInfo<OpenWindowsTimeline>& type);

    void OnNotify(PlayableDirector& origin, const Marker& marker) override;
    void Restore(SaveState& state) override;
    /// Every clone that the player recorded, not the built-in ones, shows how it is deleted.
    static void PlaceDeleteIndicatorsOnClones();

private:
    void OnDestroy() override;
    void ChangeTime();
    void Finish();

    bool changedTime = false, finished = false;
};

/// In the balcony doorway: keeps the arc on the hub's side while the doors are shut, and goes for good once one opens.
class BalconyTeleportBlocker final : public Component {
public:
    std::vector<Ref<BalconyDoor>> Doors;

    static void Describe(TypeInfo<BalconyTeleportBlocker>& type);

private:
    void FixedUpdate() override;
};

}
