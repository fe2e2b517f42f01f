/*
 * Checks two props in the running hub: a waterfall whose mist and fade follow its switch with a
 * delay, and a component that brings the rig back under the player's head.
 */
#include "core/player/RealPlayer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "game/presentation/RunningHubTest.h"
#include "game/props/SmallProps.h"
#include "game/props/Waterfall.h"

namespace vessen::inline tests {
namespace {

using PropsTest = RunningHubTest;

TEST_F(PropsTest, TheWaterfallsMistOutlastsItAndSurvivesAQuickRestart) {
    Waterfall& water = *Find<Waterfall>("Waterfall");
    const ParticleSystem& mist = *Find<ParticleSystem>("Waterfall/Foot/Mist");
    const auto fade = [] {
        return Find<Renderer>("Waterfall/Fall")->SharedMaterial()->Properties.GetFloat("_waterFade");
    };
    // One second off is too short to stop the mist, and the five seconds on that follow bring the
    // fade to 0. Fully off, the fade stands at 2.
    for (const bool on : {false, true, true, true, true, true}) {
        water.EnableWaterfall = on;
        Wait(1);
        EXPECT_TRUE(mist.IsPlaying());
    }
    EXPECT_NEAR(fade(), 0, 0.01f);
    water.EnableWaterfall = false;
    Wait(5);
    EXPECT_FALSE(mist.IsPlaying());
    EXPECT_NEAR(fade(), 2, 0.01f);
}

TEST_F(PropsTest, ThePlayerIsRecentredOnce) {
    PlayerRig& rig = *RealPlayer::Instance()->Rig;
    // Half a metre off centre, since 0.4 and 0.3 make 0.5. The product with (1, 0, 1) below leaves
    // height out of the comparison.
    headset->Body.Head.Position += Vector3(0.4f, 0, 0.3f);
    Step(2);
    const Vector3 origin = rig.GetTransform().Position();
    rig.GetGameObject().AddComponent<RecenterPlayerOnAwake>();
    Step(5);
    EXPECT_VECTOR_NEAR((rig.Head->GetTransform().Position() - origin) * Vector3(1, 0, 1), Vector3(), 0.001f);
}

}
}
