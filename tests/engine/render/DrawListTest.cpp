/*
 * Counts draw calls and triangles, and looks at the colour in given directions, to show how
 * renderers are instanced, merged, culled and simplified. A test places squares or balls, takes a
 * picture through Toward or Shoot, and then reads stats, which that picture filled, so the order
 * of looks and counts matters. Where merging or visibility notices need time to pass, Step runs
 * first.
 */
#include "PictureFixture.h"

#include "engine/render/LodGroup.h"

namespace vessen {
namespace {

class SightWatcher final : public Component {
public:
    std::vector<bool> Notices;

    void OnBecameVisible() override { Notices.push_back(true); }
    void OnBecameInvisible() override { Notices.push_back(false); }
};
VESSEN_REGISTER(SightWatcher);

using DrawListTest = PictureFixture;

TEST_F(DrawListTest, TwoHundredTintedThingsAreOneCallAndTheirShadowsAnother) {
    // The original stands behind the viewer and adds nothing to the counts: 200 copies of 2
    // triangles, drawn once for colour and once for shadow, make 800.
    const Ref<MeshRenderer> original = AddSquare({0, 0, -50}, Flat("#FFF"));
    for (int i = 0; i < 200; ++i)
        Instantiate(original, {.Position = Vector3(0, 0, 2 + i * 0.01f)})
            ->Properties()
            .SetColor("_BaseColor", {i / 200.0f, 0, 1});
    // Only the copy with i = 0, the nearest at z = 2, is pure blue, so sharing one call must not
    // mix up the tints.
    EXPECT_THAT(Toward({0, 0, 2}), LooksLike("#00F"));
    EXPECT_EQ(stats.DrawCalls, 2);
    EXPECT_EQ(stats.Triangles, 2 * 200 * 2);
}

TEST_F(DrawListTest, SceneryIsOneCallYetEachPieceMayHideMoveOrBeTinted) {
    std::vector<Ref<MeshRenderer>> pieces;
    for (const float x : {-1.2f, 0.0f, 1.2f}) {
        const Ref<MeshRenderer> piece = pieces.emplace_back(AddSquare({x, 0, 2}, Flat("#FFF"), true));
        // Each piece gets a mesh of its own, so the single call expected below cannot come from
        // instancing a shared one.
        const MeshData data = piece->SharedMesh->Data();
        (piece->SharedMesh = Assets::Create<Mesh>())->SetData(data);
    }
    // Mirroring reverses the winding of the triangles, and the merged piece must still face the
    // viewer.
    pieces[2]->GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Toward({1.2f, 0, 2}), LooksLike("#FFF"));
    EXPECT_EQ(stats.DrawCalls, 1);
    EXPECT_EQ(stats.Triangles, 6);

    pieces[1]->SetEnabled(false);
    EXPECT_THAT(Toward({0, 0, 2}), LooksLike("#000"));
    pieces[0]->GetTransform().SetPosition({0, 0, 2});
    EXPECT_THAT(Toward({0, 0, 2}), LooksLike("#FFF"));
    EXPECT_THAT(Toward({-1.2f, 0, 2}), LooksLike("#000"));
    // The moved piece is drawn apart from the merged rest until it has lain still for a while;
    // after 60 steps one call covers both again.
    EXPECT_EQ(stats.DrawCalls, 2);
    Step(60);
    EXPECT_THAT(Toward({0, 0, 2}), LooksLike("#FFF"));
    EXPECT_EQ(stats.DrawCalls, 1);
    pieces[2]->Properties().SetColor("_BaseColor", Color::Red);
    EXPECT_THAT(Toward({1.2f, 0, 2}), LooksLike("#F00"));
}

TEST_F(DrawListTest, WhatIsBehindBeyondOrMaskedIsNotDrawn) {
    view.Far = 10;
    AddSquare({0, 0, -2}, {}, true);
    AddSquare({0, 0, 11}, {}, true);
    AddSquare({5, 0, 2}, {}, true);
    AddSquare({0, 0, 2}, {}, true)->GetGameObject().SetLayer(3);
    view.CullingMask = ~LayerMask{1 << 3};
    Shoot();
    EXPECT_EQ(stats.DrawCalls, 0);

    // Without perspective, the square at x = 5 spans 4.5 to 5.5 and falls inside a right edge of
    // 6, while the other three stay out; hence 2 triangles.
    view.Orthographic = true;
    view.Right = 6;
    Shoot();
    EXPECT_EQ(stats.Triangles, 2);
}

TEST_F(DrawListTest, LevelsOfDetailFollowTheDistanceUnlessForcedAndSayWhenTheyAppear) {
    Graphics::SetDrawsEveryFrame(true);
    const Ref<Camera> camera = GameObject::Create("Camera")->AddComponent<Camera>();
    const Ref<Renderer> fine = AddSquare({0, 0, 2}, Flat("#F00")), coarse = AddSquare({0, 0, 2}, Flat("#00F"));
    const Ref<SightWatcher> watcher = coarse->GetGameObject().AddComponent<SightWatcher>();
    const Ref<LodGroup> group = fine->GetGameObject().AddComponent<LodGroup>([&](LodGroup& added) {
        // Each level pairs a least size on screen with its renderers: at 2 m the square exceeds
        // 0.2, at 12 and 13 m it lies between the two limits, and at 102 m it is below 0.02 and
        // neither is shown.
        added.Levels = {{0.2f, {fine}}, {0.02f, {coarse}}};
    });
    const auto seenFrom = [&](float z) {
        camera->GetTransform().SetPosition({0, 0, z});
        Step();
        return std::pair(fine->IsVisible(), coarse->IsVisible());
    };
    EXPECT_EQ(seenFrom(0), std::pair(true, false));
    EXPECT_EQ(seenFrom(-10), std::pair(false, true));
    EXPECT_EQ(seenFrom(-11), std::pair(false, true));
    EXPECT_EQ(seenFrom(-100), std::pair(false, false));
    EXPECT_EQ(Graphics::FrameStats().DrawCalls, 1) << "the sky";
    group->ForceLevel(1);
    EXPECT_EQ(seenFrom(0), std::pair(false, true));
    // Notices come only with a change: shown at -10, silent at -11, hidden at -100, and shown
    // again at 0 once level 1 is forced.
    EXPECT_THAT(watcher->Notices, ElementsAre(true, false, true));
}

TEST_F(DrawListTest, AFarMovingThingIsDrawnWithACoarserCopyOfItsMeshAndANearOneWhole) {
    const auto addBall = [&](std::string_view name, bool isStatic) {
        LoadObjects(fmt::format(R"({{"name": "{}", "static": {}, "components": {{"MeshRenderer": {{
            "Simplifies": true, "CastsShadow": false, "Mesh": {{"$type": "SphereMesh", "Sides": 48}}}}}}}})",
                                name, isStatic),
                    name);
        const Ref<MeshRenderer> ball = Find<MeshRenderer>(name);
        ball->SetSharedMaterial(Flat("#FFF"));
        ball->GetTransform().SetPosition({0, 0, -10});
        return ball;
    };
    const Ref<MeshRenderer> moving = addBall("Ball", false), still = addBall("Rock", true);
    const int64_t whole = std::ssize(moving->SharedMesh->Data().Indices) / 3;
    struct Case {
        float Distance;  ///< m
        bool Coarser;
        bool Simplifies = true, IsStatic = false, Orthographic = false;
    };
    const Case cases[] = {
        {.Distance = 2, .Coarser = false},
        {.Distance = 60, .Coarser = true},
        {.Distance = 60, .Coarser = false, .Simplifies = false},
        // Static things are merged whole.
        {.Distance = 60, .Coarser = false, .IsStatic = true},
        {.Distance = 60, .Coarser = false, .Orthographic = true},
    };
    for (const Case& each : cases) {
        const Ref<MeshRenderer> ball = each.IsStatic ? still : moving;
        ball->Simplifies = each.Simplifies;
        ball->GetTransform().SetPosition({0, 0, each.Distance});
        view = each.Orthographic ? View{.Left = -2,
                                        .Right = 2,
                                        .Bottom = -2,
                                        .Top = 2,
                                        .Near = -100,
                                        .Far = 100,
                                        .Orthographic = true,
                                        .Background = Color::Black}
                                 : View{.Background = Color::Black};
        Step(70);  // for the static one to rest and be merged
        Shoot();
        EXPECT_EQ(stats.Triangles < whole, each.Coarser) << each.Distance << " m, " << stats.Triangles << " triangles";
        // The lower bound catches a ball that was not drawn at all, whose 0 triangles would
        // otherwise pass as coarser.
        EXPECT_GT(stats.Triangles, whole / 20);
        ball->GetTransform().SetPosition({0, 0, -10});
    }
}

TEST_F(DrawListTest, ASecondEngineDrawsTooAndOneWithoutADisplayStillMeasures) {
    Shoot();
    Restart();
    AddSquare({0, 0, 2}, Flat("#FFF"));
    EXPECT_THAT(Toward({0, 0, 2}), LooksLike("#FFF"));

    // Without a display the engine still steps and works out bounds, here half a metre either side
    // of the centre, but taking a picture throws.
    config.Display = DisplayMode::None;
    Restart();
    const Ref<Renderer> square = AddSquare({0, 0, 2}, Flat("#FFF"));
    Step();
    EXPECT_VECTOR_NEAR(square->WorldBounds().Max(), Vector3(0.5f, 0.5f, 2), 1e-5f);
    EXPECT_THROW(Shoot(), Error);
}

}
}
