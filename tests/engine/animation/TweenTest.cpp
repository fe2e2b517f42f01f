/*
 * Checks tweens and sequences against values worked out by hand, moving time on in whole fixed
 * steps. The fixture sets the step to 0.1 s and loads one object at height 1; the tests start
 * tweens on its transform and share one counter that shows which callbacks ran.
 */
#include "engine/animation/Tweens.h"
#include "engine/system/Error.h"
#include "engine/system/Time.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

class TweenTest : public EngineTest {
protected:
    TweenTest() {
        Time::SetFixedDeltaTime(0.1f);
        LoadObjects(R"({"name": "Card", "position": [0, 1, 0]})");
        card = Find("Card")->GetTransform();
    }

    Ref<Transform> card;
    int completions = 0;
    std::function<void()> count = [this] { ++completions; };
};

TEST_F(TweenTest, WaitsThenEasesOutFromWhereTheTargetThenIs) {
    const Tween tween = Tweens::MoveY(card, 4.0f, 0.4f).SetRelative().SetDelay(0.2f).OnComplete(count);
    Step();
    card->SetPosition({5, 2, 0});
    Step(3);
    // Four steps less the delay leave 0.2 of 0.4 s, and easing out gives 1 - 0.5 * 0.5 = 0.75, so
    // y = 2 + 0.75 * 4 = 5. The start is 2, as the height is read when the delay ends.
    EXPECT_VECTOR_NEAR(card->Position(), Vector3(5, 5, 0), 1e-4f);
    Step(2);
    EXPECT_EQ(card->Position(), Vector3(5, 6, 0));
    EXPECT_FALSE(tween.IsActive());
    Step();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LoopsBackAndForth) {
    Tweens::ScaleZ(card, 3.0f, 0.2f).SetEase(Ease::Linear).SetLoops(Tween::Endless, LoopType::Yoyo);
    for (const float expected : {2.0f, 3.0f, 2.0f, 1.0f, 2.0f}) {
        Step();
        EXPECT_NEAR(card->LocalScale().z, expected, 1e-4f);
    }
}

TEST_F(TweenTest, SequenceChainsAndJoins) {
    Sequence::Create()
        .Append(Tweens::MoveY(card, 2.0f, 0.15f))
        .AppendCallback(count)
        .Append(Tweens::MoveY(card, 3.0f, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(card, Vector3(0.0f), 0.2f).SetEase(Ease::Linear))
        .OnComplete([this] { completions += 10; });
    Step(2);
    // The first move ends at 0.15 s, so at 0.2 s the joined pair is 0.05 of 0.2 s along, a
    // quarter.
    EXPECT_NEAR(card->Position().y, 2.25f, 1e-4f);
    EXPECT_NEAR(card->LocalScale().x, 0.75f, 1e-4f);
    Step(3);
    EXPECT_NEAR(card->Position().y, 3.0f, 1e-4f);
    EXPECT_EQ(completions, 11);
}

TEST_F(TweenTest, EndsByKillByLossOfTargetAndByFault) {
    Tweens::MoveY(card, 9.0f, 1.0f).OnComplete(count);
    Tweens::Kill(card, true);
    EXPECT_EQ(card->Position().y, 9.0f);

    Tweens::MoveY(card, 0.0f, 0.1f).OnComplete(count);
    Tweens::Kill(card);
    Step();
    EXPECT_EQ(card->Position().y, 9.0f);

    Sequence::Create().Append(Tweens::MoveY(card, 0.0f, 0.1f)).OnComplete(count);
    DestroyImmediate(card->GetGameObject());
    Tweens::DelayedCall(0.1f, [] { throw Error("broken"); });
    Tweens::DelayedCall(0.1f, count);
    Step(2);
    // One count comes from the kill that completes and one from the last delayed call, which runs
    // although the call before it threw. The plain kill and the sequence that lost its target add
    // none.
    EXPECT_EQ(completions, 2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

}
