/*
 * Makes sound and motion from the speed of a pumped handle. In each fixed step Accordion turns the
 * handle's velocity into an airflow, which sets the bellows' wind sound and the spin of the gear.
 * Each AccordionKey looks up the Accordion above it, reads that airflow and combines it with its
 * own hinge angle to set its note's loudness. The sound events are made in Awake, then started and
 * stopped as the components are enabled and disabled.
 */
#include "prototype/toys/Accordion.h"

#include "core/audio/FmodAudio.h"
#include "engine/physics/HingeJoint.h"
#include "kappel/grabbables/KVRInteractableItem.h"
#include "prototype/toys/SoundPad.h"
#include "utilities/materials/MaterialPropertyOverride.h"
#include "utilities/numbers/NumUtils.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(Accordion);
VESSEN_REGISTER(AccordionKey);

void Accordion::Describe(TypeInfo<Accordion>& type) {
    type.Field("GrabHandle", &Accordion::GrabHandle)
        .Field("PrimaryGear", &Accordion::PrimaryGear)
        .Field("GrabbingDrag", &Accordion::GrabbingDrag)
        .Field("DefaultDrag", &Accordion::DefaultDrag);
}

// GrabHandle and PrimaryGear must be set, and the handle must carry its interactable item, since
// they are used untested.
void Accordion::Awake() {
    const Ref<KVRInteractableItem> handle = GrabHandle->GetComponent<KVRInteractableItem>();
    handle->OnBeginInteraction.Subscribe(this, [this] { SetGrabbed(true); });
    handle->OnEndInteraction.Subscribe(this, [this] { SetGrabbed(false); });
    windSound = FmodAudio::CreateEvent(FmodEvents::Instruments_Accordion_Bellows, this, PrimaryGear->Position(),
                                       PrimaryGear->GetTransform());
    timeSpawned = Time::Now();
}

void Accordion::SetGrabbed(bool value) {
    grabbed = value;
    GrabHandle->GetComponent<Rigidbody>()->SetDrag(value ? GrabbingDrag : DefaultDrag);
}

void Accordion::FixedUpdate() {
    const float pumped =
        NumUtils::MapValueToUnit(Length(GrabHandle->GetComponent<Rigidbody>()->Velocity()), 0.0f, 1.0f, true);
    // Goes 80 % of the way to the new value in each step, which smooths jerks: from 0 with full
    // pumping it reads 0.8, then 0.96, then 0.992.
    airflow = std::lerp(airflow, pumped, 0.8f);
    if (Time::Now() - timeSpawned < SettleSeconds) {
        airflow = 0.0f;
        // Holds the gear still as well, so that bodies falling into place neither sound nor turn
        // it.
        PrimaryGear->SetAngularVelocity({});
    } else {
        // Full airflow turns the gear at 3 rad/s about its own up axis.
        PrimaryGear->SetAngularVelocity(PrimaryGear->GetTransform().Up() * airflow * 3.0f);
    }
    windSound.SetParameter(FmodParameters::Instruments_Accordion_Bellows_BellowSpeed, airflow);
}

void AccordionKey::Describe(TypeInfo<AccordionKey>& type) {
    type.Field("Tone", &AccordionKey::Tone);
}

void AccordionKey::Awake() {
    accordion = GetComponentInParent<Accordion>();
    joint = GetComponent<HingeJoint>();
    // Tone is read only here, so changing it later does not retune the key.
    toneSound = FmodAudio::CreateEvent(
        FmodEvents::Instruments_Accordion_Note, this, GetTransform().Position(), GetTransform(),
        {{FmodParameters::Instruments_Accordion_Note_SequentialTone_Accordion, static_cast<float>(Tone)}});
}

void AccordionKey::FixedUpdate() {
    const float angle = joint->Angle();
    // The range runs downwards, from 15 degrees for 0 to -10 for 1, so an angle of 2.5 gives 0.5.
    const float press = NumUtils::MapValueToUnit(angle, ReleasedAngle, PressedAngle, true);
    const float airflow = accordion ? accordion->AirFlow() : 0.0f;
    // The smaller of the two wins: a key held down without air is silent, and so is a released key
    // with full air.
    toneSound.SetParameter(FmodParameters::Instruments_Accordion_Note_Accordion_Loudness, std::min(airflow, press));
    toneSound.SetParameter(FmodParameters::Instruments_Accordion_Note_BellowSpeed, airflow);
    const bool pressed = angle < ReleasedAngle;
    // Acts only when the state changes, so the click sounds once for each press.
    if (pressed != std::exchange(wasPressed, pressed))
        ShowPressed(pressed);
}

float AccordionKey::Loudness() const {
    return toneSound.Parameter(FmodParameters::Instruments_Accordion_Note_Accordion_Loudness);
}

void AccordionKey::ShowPressed(bool pressed) {
    if (pressed)
        FmodAudio::PlayOneShot(FmodEvents::Player_ReleaseObject);
    const Ref<MaterialPropertyOverride> look = GetComponent<MaterialPropertyOverride>();
    if (!look || look->MaterialOverrides.empty())
        return;
    // Only the first override set is switched; the others keep their look.
    MaterialPropertyOverride::MaterialOverrideSet& set = look->MaterialOverrides.front();
    set.Active = pressed;
    set.PropertyOverrideAsset = pressed ? SoundPad::Params::Instance().Activated : nullptr;
    look->Apply();
}

}
