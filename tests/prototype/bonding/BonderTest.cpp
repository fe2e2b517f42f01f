/*
 * Checks how loose pieces become one compound body, which pieces a bonding gun would choose, and
 * how a flame passes along boxes that list each other. The bonding tests load four pieces, join
 * them through one helper and find the compound again by looking up from a piece to its parents.
 * The gun tests inherit that scene and add a gun, so they can join pieces first and see what the
 * gun makes of the result. After a join the simulation is stepped before the compound's contents
 * are read. The box test uses a scene of its own.
 */
#include "prototype/bonding/Bonder.h"

#include "game/bonding/Bond.h"
#include "game/bonding/CombinedObject.h"
#include "game/economy/Resource.h"
#include "prototype/bonding/GunBonder.h"
#include "prototype/bonding/ResourceBox.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

/// Four weightless fruit of 1 kg in a row along X, 0.3 m apart, and the bond that the tools leave.
class BonderTest : public ProfileTest {
protected:
    BonderTest() {
        // The template must be written before the objects that name it are loaded. With gravity
        // off, a piece stays where it is put, and a mass of 1 makes the mass of a compound equal
        // to its number of pieces.
        WriteAsset(
            "Assets/Test/Piece.template",
            R"({"template": "Assets/Game/Resources/Mush", "components": {"Rigidbody": {"Mass": 1, "UseGravity": false}}})");
        LoadObjects(R"({"name": "A", "template": "Assets/Test/Piece"},
            {"name": "B", "template": "Assets/Test/Piece", "position": [0.3, 0, 0]},
            {"name": "C", "template": "Assets/Test/Piece", "position": [0.6, 0, 0]},
            {"name": "D", "template": "Assets/Test/Piece", "position": [0.9, 0, 0]})");
        a = Find("A"), b = Find("B"), c = Find("C"), d = Find("D");
        bond = Assets::Load<GameObject>("Assets/Prototype/Bonding/Bond");
    }

    // Answers whether a bond was made. Tests that only need the joint as a starting point ignore
    // the answer.
    bool Join(Ref<GameObject> left, Ref<GameObject> right) {
        return Bonder::BondAndCombineRigidBodies(*left, *right, bond);
    }

    // Null for a piece that is still loose, since no parent of it then holds a compound.
    static Ref<CombinedObject> CompoundOf(Ref<GameObject> piece) {
        return piece->GetComponentInParent<CombinedObject>();
    }

    Ref<GameObject> a, b, c, d, bond;
};

TEST_F(BonderTest, ABondMakesOneBodyWithAnEdgeAndAStrandBetweenThePieces) {
    ASSERT_TRUE(Join(a, b));
    Step();
    const Ref<CombinedObject> compound = CompoundOf(a);
    ASSERT_TRUE(compound);
    EXPECT_EQ(CompoundOf(b), compound);
    EXPECT_EQ(compound->Graph.Nodes.size(), 2u);
    ASSERT_EQ(compound->Graph.Edges.size(), 1u);
    const std::vector<Ref<Bond>> bonds = compound->GetComponentsInChildren<Bond>();
    ASSERT_EQ(bonds.size(), 1u);
    EXPECT_EQ(bonds.front()->Edge, compound->Graph.Edges.front()) << "the strand breaks the edge it shows";
    EXPECT_EQ(bonds.front()->Edge->LeftObject, a);
    EXPECT_EQ(bonds.front()->Edge->RightObject, b);
    EXPECT_NEAR(bonds.front()->GetTransform().LocalScale().z, 0.3f, 1e-4f) << "stretched from one middle to the other";
    // The search covers the compound's whole hierarchy, so a body left behind on either piece
    // would make this 2.
    EXPECT_EQ(compound->GetComponentsInChildren<Rigidbody>().size(), 1u);
    EXPECT_NEAR(compound->GetComponent<Rigidbody>()->Mass(), 2.0f, 1e-5f);
}

TEST_F(BonderTest, NeitherAPieceWithItselfNorTwoJoinedPiecesAreBondedAgain) {
    EXPECT_FALSE(Join(a, a));
    // A refused bond must not leave a compound of one piece behind.
    EXPECT_FALSE(CompoundOf(a));
    ASSERT_TRUE(Join(a, b));
    EXPECT_FALSE(Join(a, b));
    // The order of the two pieces makes no difference: the edge from A to B also rules out one
    // from B to A.
    EXPECT_FALSE(Join(b, a));
    Step();
    EXPECT_EQ(CompoundOf(a)->Graph.Edges.size(), 1u);
    EXPECT_EQ(CompoundOf(a)->GetComponentsInChildren<Bond>().size(), 1u);
}

TEST_F(BonderTest, ClosingARingKeepsOneCompoundAndItsMomentum) {
    Join(a, b);
    Join(b, c);
    Step();
    const Ref<Rigidbody> body = CompoundOf(a)->GetComponent<Rigidbody>();
    body->SetVelocity({0.0f, 0.0f, 1.0f});
    // A and C already share a compound through B, so this adds an edge and a strand but no piece:
    // three nodes, three edges. The 3 kg ring moving at 1 m/s has to keep that speed; adding its
    // momentum once for each side would give 6 / 3 = 2 m/s.
    ASSERT_TRUE(Join(a, c));
    Step();
    const Ref<CombinedObject> ring = CompoundOf(a);
    EXPECT_EQ(ring->Graph.Nodes.size(), 3u);
    EXPECT_EQ(ring->Graph.Edges.size(), 3u);
    EXPECT_EQ(ring->GetComponentsInChildren<Bond>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<CombinedObject>().size(), 1u);
    EXPECT_VECTOR_NEAR(ring->GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f, 0.0f, 1.0f), 1e-3f)
        << "the one body's momentum, counted once";
}

TEST_F(BonderTest, BondingTwoCompoundsLeavesOneWithAllTheirPiecesAndBonds) {
    Join(a, b);
    Join(c, d);
    Step();
    // Held from before the join, so that they turn false when their objects are destroyed. Neither
    // old compound lives on as the merged one.
    const Ref<CombinedObject> first = CompoundOf(a), second = CompoundOf(c);
    Join(b, c);
    Step();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    const Ref<CombinedObject> all = CompoundOf(a);
    for (const Ref<GameObject>& piece : {b, c, d})
        EXPECT_EQ(CompoundOf(piece), all);
    EXPECT_EQ(all->Graph.Nodes.size(), 4u);
    // One edge from each old pair and one for the new bond between B and C.
    EXPECT_EQ(all->Graph.Edges.size(), 3u);
    EXPECT_EQ(all->GetComponentsInChildren<Bond>().size(), 3u);
}

TEST_F(BonderTest, MovingPiecesKeepTheirMomentumInTheCompound) {
    // Only A moves: 1 kg at 2 m/s and 1 kg at rest share 2 kg m/s over 2 kg, which leaves 1 m/s.
    a->GetComponent<Rigidbody>()->SetVelocity({0.0f, 2.0f, 0.0f});
    Join(a, b);
    Step();
    EXPECT_VECTOR_NEAR(CompoundOf(a)->GetComponent<Rigidbody>()->Velocity(), Vector3(0.0f, 1.0f, 0.0f), 1e-3f);
}

/// A gun at the origin that shoots along +Z.
class GunBonderTest : public BonderTest {
protected:
    GunBonderTest() {
        // Kinematic, so that nothing can push the gun from the origin and distances along Z stay
        // those the tests set.
        LoadObjects(
            R"({"name": "Gun", "template": "Assets/Prototype/Bonding/Gun", "components": {"Rigidbody": {"IsKinematic": true}}})",
            "Gun");
        gun = Find<GunBonder>("Gun");
    }

    void Place(Ref<GameObject> piece, float z) { piece->GetComponent<Rigidbody>()->SetPosition({0.0f, 0.0f, z}); }

    Ref<GunBonder> gun;
};

TEST_F(GunBonderTest, ItPicksTheFirstTwoLooseResourcesWithinReachOfEachOther) {
    struct Case {
        float First, Second;
        bool Bonds;
    };
    // The gaps are 0.5, 0.9 and 0.7 m. The last pair starts 3 m away from the gun, which shows
    // that the 0.75 m limit holds between the two pieces and not from the gun.
    for (const auto [first, second, bonds] :
         {Case{1.0f, 1.5f, true}, Case{1.0f, 1.9f, false}, Case{3.0f, 3.7f, true}}) {
        Place(a, first);
        Place(b, second);
        // C and D are kept far off. They are also at least 2 m from each other in all three cases,
        // so they never form a pair of their own.
        Place(c, 20.0f + first);
        Place(d, 25.0f);
        Step();
        const auto [left, right] = gun->PickResources();
        if (bonds) {
            EXPECT_EQ(left, a->GetComponent<Resource>()) << first;
            EXPECT_EQ(right, b->GetComponent<Resource>()) << first;
        } else {
            EXPECT_FALSE(right) << "more than 0.75 m between them";
        }
    }
}

TEST_F(GunBonderTest, ItSkipsHeldStillBodiesAndWhatIsBondedToTheFirst) {
    Join(a, b);
    Step();
    Place(c, 3.0f);
    // Moving the compound's body takes A and B along, so the bonded pair is nearest to the gun,
    // with D 0.6 m beyond it and C at 3 m.
    CompoundOf(a)->GetComponent<Rigidbody>()->SetPosition({0.0f, 0.0f, 1.0f});
    Place(d, 1.6f);
    d->GetComponent<Rigidbody>()->SetKinematic(true);
    Step();
    EXPECT_FALSE(gun->PickResources().second) << "the first's own partner, a kinematic one, then one too far";
    // Nothing else changes, so D's being kinematic was all that kept it from being picked.
    d->GetComponent<Rigidbody>()->SetKinematic(false);
    Step();
    EXPECT_EQ(gun->PickResources().second, d->GetComponent<Resource>());
}

class ResourceBoxTest : public ProfileTest {};

TEST_F(ResourceBoxTest, AFlameLightsEveryListedBoxOnceEvenAroundALoop) {
    // A and B list each other, which makes the loop, and only B lists C. The flame therefore has
    // to pass through B to reach C.
    LoadObjects(
        R"({"name": "A", "template": "Assets/Prototype/Bonding/ResourceBox", "components": {"Rigidbody": {"IsKinematic": true}, "ResourceBox": {"BondedTo": ["/B:ResourceBox"]}}},
        {"name": "B", "template": "Assets/Prototype/Bonding/ResourceBox", "position": [0.2, 0, 0], "components": {"Rigidbody": {"IsKinematic": true}, "ResourceBox": {"BondedTo": ["/A:ResourceBox", "/C:ResourceBox"]}}},
        {"name": "C", "template": "Assets/Prototype/Bonding/ResourceBox", "position": [0.4, 0, 0], "components": {"Rigidbody": {"IsKinematic": true}}})");
    const Ref<ResourceBox> a = Find<ResourceBox>("A"), b = Find<ResourceBox>("B"), c = Find<ResourceBox>("C");
    Step();
    // The coroutine runs up to its first wait at once, so A is lit before any step is taken.
    a->StartCoroutine(a->StartFlame());
    EXPECT_TRUE(a->IsLit());
    EXPECT_FALSE(b->IsLit());
    Step(40);
    EXPECT_TRUE(b->IsLit());
    EXPECT_FALSE(c->IsLit());
    // 76 steps in all: B catches fire within the first 40, and C only in the 36 after them.
    Step(36);
    EXPECT_TRUE(c->IsLit());
}

}
}
