#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline game {

/// Gives a sign's back the words of its face, so that a sign in the open reads from both sides: on waking, a copy
/// of the face stands as far behind the sign's plane as the face stands before it, turned to be read from there.
class SignBack final : public Component {
public:
    /// A child of this object, read looking along its +Z.
    Ref<Transform> Face;

    static void Describe(TypeInfo<SignBack>& type);

private:
    void Awake() override;
};

}
