/*
 * Copies a grabbable that the held gun points at, and removes the copy after a while. The use
 * button calls Duplicate, which casts a ray, places the copy on the plate, hangs a timer label
 * under it and starts the gun's own wait. Duplicator counts that wait down and colours its text
 * red until it is over. DuplicatedObject, on the label, keeps a separate countdown for the copy,
 * so the two times do not depend on each other.
 */
#include "prototype/toys/Duplicator.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/ui/TextBlock.h"
#include "kappel/controls/Snapping.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline prototype {

namespace {

/// Seconds left, which are above 0, to one decimal, with the thousands grouped.
std::string SecondsLabel(float seconds) {
    // Rounded to tenths before it is split, so that the carry reaches the whole seconds: 4.96
    // becomes 50 tenths and reads "5.0". A value below 0.05 reads "0.0".
    const int tenths = RoundToInt(seconds * 10.0);
    return fmt::format("{}.{}", NumUtils::WithDigitGrouping(tenths / 10), tenths % 10);
}

}

VESSEN_REGISTER(Duplicator);
VESSEN_REGISTER(DuplicatedObject);

void Duplicator::Describe(TypeInfo<Duplicator>& type) {
    type.Field("Destination", &Duplicator::Destination)
        .Field("TimeBetweenDuplications", &Duplicator::TimeBetweenDuplications)
        .Field("Sound", &Duplicator::Sound)
        .Field("RaycastLocation", &Duplicator::RaycastLocation)
        .Field("TimerPrefab", &Duplicator::TimerPrefab);
}

void Duplicator::Awake() {
    const Ref<KVRInteractableItem> item = GetComponent<KVRInteractableItem>();
    item->OnBeginInteraction.Subscribe(this, [this] { RaycastLocation->SetActive(true); });
    item->OnEndInteraction.Subscribe(this, [this] { RaycastLocation->SetActive(false); });
    item->OnUseButtonDown.Subscribe(this, [this] { Duplicate(); });
    // The gun starts out not held, so the aim is hidden until the first grab.
    RaycastLocation->SetActive(false);
}

Ref<GameObject> Duplicator::Duplicate() {
    const Transform& aim = RaycastLocation->GetTransform();
    const std::optional<RaycastHit> hit = Physics::Raycast(aim.Position(), aim.Forward());
    // The ray may hit a collider on a part of the object, so the item is looked for upwards from
    // there.
    const Ref<KVRInteractableItem> item = hit ? hit->HitCollider->GetComponentInParent<KVRInteractableItem>() : nullptr;
    // A refused call changes nothing: no sound, and the running wait is not prolonged.
    if (!item || timer > 0.0f)
        return {};
    const Transform& plate = Destination->GetTransform();
    const Ref<GameObject> copy =
        Instantiate(item->GetGameObject(), {.Parent = {}, .Position = plate.Position(), .Rotation = plate.Rotation()});
    const Ref<GameObject> label =
        Instantiate(TimerPrefab, {.Position = plate.Position() + Axis::Up * 0.1f, .Rotation = Quaternion()});
    // The label has to sit below the copy, because DuplicatedObject finds what it must remove by
    // searching its parents.
    label->GetTransform().SetParent(copy->GetTransform());
    timer = TimeBetweenDuplications;
    if (const Ref<AudioSource> source = GetComponent<AudioSource>(); source && Sound)
        source->PlayOneShot(Sound);
    ShowReady(false);
    return copy;
}

void Duplicator::FixedUpdate() {
    // Leaves early once the wait is over, so that the text turns white only in the step that ends
    // it.
    if (timer <= 0.0f)
        return;
    timer -= Time::DeltaTime();
    if (timer <= 0.0f)
        ShowReady(true);
}

void Duplicator::ShowReady(bool ready) {
    if (const Ref<TextBlock> text = GetComponentInChildren<TextBlock>())
        text->SetColor(ready ? Color::White : Color::Red);
}

void DuplicatedObject::Describe(TypeInfo<DuplicatedObject>& type) {
    type.Field("TimeLeft", &DuplicatedObject::TimeLeft);
}

void DuplicatedObject::FixedUpdate() {
    TimeLeft -= Time::DeltaTime();
    if (TimeLeft <= 0.0f) {
        // Removes the whole object that carries the item, and the label beneath it goes too.
        if (const Ref<KVRInteractableItem> item = GetComponentInParent<KVRInteractableItem>())
            Destroy(item->GetGameObject());
        return;
    }
    if (const Ref<TextBlock> text = GetComponentInChildren<TextBlock>())
        text->SetText(SecondsLabel(TimeLeft));
}

}
