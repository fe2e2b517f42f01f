/*
 * Checks that the hub and the room loaded in it take lightmaps, probes, sky and night objects from
 * the bake for the current time of day, through saves, room changes and merged renderers. The
 * time-of-day tests switch the time through VessenLightingManager, then compare the live Lighting
 * service with bakes loaded by path. The night test reads baked probes straight from disk, without
 * opening the hub, and a last test covers the level an LOD group is held at.
 */
#include "engine/render/Lighting.h"
#include "core/travel/TeleportTool.h"
#include "engine/render/BakedLighting.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/lighting/BatchingMarkers.h"
#include "game/lighting/LodController.h"
#include "game/lighting/SceneLightingDataStore.h"
#include "game/lighting/VessenLightingManager.h"
#include "game/presentation/RunningHubTest.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

struct TimeOfDayTest : RunningHubTest {
    // Both names are spliced into asset paths: "Garden" and "night" load
    // Platform_Act1_Garden.night.lighting, so the spelling must match the files. Any time other
    // than "night" is held to the daytime expectations below.
    static void ExpectLit(std::string room, std::string time) {
        SCOPED_TRACE(room + " by " + time);
        const auto hubBake = BakedLighting::Load("Assets/Game/Main." + time + ".lighting");
        const auto roomBake =
            BakedLighting::Load("Assets/Game/Platforms/Platform_Act1_" + room + "." + time + ".lighting");
        const Lighting& lighting = Service<Lighting>();
        // LightmapIndex points into the service's list, not into a single bake, so the texture is
        // fetched there first and then looked for in the bake. Its position in the bake does not
        // matter.
        EXPECT_THAT(hubBake->Lightmaps,
                    Contains(lighting.Lightmaps.at(Find<MeshRenderer>("Scenery/Walkway")->LightmapIndex)));
        EXPECT_THAT(roomBake->Lightmaps,
                    Contains(lighting.Lightmaps.at(Find<MeshRenderer>("Room/Floor")->LightmapIndex)));
        // With light baked for this time, the room's probes win over the hub's. The test for a
        // time that was not baked shows the hub's taking their place.
        EXPECT_EQ(lighting.Probes, roomBake->Probes);

        const bool night = time == "night";
        EXPECT_EQ(Find("Daylight/Day")->IsActiveSelf(), !night);
        EXPECT_EQ(Find("Room/Lighting/Night")->IsActiveSelf(), night);
        EXPECT_EQ(Assets::Load<Material>("Assets/Kit/Skies/Current")->Properties.GetFloat("_Stars") > 0, night);
        EXPECT_EQ(Assets::Load<Material>("Assets/Kit/Materials/Canopy")->HasKeyword("NIGHT_LIGHTING_ON"), night);
    }
};

TEST_F(TimeOfDayTest, AProfileSavedAtNightLoadsAtNightAndSoDoesTheNextRoom) {
    ExpectLit("Garden", "day");
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    SaveAndRestart();
    ExpectLit("Garden", "night");
    // Copied before the room changes, so that afterwards these references tell whether the
    // Garden's textures are gone. Holding them here is not expected to keep the textures alive.
    const std::vector<Ref<Texture>> garden =
        BakedLighting::Load("Assets/Game/Platforms/Platform_Act1_Garden.night.lighting")->Lightmaps;
    ChangeRoom("Platform_Act1_Study");
    ExpectLit("Study", "night");
    EXPECT_TRUE(std::ranges::none_of(garden, [](const Ref<Texture>& map) { return static_cast<bool>(map); }))
        << "a room's light goes with it";
    // The Study was loaded by night, so this also proves that a room can switch to a time it did
    // not start with.
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Day);
    ExpectLit("Study", "day");
}

TEST_F(TimeOfDayTest, ATimeThatWasNotBakedClearsTheScenesLightMaps) {
    // Only the room loses its night data; the hub's stays. The floor must then drop its index,
    // since the day index would no longer name its own texture, and the probes come from the hub's
    // night bake.
    Find<SceneLightingDataStore>("Room")->NightLighting = {};
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    EXPECT_EQ(Find<MeshRenderer>("Room/Floor")->LightmapIndex, Renderer::NoLightmap);
    EXPECT_EQ(Service<Lighting>().Probes, BakedLighting::Load("Assets/Game/Main.night.lighting")->Probes);
}

TEST_F(TimeOfDayTest, AMergedRendererPassesItsLightMapOn) {
    const Ref<MeshRenderer> source = Find<MeshRenderer>("Room/Floor");
    const Ref<MeshRenderer> merged = GameObject::Create("Merged")->AddComponent<MeshRenderer>();
    // The source lists its batch objects, and that link is how a new index finds the merged
    // renderer.
    source->GetGameObject().AddComponent<MeshWasBatched>()->Batches = {
        merged->GetGameObject().AddComponent<MeshBatch>()};
    source->SetEnabled(false);
    const int byDay = source->LightmapIndex;
    VessenLightingManager::SetTimeOfDay(TimeOfDay::Night);
    // The disabled source keeps its day index while the merged renderer receives the night one.
    // Checking both shows that the index was passed on and not merely set everywhere.
    EXPECT_EQ(source->LightmapIndex, byDay);
    EXPECT_GT(merged->LightmapIndex, byDay);
}

/// The light that reaches a point from all round, as its luminance, and how blue it is against red.
struct Sampled {
    float Luminance, Blueness;
};

// The three weights add up to 1, so an even grey of 0.5 gives a luminance of 0.5 and a blueness of
// 1. The floor under red keeps the division finite where a probe has no red at all.
Sampled LightAt(const LightProbes& probes, const Vector3& point) {
    const LightProbe probe = probes.Sample(point);
    const Vector3 light(probe.Red.w, probe.Green.w, probe.Blue.w);
    return {Dot(light, Vector3(0.2126f, 0.7152f, 0.0722f)), light.b / std::max(light.r, 1e-4f)};
}

// A night lit as brightly as the day, with only its windows dark, is no night: a room is lit after dark by its lamps,
// whose warm light falls off between them into the blue of the moon and the sky through the crown. Measured at the
// height of the hands, over the play space for how dark it is, and over the whole room for the pools and the blue.
using RoomsByNight = EngineTest;

TEST_F(RoomsByNight, AreFarDarkerThanByDayWithWarmPoolsOfLampLightAndBlueBetween) {
    // The rooms come from the folder listing, so a newly added scene is tested without a change
    // here and needs both bakes.
    for (const std::string& scene : Assets::ListFiles("Assets/Game/Platforms", Scene::Extension)) {
        SCOPED_TRACE(scene);
        const std::string stem = scene.substr(0, scene.size() - Scene::Extension.size());
        const auto day = BakedLighting::Load(stem + ".day.lighting"),
                   night = BakedLighting::Load(stem + ".night.lighting");
        // Both bakes are dereferenced below, so a missing one ends the whole test, and the rooms
        // after it are not measured.
        ASSERT_TRUE(day && night);
        float playByDay = 0.0f, playByNight = 0.0f;
        std::vector<Sampled> room;
        for (float x = -4.0f; x <= 4.0f; x += 1.0f)
            for (float z = -4.0f; z <= 4.0f; z += 1.0f) {
                // Keeps the grid to a disc. The limit is 16.81, so (4, 0) at 16 stays in and (4,
                // 1) at 17 is left out.
                if (x * x + z * z > 4.1f * 4.1f)
                    continue;
                room.push_back(LightAt(*night->Probes, {x, 1.2f, z}));
                // These 25 points all lie inside the disc, and day and night are summed over the
                // same ones, so the totals compare without averaging. The last entry of the room
                // list is the night sample just taken at this point.
                if (std::abs(x) <= 2.0f && std::abs(z) <= 2.0f) {
                    playByDay += LightAt(*day->Probes, {x, 1.2f, z}).Luminance;
                    playByNight += room.back().Luminance;
                }
            }
        // Whole samples are returned, picked by luminance, so the blueness compared below belongs
        // to the darkest and the brightest point, not to the bluest and the reddest.
        const auto [dimmest, brightest] = std::ranges::minmax(room, {}, &Sampled::Luminance);
        EXPECT_LT(playByNight, 0.35f * playByDay);
        EXPECT_GT(brightest.Luminance, 4.0f * dimmest.Luminance) << "no pool of lamplight";
        EXPECT_GT(dimmest.Blueness, 1.8f * brightest.Blueness) << "no blue between warm lamps";
    }
}

using LodTest = RunningHubTest;

TEST_F(LodTest, TheFirstLevelSeenHoldsUntilATeleport) {
    const Ref<LodGroup> group = Find<LodGroup>("Harp");
    // The first report settles level 1, and the second, from the other frame, must not change it.
    for (const char* level : {"Harp/FarFrame", "Harp/Frame"})
        Find<LODRenderer>(level)->OnBecameVisible();
    EXPECT_EQ(group->ForcedLevel(), 1);
    TeleportTool::Instance()->TeleportImmediately({.Position = {0, 0, 1}});
    EXPECT_EQ(group->ForcedLevel(), LodGroup::Automatic);
}

}
}
