/*
 * Turns the real player's two hands into pointers for a canvas. FixedUpdate queues trigger edges
 * in each physics step, and Process, run by the event system, uses them up in a pass over both
 * hands. For each tracked hand, Point casts a ray, updates hover and cursor, and then plays the
 * queued edges through Press and EndPress. The PointerEvent kept for each hand carries the pressed
 * and dragged objects from one pass to the next.
 */
#include "kappel/pointer/KVRCanvasInput.h"

#include "core/input/NonDeterministic.h"
#include "core/player/RealPlayer.h"
#include "engine/effects/LineRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiImage.h"
#include "kappel/hands/KVRPlayer.h"

namespace vessen::inline kappel {
namespace {

/// Of a cursor's rectangle, before it is scaled.
constexpr float CursorSize = 100.0f;

// Goes through RealPlayer, not the list of rigs, so a clone's hands can't be returned. It looks
// them up on every call and gives null while there is no player or rig.
Ref<KVRHand> RealHand(size_t index) {
    const Ref<RealPlayer> player = RealPlayer::Instance();
    const Ref<KVRPlayer> hands = player ? player->GetComponentInChildren<KVRPlayer>() : nullptr;
    return !hands ? nullptr : index == 0 ? hands->LeftHand : hands->RightHand;
}

enum class Ending { Click, NoClick };

// Ends the drag first, then the press: EndDrag, Drop, Click, Up. Both Dragged and Pressed are null
// afterward, so a second call has nothing left to end.
void EndPress(PointerEvent& event, Ending ending) {
    if (event.Dragged) {
        Pointer::Send(event.Dragged, PointerAction::EndDrag, event);
        // The drop goes to whatever is under the pointer now, not to the dragged object, and is
        // left out when the pointer hits nothing.
        if (event.Hit)
            Pointer::Bubble(event.Hit.Target, PointerAction::Drop, event);
    }
    event.Dragged = nullptr;
    // Taken first, since a click may close the menu, which ends its presses.
    const Ref<GameObject> pressed = std::exchange(event.Pressed, nullptr);
    if (ending == Ending::Click)
        Pointer::Send(pressed, PointerAction::Click, event);
    Pointer::Send(pressed, PointerAction::Up, event);
}

}

VESSEN_REGISTER(KVRUIIgnoreRaycast);
VESSEN_REGISTER(KVRCanvasInput);

void KVRCanvasInput::Describe(TypeInfo<KVRCanvasInput>& type) {
    type.Field("GeometryBlocksLaser", &KVRCanvasInput::GeometryBlocksLaser)
        .Field("LayersThatBlockLaser", &KVRCanvasInput::LayersThatBlockLaser)
        .Field("CursorSprite", &KVRCanvasInput::CursorSprite)
        .Field("CursorMaterial", &KVRCanvasInput::CursorMaterial)
        .Field("NormalCursorScale", &KVRCanvasInput::NormalCursorScale)
        .Field("LaserEnabled", &KVRCanvasInput::LaserEnabled)
        .Field("LaserColor", &KVRCanvasInput::LaserColor)
        .Field("LaserMaterial", &KVRCanvasInput::LaserMaterial)
        .Field("LaserStartWidth", &KVRCanvasInput::LaserStartWidth)
        .Field("LaserEndWidth", &KVRCanvasInput::LaserEndWidth)
        .Field("PointerSortingOrder", &KVRCanvasInput::PointerSortingOrder);
    // Lets the hands take in their input first, so that FixedUpdate reads this step's buttons.
    type.ExecuteAfter<KVRHand>();
}

void KVRCanvasInput::Awake() {
    for (size_t index = 0; index < pointers.size(); ++index)
        MakeCursor(pointers[index], index);
    if (!CursorSprite)
        Log::Error("Set CursorSprite on {} to the sprite you want to use as your cursor.", Name());
}

void KVRCanvasInput::MakeCursor(HandPointer& pointer, size_t index) {
    GameObject& cursor = *(pointer.Cursor = GameObject::Create(fmt::format("Cursor{}", index), GetTransform()));
    cursor.SetActive(false);
    cursor.AddComponent<NonDeterministic>();
    // The cursor sits right where the ray hits, and would otherwise catch the next ray itself.
    cursor.AddComponent<KVRUIIgnoreRaycast>();
    cursor.AddComponent<LayoutRect>()->SetSizeDelta(Vector2(CursorSize));
    // Keeps a layout group on the canvas from moving the cursor or making room for it.
    cursor.AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    const Ref<Canvas> canvas = cursor.AddComponent<Canvas>();
    canvas->OnTop = true;
    canvas->SortingOrder = PointerSortingOrder;
    canvas->SetSharedMaterial(CursorMaterial);
    cursor.AddComponent<UiImage>()->SetSprite(CursorSprite);
    // Laser then stays null, which PlaceCursor checks for. The setting is read only here, so
    // changing it after waking has no effect.
    if (!LaserEnabled)
        return;
    LineRenderer& laser = *(pointer.Laser = cursor.AddComponent<LineRenderer>());
    laser.SetSharedMaterial(LaserMaterial);
    laser.StartColor = laser.EndColor = LaserColor;
    laser.StartWidth = LaserStartWidth;
    laser.EndWidth = LaserEndWidth;
    laser.SortingOrder = PointerSortingOrder;
    laser.CastsShadow = false;
}

void KVRCanvasInput::FixedUpdate() {
    for (size_t index = 0; index < pointers.size(); ++index) {
        HandPointer& pointer = pointers[index];
        const Ref<KVRHand> hand = RealHand(index);
        const bool live = hand && hand->IsActiveAndEnabled();
        // Down is queued before the release is looked at, so a trigger pressed and let go within
        // one step still gives Down, then Up.
        if (live && hand->UseButtonDown()) {
            pointer.Edges.push_back(Edge::Down);
            pointer.TriggerHeld = true;
        }
        // By the level, since a hand that is lost reports no release.
        if (!(live && hand->UseButtonPressed()) && std::exchange(pointer.TriggerHeld, false))
            pointer.Edges.push_back(Edge::Up);
    }
}

void KVRCanvasInput::OnDisable() {
    InputModule::OnDisable();
    for (HandPointer& pointer : pointers) {
        pointer.Edges.clear();
        pointer.TriggerHeld = false;
        // Cleared before EndPress, so that a drag cut short by disabling does not drop onto the
        // element last pointed at.
        pointer.Event.Hit = {};
        EndPress(pointer.Event, Ending::NoClick);
        Pointer::Hover(nullptr, pointer.Event);
        pointer.Cursor->SetActive(false);
    }
}

void KVRCanvasInput::Process(EventSystem& system) {
    OnCanvas = CanvasUsed = false;
    PointerEvent none;
    Pointer::Send(system.Selected(), PointerAction::UpdateSelected, none);
    // Checked again for each hand, since a click by the first may disable this module, and
    // OnDisable has then already ended the second hand's press.
    for (size_t index = 0; index < pointers.size() && IsActiveAndEnabled(); ++index) {
        HandPointer& pointer = pointers[index];
        if (const Ref<KVRHand> hand = RealHand(index);
            hand && hand->GetGameObject().IsActiveInHierarchy() && hand->IsCurrentlyTracked()) {
            Point(pointer, *hand, system);
        } else {
            // A hand that loses tracking keeps its press until its trigger comes up, and then ends
            // it without a click. Presses begun meanwhile are discarded with the queue.
            pointer.Cursor->SetActive(false);
            if (std::ranges::count(pointer.Edges, Edge::Up) > 0)
                EndPress(pointer.Event, Ending::NoClick);
        }
        pointer.Edges.clear();
    }
}

void KVRCanvasInput::Point(HandPointer& pointer, const KVRHand& hand, EventSystem& system) {
    PointerEvent& event = pointer.Event;
    event.Aim = {hand.CurrentPosition(), hand.CurrentForward()};
    event.Hit = Canvas::Raycast(event.Aim);
    // Counts a hit on any canvas, even one that this module can't press.
    OnCanvas |= static_cast<bool>(event.Hit);
    Pointer::Hover(event.Hit.Target, event);

    // Hover above goes to any element hit, but the cursor, presses, clicks and drags need one
    // within reach.
    const bool reaches = CanReach(event);
    pointer.Cursor->SetActive(reaches);
    if (reaches)
        PlaceCursor(pointer);
    // Pointing away from every canvas ends the press at once, even with the trigger still held.
    if (!event.Hit)
        EndPress(event, Ending::NoClick);

    // By index: a click that closes the menu empties the list.
    for (size_t i = 0; i < pointer.Edges.size(); ++i)
        if (pointer.Edges[i] == Edge::Up)
            EndPress(event, reaches ? Ending::Click : Ending::NoClick);
        else if (reaches)
            Press(event, system);
    // Comes after the edges, so a press made in this pass already drags, and one that has just
    // ended does not.
    if (reaches)
        Pointer::Send(event.Dragged, PointerAction::Drag, event);
}

bool KVRCanvasInput::CanReach(const PointerEvent& event) const {
    // The ray may hit another canvas, so the element has to lie in this object's own hierarchy.
    if (!event.Hit || !event.Hit.Target->GetTransform().IsChildOf(GetTransform()))
        return false;
    // The ray ends at the element, so geometry behind the canvas does not block it.
    return !GeometryBlocksLaser ||
           !Physics::Raycast(event.Aim.Origin, event.Aim.Direction, event.Hit.Distance, {.Mask = LayersThatBlockLaser});
}

void KVRCanvasInput::PlaceCursor(const HandPointer& pointer) const {
    const CanvasHit& hit = pointer.Event.Hit;
    Transform& cursor = pointer.Cursor->GetTransform();
    cursor.SetPose(hit.Point, hit.Target->GetTransform().Rotation());
    // The rectangle is 100 units wide, so a NormalCursorScale of 20 gives a scale of 0.2 and a
    // cursor 20 units across.
    cursor.SetLocalScale(Vector3(NormalCursorScale / CursorSize));
    if (pointer.Laser)
        pointer.Laser->SetPositions(std::array{pointer.Event.Aim.Origin, hit.Point});
}

void KVRCanvasInput::Press(PointerEvent& event, EventSystem& system) {
    // Clears the selection first, so a press on something that handles no press leaves nothing
    // selected.
    system.Select(nullptr);
    event.PressHit = event.Hit;
    const Ref<GameObject> target = event.Hit.Target;
    Ref<GameObject> handler = Pointer::Bubble(target, PointerAction::Down, event);
    if (!handler)
        handler = Pointer::Bubble(target, PointerAction::Click, event);
    if (handler) {
        system.Select(handler);
        CanvasUsed = true;
    }
    // With no handler, the element itself counts as pressed, so that it can still be dragged.
    event.Pressed = handler ? handler : target;
    Pointer::Send(event.Pressed, PointerAction::BeginDrag, event);
    // The drag starts along with the press; there is no minimum distance to move first.
    event.Dragged = event.Pressed;
}

}
