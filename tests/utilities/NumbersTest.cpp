/*
 * Tests the number helpers against values worked out by hand: remainders and medians, shuffled
 * decks, Lab colours, the splitting of rotations and matrices, and springs. None of them needs an
 * engine. Random results are checked by counting or by a second generator with the same seed.
 */
#include "support/EngineTest.h"
#include "utilities/numbers/AmbitMath.h"
#include "utilities/numbers/LabColor.h"
#include "utilities/numbers/NumUtils.h"
#include "utilities/numbers/ShuffleRandom.h"
#include "utilities/scene/TransformStruct.h"
#include "utilities/springs/Springs.h"

namespace vessen::inline tests {

TEST(Numbers, RemaindersMultiplesAndMedians) {
    // The result takes the sign of the modulus: -1 by 5 is 4, and 1 by -5 is -4. A modulus of 0
    // gives the value back, and INT32_MIN by -1 must be caught because the plain % operator
    // overflows there.
    for (const auto& [value, modulo, result] : {std::tuple{-1, 5, 4}, {1, -5, -4}, {7, 0, 7}, {INT32_MIN, -1, 0}})
        EXPECT_EQ(NumUtils::Mod(value, modulo), result);
    // -5 lies halfway between -10 and 0 and goes away from zero.
    EXPECT_EQ(NumUtils::NearestMultiple(-5, 10), -10);
    // Counting from 0.1 by 0.25, the neighbours of 1.0 are 0.85 and 1.1, and 1.1 is nearer.
    EXPECT_FLOAT_EQ(NumUtils::NearestValueByIncrement(0.1f, 1.0f, 0.25f), 1.1f);
    // 30 would map to 2 and is clamped to the end of the range.
    EXPECT_EQ(NumUtils::MapBetweenRanges(30, 10, 20, 0, 1, true), 1);
    EXPECT_EQ(NumUtils::Median(std::vector{4.0f, 1.0f, 3.0f, 2.0f}), 2.5f);
}

TEST(Numbers, EveryDeckDealsEachValueEqually) {
    Random random;
    // Three values twice each make a deck of six, so every six draws must hold each value twice,
    // also after a reshuffle.
    ShuffleRandom deck(random, 3, 2);
    for (int round = 0; round < 3; ++round) {
        std::array<int, 3> counts{};
        for (int i = 0; i < 6; ++i)
            ++counts.at(deck.Next());
        EXPECT_THAT(counts, ElementsAre(2, 2, 2));
    }
}

// The twin repeats the deck's random numbers: one key for each card, with the values running 0 to
// 3 twice. Sorting by key must give the dealt order, so a change in how many numbers are drawn, or
// when, breaks this.
TEST(Numbers, ADeckIsDealtInTheOrderOfItsCardsKeys) {
    Random random(7), twin(7);
    ShuffleRandom deck(random, 4, 2);
    std::vector<std::pair<double, int>> cards;
    for (int i = 0; i < 8; ++i)
        cards.emplace_back(twin.NextDouble(), i % 4);
    std::ranges::sort(cards);
    for (const auto& [key, value] : cards)
        EXPECT_EQ(deck.Next(), value) << key;
}

TEST(Numbers, LabColoursComeBackAndOnlyTheTweeningKindLeavesTheGamut) {
    const Tweening::LabColor red = Tweening::LabColor::From(Color::Red);
    EXPECT_VECTOR_NEAR(Vector3(red.L, red.A, red.B), Vector3(53.24f, 80.09f, 67.2f), 0.05f);
    const Color back = LabColor::FromColor({0.2f, 0.5f, 0.8f}).ToColor();
    EXPECT_VECTOR_NEAR(Vector3(back.r, back.g, back.b), Vector3(0.2f, 0.5f, 0.8f), 0.002f);
    // This colour needs less than no red. The tweening kind keeps the negative value, while the
    // other clamps it to 0.
    EXPECT_LT((Tweening::LabColor{50, -120, 0}.ToColor().r), 0);
    EXPECT_EQ((LabColor{50, -120, 0}.ToColor().r), 0);
}

TEST(Numbers, RotationsAndMatricesComeApart) {
    const Quaternion swing = AngleAxis(40, Axis::Right), twist = AngleAxis(70, Axis::Up);
    EXPECT_LT(Angle(AmbitMath::SwingTwistDecomposition(swing * twist, Axis::Up).Twist, twist), 0.01f);
    Matrix4 matrix = ComposeMatrix({1, 2, 3}, swing, {2, 3, 4});
    EXPECT_VECTOR_NEAR(TransformHelpers::GetTRS(matrix).Value().Scale, Vector3(2, 3, 4), 1e-5f);
    EXPECT_LT(Angle(TransformHelpers::GetTRS(matrix).Value().Rotation, swing), 0.01f);
    // Tilts the second axis towards the first. They are no longer at right angles, and no rotation
    // and scale can describe that.
    matrix[1].x = 1;
    EXPECT_FALSE(TransformHelpers::GetTRS(matrix));
}

TEST(Springs, StepSemiImplicitlyAndTurnTheShorterWay) {
    SpringFloat spring(10, 1);
    spring.TargetValue = 1;
    spring.Step(0.5f, true);
    // The spring starts at rest, so it moves in its first step only because the velocity is
    // updated before the value.
    EXPECT_FLOAT_EQ(spring.CurrentValue, 0.1f);

    SpringQuaternion turn(10, 1);
    turn.TargetValue = AngleAxis(350, Axis::Up);
    turn.Step(0.01f);
    // 350 degrees is reached by turning back 10. The speed after the step is 10 * -10 degrees *
    // 0.01 s, or -1 degree per second.
    EXPECT_NEAR(turn.CurrentVelocity.y, -DegToRad, 1e-5f);
}

}
