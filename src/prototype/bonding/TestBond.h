#pragma once

#include "core/input/InputMachine.h"
#include "game/plants/PlanterSpot.h"

namespace vessen::inline prototype {

/// For developers: bonds two objects of a scene as it starts.
class TestBond final : public Component {
public:
    Ref<GameObject> left, right;
    /// Else in its first frame.
    bool bondInAwake = true;
    Ref<GameObject> BondPrefab;

    static void Describe(TypeInfo<TestBond>& type);

private:
    void Awake() override;
    void Start() override;

    core::InputMachine<Keyboard> queryMachine1;
};

/// Where a bonder seed is planted: it grows nothing yet.
class BendyBonder final : public Component, public IGrowable {
public:
    static void Describe(TypeInfo<BendyBonder>&) {}
    void OnPlant() override {}
};

}
