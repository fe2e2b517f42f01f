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
