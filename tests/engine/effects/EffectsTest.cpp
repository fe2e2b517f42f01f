/*
 * Checks the meshes, positions and lifetimes of lines, trails and particles. The fixture builds an
 * object at (0, 0, 5) with one component made from a JSON fragment; the tests step time and
 * compare the result with hand-worked numbers.
 */
#include "engine/effects/LineRenderer.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/system/Time.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

class EffectsTest : public EngineTest {
protected:
    template <class T>
    Ref<T> Load(std::string_view fields) {
        // An eighth of a second is exact in binary, so repeated steps add up without rounding
        // error.
        Time::SetFixedDeltaTime(0.125f);
        LoadObjects(fmt::format(R"({{"name": "Effect", "position": [0, 0, 5], "components": {{"{}": {{{}}}}}}})",
                                ClassOf<T>().Name, fields));
        return Find<T>("Effect");
    }
};

TEST_F(EffectsTest, LineFacesTheViewerThroughRepeatedPoints) {
    const auto line = Load<LineRenderer>(R"("UseWorldSpace": false, "StartWidth": 0.2, "EndWidth": 0.4,
        "Positions": [[-1, 0, 0], [1, 0, 0], [1, 0, 0]])");
    EXPECT_VECTOR_NEAR(line->WorldBounds().Center, Vector3(0, 0, 5), 1e-5f);
    // The height is the larger end width, 0.4. The repeated last point has no direction of its own
    // and must not spoil the bounds.
    EXPECT_VECTOR_NEAR(line->WorldBounds().Size(), Vector3(2, 0.4f, 0), 1e-5f);
    line->SetPositionCount(1);
    EXPECT_EQ(line->CurrentMesh(), nullptr);
}

TEST_F(EffectsTest, TrailFollowsShiftsAndRunsOut) {
    const auto trail = Load<TrailRenderer>(R"("Time": 0.3)");
    for (const float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
        trail->GetTransform().SetPosition({x, 0, 0});
        Step();
    }
    trail->Shift(Axis::Up);
    // The points are 0, 0.125 and 0.25 s old, newest first; the one at x = 1 is 0.375 s old, past
    // the limit of 0.3, and has gone.
    EXPECT_THAT(trail->Positions(), ElementsAre(Vector3(4, 1, 0), Vector3(3, 1, 0), Vector3(2, 1, 0)));
    trail->Emitting = false;
    Step(3);
    EXPECT_EQ(trail->CurrentMesh(), nullptr);
}

TEST_F(EffectsTest, ParticlesKeepTheirRateOutliveAStopAndThenDrawNothing) {
    const auto smoke = Load<ParticleSystem>(R"("Rate": 12, "Spread": 0, "Speed": 2)");
    Step(4);
    smoke->Stop();
    smoke->Shift(Axis::Right);
    Step();
    // At 12 a second a step yields 1.5 particles, so the fraction must be carried over to make 6
    // in four steps.
    ASSERT_EQ(smoke->Particles().size(), 6u);
    // The oldest particle rose in four steps by 2 * 0.125 each, which gives y = 1; x = 1 comes
    // from the shift.
    EXPECT_VECTOR_NEAR(smoke->Particles().front().Position, Vector3(1, 1, 5), 1e-4f);
    EXPECT_NE(smoke->CurrentMesh(), nullptr);
    Step(8);
    EXPECT_EQ(smoke->CurrentMesh(), nullptr);
}

TEST_F(EffectsTest, BurstIsCappedAndTakesItsObjectWithIt) {
    const auto burst = Load<ParticleSystem>(R"("Burst": 50, "MaxParticles": 30, "DestroyWhenDone": true)");
    Step(2);
    EXPECT_EQ(burst->Particles().size(), 30u);
    EXPECT_FALSE(burst->IsPlaying());
    Step(8);
    // The reference turns false once the object has been destroyed.
    EXPECT_FALSE(burst);
}

}
