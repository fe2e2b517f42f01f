/*
 * Bonds two preset objects once, either in Awake or in Start, as bondInAwake selects. Both left
 * and right must be set, since they are dereferenced, and a refused bond is ignored because the
 * result is not used.
 */
#include "prototype/bonding/TestBond.h"

#include "core/input/VessenInputSystem.h"
#include "prototype/bonding/Bonder.h"

namespace vessen::inline prototype {

VESSEN_REGISTER(TestBond);
VESSEN_REGISTER(BendyBonder);

void TestBond::Describe(TypeInfo<TestBond>& type) {
    type.Field("left", &TestBond::left)
        .Field("right", &TestBond::right)
        .Field("bondInAwake", &TestBond::bondInAwake)
        .Field("BondPrefab", &TestBond::BondPrefab);
}

void TestBond::Awake() {
    queryMachine1 = VessenInputSystem::Instance().QueryMachine<Keyboard>();
    if (bondInAwake)
        Bonder::BondAndCombineRigidBodies(*left, *right, BondPrefab);
}

void TestBond::Start() {
    if (!bondInAwake)
        Bonder::BondAndCombineRigidBodies(*left, *right, BondPrefab);
}

}
