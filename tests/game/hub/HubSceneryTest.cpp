#include "engine/physics/Physics.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/View.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class HubSceneryTest : public EngineTest {
protected:
    explicit HubSceneryTest(DisplayMode display = DisplayMode::None) : EngineTest(display) {
        // Under the hub's own path, to be given its baked light.
        WriteAsset("Assets/Game/Main.scene", R"({"objects": [
            {"template": "Assets/Game/Hub/Scenery"}, {"template": "Assets/Game/Hub/Daylight"}]})");
        Scenes::LoadNow("Assets/Game/Main");
    }
};

TEST_F(HubSceneryTest, ThereIsLevelFloorFromTheRoomToEveryPlace) {
    LoadObjects(R"({"template": "Assets/Kit/RoomFloor"})");
    Step();
    for (const Ref<Transform>& place : Find("Scenery/Places")->GetTransform().Children()) {
        SCOPED_TRACE(place->Name());
        // The way to the left and right passes beside the lift's wheels.
        const Vector3 start(0, 0, 1.5f);
        for (int step = 0; step <= 100; ++step) {
            const Vector3 point = Lerp(start, place->Position(), step / 100.0f);
            const std::optional<RaycastHit> hit = Physics::SphereCast(point + Axis::Up * 2.0f, 0.1f, Axis::Down);
            ASSERT_TRUE(hit) << step;
            EXPECT_NEAR(hit->Point.y, 0, 0.02f) << step;
        }
    }
}

TEST_F(HubSceneryTest, EveryPieceOfTheKitLoadsAndAllThatIsStaticHasBakedLight) {
    Assets::LoadFolder("Assets/Kit");
    Scenes::LoadNow("Assets/Dev/Kit");
    for (const Ref<MeshRenderer>& renderer : FindObjectsOfType<MeshRenderer>())
        EXPECT_EQ(renderer->LightmapIndex >= 0, renderer->GetGameObject().IsStatic()) << renderer->ToString();
}

struct HubPictureTest : HubSceneryTest {
    HubPictureTest() : HubSceneryTest(DisplayMode::Offscreen) {}
};

/// The eyes of a head on the balcony, looking across the hub: 6.4 cm apart, each with its own asymmetric edges.
std::array<View, 2> EyesOnTheBalcony() {
    std::array<View, 2> eyes;
    for (int eye = 0; eye < 2; ++eye) {
        const float outward = eye == 0 ? -1.0f : 1.0f;
        eyes[eye] = {.Position = Vector3(outward * 0.032f, 1.6f, -9.0f), .Rotation = Euler(5, 10, 0)};
        eyes[eye].Left = eye == 0 ? -1.2f : -0.9f;
        eyes[eye].Right = eye == 0 ? 0.9f : 1.2f;
    }
    return eyes;
}

/// Of the channels of two pictures: the share of those that differ by more than a few steps.
float ShareUnlike(const Image& a, const Image& b) {
    size_t unlike = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        unlike += std::abs(a.Pixels[i] - b.Pixels[i]) > 6;
    return static_cast<float>(unlike) / static_cast<float>(a.Pixels.size());
}

TEST_F(HubPictureTest, BothEyesInOnePassLookAsEachDrawnOnItsOwnWithHalfTheCalls) {
    ASSERT_TRUE(Graphics::DrawsEyesInOnePass()) << "this machine's GPU is expected to draw both eyes at once";
    // Something small that moves casts a ground shadow; the fade and the hub's fog reach every shader.
    LoadObjects(R"({"name": "Ball", "components": {"MeshRenderer": {"Material": "Assets/Kit/Materials/Fruit",
        "Mesh": {"$type": "SphereMesh", "Radius": 0.2}}}})");
    Find("Ball")->GetTransform().SetPosition({0.3f, 0.4f, -7.5f});
    ShaderGlobals().SetFloat("_FadeToBlack", 0.8f);

    const std::array<View, 2> eyes = EyesOnTheBalcony();
    RenderTexture onePass(96, 64), eachAlone(96, 64);
    onePass.Layers = eachAlone.Layers = 2;
    const RenderStats once = Graphics::RenderEyes(eyes, onePass);
    const RenderStats twice = Graphics::RenderEyes(eyes, eachAlone, false);
    for (int eye = 0; eye < 2; ++eye) {
        SCOPED_TRACE(eye);
        const Image alone = Graphics::Read(eachAlone, eye);
        EXPECT_EQ(alone.Pixels, Graphics::Capture(eyes[eye], 96, 64).Pixels) << "an eye alone is drawn as a picture";
        EXPECT_LT(ShareUnlike(Graphics::Read(onePass, eye), alone), 0.01f);
    }
    EXPECT_GT(ShareUnlike(Graphics::Read(onePass, 0), Graphics::Read(onePass, 1)), 0.05f) << "the eyes see apart";
    // What either eye sees is drawn for both.
    EXPECT_THAT(once.Triangles, AllOf(testing::Ge(twice.Triangles), testing::Lt(twice.Triangles * 11 / 10)));
    EXPECT_LT(once.DrawCalls, twice.DrawCalls * 6 / 10);
}

TEST_F(HubPictureTest, ItLeavesMostOfTheFrameBudgetToRoomsAndClones) {
    View view;
    view.Position = {0, 1.6f, -9};
    RenderStats stats;
    Graphics::Capture(view, 32, 32, &stats);
    EXPECT_LE(stats.DrawCalls, 60);
    EXPECT_THAT(stats.Triangles, AllOf(testing::Gt(50'000), testing::Le(125'000)));
}

}
}
