#pragma once

#include "kappel/controls/Buttons.h"
#include "kappel/controls/Dials.h"

namespace vessen::inline engine {
class TextBlock;
}

namespace vessen::inline kappel {

/// Shows a dial's letter in the text on its own object.
class KVRExampleLetterResult final : public Component {
public:
    Ref<KVRLetterSpinner> LetterSpinner;

    static void Describe(TypeInfo<KVRExampleLetterResult>& type);

private:
    void Awake() override;
    void FixedUpdate() override;

    Ref<TextBlock> text;
};

/// Drops a copy of something from a metre above itself at every push of a button.
class KVRExampleSpawner final : public Component {
public:
    Ref<KVRButton> Button;
    Ref<GameObject> ToCopy;

    static void Describe(TypeInfo<KVRExampleSpawner>& type);

private:
    void FixedUpdate() override;
};

}
