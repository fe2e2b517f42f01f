/*
 * Bonds loose pieces into compounds and checks the shared rigidbody, the graph and the pieces' own
 * physics before and after a cut. The fixture loads three pieces, an inactive stick and a knife;
 * Join builds a new compound around two pieces, and ThrowKnifeAt sends the blade across the row at
 * a chosen x. Merges and cuts by the knife are judged after steps have run.
 */
#include "game/bonding/Bond.h"

#include "game/bonding/CombinedObject.h"
#include "game/bonding/SavedRigidbodySettings.h"
#include "kappel/grabbables/KVRItemGrabGroup.h"
#include "support/ProfileTest.h"

namespace vessen::inline tests {
namespace {

/// Three weightless fruit of 1, 2 and 3 kg in a row, 0.3 m apart.
class BondTest : public ProfileTest {
protected:
    BondTest() {
        WriteAsset("Assets/Test/Piece.template",
                   R"({"template": "Assets/Game/Resources/Mush", "components": {"Rigidbody": {"UseGravity": false}}})");
        // Stick stays inactive as the pattern that Join clones, and the knife waits at x = 9,
        // clear of the row.
        LoadObjects(
            R"({"name": "A", "template": "Assets/Test/Piece", "components": {"Rigidbody": {"Mass": 1, "Drag": 3}}},
            {"name": "B", "template": "Assets/Test/Piece", "position": [0.3, 0, 0], "components": {"Rigidbody": {"Mass": 2}, "Resource": {"Flavor": "Wheat"}}},
            {"name": "C", "template": "Assets/Test/Piece", "position": [0.6, 0, 0], "components": {"Rigidbody": {"Mass": 3}}},
            {"name": "Stick", "active": false, "components": {"Bond": {"Collider": "."}, "SphereCollider": {"Radius": 0.03, "enabled": false}}},
            {"template": "Assets/Game/Tools/Knife", "position": [9, 0, 0], "components": {"Rigidbody": {"UseGravity": false}}})");
        a = Find("A"), b = Find("B"), c = Find("C");
    }

    // Empty for a piece in no compound; Join then starts from a graph of that piece alone.
    static Ref<CombinedObject> CompoundOf(Ref<GameObject> piece) {
        return piece->GetComponentInParent<CombinedObject>();
    }

    /// As a bonding tool does it.
    static Ref<Bond> Join(Ref<GameObject> left, Ref<GameObject> right) {
        const Ref<CombinedObject> compound = CombinedObject::Create();
        for (const Ref<GameObject>& piece : {left, right}) {
            // The old graph is read before Reparent, because afterwards the parent lookup no
            // longer leads to the old compound.
            compound->Graph = BondedObjectGraph::Merge(
                compound->Graph, CompoundOf(piece) ? CompoundOf(piece)->Graph : BondedObjectGraph{{piece}, {}});
            compound->Reparent(*piece);
        }
        const Vector3 middle = Lerp(left->GetTransform().Position(), right->GetTransform().Position(), 0.5f);
        const Ref<Bond> bond =
            Instantiate(Find<Bond>("Stick"), {.Parent = compound->GetTransform(), .Position = middle, .Active = true});
        *bond->Edge = {left, right};
        // The graph gets the bond's own Edge, already filled in. UpdateFromChildren comes last, so
        // that it works on the finished graph with the stick in place.
        compound->Graph.Edges.push_back(bond->Edge);
        compound->UpdateFromChildren();
        return bond;
    }

    // Flies along +z, while the row lies along x. The stick between B and C sits at (0.3 + 0.6) /
    // 2 = 0.45, so that x meets a bond and 0 meets A.
    void ThrowKnifeAt(float x) {
        const Ref<Rigidbody> knife = Find<Rigidbody>("Knife");
        knife->GetTransform().SetPose({x, 0.0f, -0.45f}, {});
        knife->SetVelocity({0.0f, 0.0f, 1.0f});
        Step(15);
    }

    Ref<GameObject> a, b, c;
};

TEST_F(BondTest, AChainIsOneBodyAndOneMolecule) {
    Join(a, b);
    Join(b, c);
    Step();
    ASSERT_EQ(FindObjectsOfType<CombinedObject>().size(), 1u);
    const Ref<Rigidbody> body = CompoundOf(a)->GetComponent<Rigidbody>();
    EXPECT_EQ(body->Mass(), 6.0f);
    EXPECT_EQ(body->Drag(), 1.0f);
    // Weighted by mass: (1 × 0 + 2 × 0.3 + 3 × 0.6) / 6 = 0.4.
    EXPECT_VECTOR_NEAR(body->WorldCenterOfMass(), Vector3(0.4f, 0.0f, 0.0f), 1e-5f);
    EXPECT_EQ(a->GetComponent<KVRInteractable>()->Body, body);
    EXPECT_EQ(c->GetComponent<KVRInteractable>()->GrabGroup->Items.Count(), 3);

    const MoleculeBlueprint molecule = CompoundOf(a)->Graph.ToBlueprint();
    EXPECT_EQ(molecule.Nodes.at(1).Flavor, ResourceFlavor::Wheat);
    EXPECT_EQ(std::pair(molecule.Edges.at(1).Left, molecule.Edges.at(1).Right), std::pair(1, 2));
}

TEST_F(BondTest, ABladeOnABondFreesAPiece) {
    const Ref<Bond> kept = Join(a, b), cut = Join(b, c);
    ThrowKnifeAt(0.45f);
    EXPECT_FALSE(cut);
    EXPECT_EQ(FindObjectsOfType<CombinedObject>().size(), 1u);
    EXPECT_EQ(CompoundOf(kept->GetGameObject()), CompoundOf(a));
    // Asked in the opposite order to the join: an edge has no direction.
    EXPECT_TRUE(CompoundOf(a)->Graph.HasEdgeBetween(b, a));
    EXPECT_EQ(CompoundOf(b)->GetComponent<Rigidbody>()->Mass(), 3.0f);
    EXPECT_EQ(c->GetComponent<KVRInteractable>()->Body, c->GetComponent<Rigidbody>());
    EXPECT_FALSE(c->GetComponent<SavedRigidbodySettings>());

    // Without its last bond the compound dissolves, and the pieces get back their own drag and
    // mass.
    kept->BreakBond();
    Step(2);
    EXPECT_FALSE(FindObjectOfType<CombinedObject>());
    EXPECT_EQ(a->GetComponent<Rigidbody>()->Drag(), 3.0f);
    EXPECT_EQ(b->GetComponent<Rigidbody>()->Mass(), 2.0f);
}

TEST_F(BondTest, ABladeOnAPieceOnlyPushes) {
    const Ref<Bond> bond = Join(a, b);
    ThrowKnifeAt(0.0f);
    EXPECT_TRUE(bond);
    EXPECT_GT(a->GetTransform().Position().z, 0.0f);
}

TEST_F(BondTest, ARingSurvivesACutThatIsReportedTwice) {
    Join(a, b);
    Join(b, c);
    const Ref<Bond> closing = Join(c, a);
    // Two of the three edges still connect all the pieces. The second call comes before any step
    // has run.
    closing->BreakBond();
    closing->BreakBond();
    Step(2);
    ASSERT_EQ(FindObjectsOfType<CombinedObject>().size(), 1u);
    EXPECT_EQ(CompoundOf(a)->GetChildObjects().size(), 3u);
    EXPECT_EQ(CompoundOf(a)->GetComponentsInChildren<Bond>().size(), 2u);
}

TEST_F(BondTest, ACompoundIsLostWholeOnAPlanterSpot) {
    Join(a, b);
    LoadObjects(R"({"template": "Assets/Game/Plants/PlanterSpot", "position": [0, -0.1, 0]})", "Bed");
    // The pieces are weightless, so the compound needs gravity to drop onto the spot under A; B,
    // 0.3 m aside, must go with it.
    CompoundOf(a)->GetComponent<Rigidbody>()->SetUseGravity(true);
    Step(20);
    EXPECT_FALSE(a || b);
}

}
}
