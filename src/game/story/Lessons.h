#pragma once

#include "core/player/ControllerModel.h"
#include "game/story/Flow.h"

namespace vessen::inline core {
class EnableControlsInfo;
class HelpBubble;
}

namespace vessen::inline kappel {
class KVRInteractableItem;
}

namespace vessen::inline game {

class Seed;

/// A lesson in one control, given the first time the player needs it: a bubble, often with the button lit, until the
/// player has done the thing once. Once taught, never again; one cut short by a load starts over.
class Lesson : public Flow {
public:
    static void Describe(TypeInfo<Lesson>& type) { type.Extends<Flow>(); }

protected:
    void OnDestroy() override;
    void HideBubble();
    /// One button lit at a time; a lesson that goes half-way switches it off.
    void Highlight(Ref<EnableControlsInfo> controls, ControllerRegion region);
    void SwitchHighlightOff();

    Ref<HelpBubble> bubble;

private:
    Ref<EnableControlsInfo> litControls;
    ControllerRegion litRegion = ControllerRegion::PrimaryButton;
};

/// Picking up the gloves' upgrade makes clone lengths selectable, and shows how.
class TeachCloneLengthControl final : public Lesson {
public:
    Ref<KVRInteractableItem> Pickup;

    static void Describe(TypeInfo<TeachCloneLengthControl>& type);

private:
    Routine FlowScript() override;

    Ref<EnableControlsInfo> controlsInfo;
};

/// Points at the harvester's handle once the room's collector holds more than ten of something, unless the player has
/// pumped already.
class TeachHarvester final : public Lesson {
public:
    static void Describe(TypeInfo<TeachHarvester>& type) { type.Extends<Lesson>(); }

private:
    Routine FlowScript() override;
};

/// The first seed of its room that the player picks up brings the seed bag, and shows its button; the first two
/// openings say what the bag is for.
class TeachInventory final : public Lesson {
public:
    static void Describe(TypeInfo<TeachInventory>& type) { type.Extends<Lesson>(); }

private:
    Routine FlowScript() override;
    Routine ExplainStorage();
};

/// With a seed in hand, points at the nearest planter spot until a seed is planted there.
class TeachPlanting final : public Lesson {
public:
    Ref<GameObject> HelpBubble_Planting;

    static void Describe(TypeInfo<TeachPlanting>& type);
    /// In the real player's hands, the left one first; none when neither holds one.
    static Ref<Seed> CurrentHeldSeed();

private:
    Routine FlowScript() override;
};

/// Near the plant, shows that its roots pull it out.
class TeachUnplanting final : public Lesson {
public:
    /// The roots.
    Ref<KVRInteractableItem> GrabRemoveObject;

    static void Describe(TypeInfo<TeachUnplanting>& type);

private:
    Routine FlowScript() override;
};

}
