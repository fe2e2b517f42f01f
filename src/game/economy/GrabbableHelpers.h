#pragma once

#include "core/travel/SummonTarget.h"

namespace vessen::inline game {

/// Shows an object while a hand hovers over the item beside this.
class ActivateOnHover final : public Component {
public:
    Ref<GameObject> Highlight;

    static void Describe(TypeInfo<ActivateOnHover>& type);

private:
    void Awake() override;
};

/// Frees the kinematic item beside this for good, when it is first grabbed or summoned.
class UnfreezeOnInteract final : public Component {
public:
    Ref<SummonTarget> Summon;

    static void Describe(TypeInfo<UnfreezeOnInteract>& type);

private:
    void Awake() override;
    void Unfreeze();

    ScopedSubscription onGrab, onSummon;
};

}
