/*
 * Two small users of the controls, both polling in the fixed step: one writes the spinner's
 * current letter into a text, the other spawns a copy when a button goes down.
 */
#include "kappel/controls/Examples.h"

#include "engine/ui/TextBlock.h"

namespace vessen::inline kappel {

VESSEN_REGISTER(KVRExampleLetterResult);
VESSEN_REGISTER(KVRExampleSpawner);

void KVRExampleLetterResult::Describe(TypeInfo<KVRExampleLetterResult>& type) {
    type.Field("LetterSpinner", &KVRExampleLetterResult::LetterSpinner);
}

void KVRExampleLetterResult::Awake() {
    text = GetComponent<TextBlock>();
}

void KVRExampleLetterResult::FixedUpdate() {
    text->SetText(LetterSpinner->GetLetter());
}

void KVRExampleSpawner::Describe(TypeInfo<KVRExampleSpawner>& type) {
    type.Field("Button", &KVRExampleSpawner::Button).Field("ToCopy", &KVRExampleSpawner::ToCopy);
}

void KVRExampleSpawner::FixedUpdate() {
    // ButtonDown holds for one fixed step, so polling it in the fixed step gives one copy a push.
    if (!Button->ButtonDown)
        return;
    Transform& copy = Instantiate(ToCopy)->GetTransform();
    copy.SetPosition(GetTransform().Position() + Axis::Up);
    // World scale becomes local scale, so that scaling by the original's parents isn't lost: 0.5
    // under a parent of 2 gives 1.
    copy.SetLocalScale(ToCopy->GetTransform().LossyScale());
}

}
