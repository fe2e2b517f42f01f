#include "core/hud/FaceHead.h"
#include "core/hud/GlobalFade.h"
#include "core/hud/HelpBubble.h"
#include "core/hud/TextCard.h"
#include "engine/effects/LineRenderer.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

constexpr int StepsPerSecond = 72;

/// The player's head is at (3, 1, 0), looking along -X.
class HudTest : public RigTest {
protected:
    HudTest() {
        Body().Head = {{3.0f, 1.0f, 0.0f}, Euler(0.0f, -90.0f, 0.0f)};
        LoadObjects(R"({"name": "Hand", "position": [0, 1, 0]})");
        hand = Find("Hand")->GetTransform();
        Step();
    }

    static float Visibility() { return ShaderGlobals().GetFloat("_FadeToBlack", -1.0f); }

    static Vector3 LinePoint(Ref<HelpBubble> bubble, int index) {
        return bubble->Line->GetTransform().TransformPoint(bubble->Line->Position(index));
    }

    Ref<Transform> hand;
};

TEST_F(HudTest, TheFadeIsTheProductOfItsLayersAndTakesWholeSteps) {
    ModifierStack<float>& fade = GlobalFade::FadeToBlack();
    EXPECT_EQ(Visibility(), 1.0f);
    const ModifierLayer<float> first = fade.AddOverrideLayer(0.5f), second = fade.AddOverrideLayer(0.5f);
    EXPECT_EQ(Visibility(), 0.25f);
    hand->StartCoroutine(GlobalFade::AnimateToAndRemove(0.0f, 0.0f, first));
    Step();
    EXPECT_EQ(Visibility(), 0.5f);

    const Routine toBlack = GlobalFade::AnimateTo(0.0f, 1.0f, second);
    second.SetValue(1.0f);
    hand->StartCoroutine(toBlack);
    Step(StepsPerSecond / 2);
    EXPECT_NEAR(Visibility(), 0.5f, 1e-4f);
    EXPECT_EQ(StepUntil([] { return Visibility() == 0.0f; }), StepsPerSecond / 2);
}

using GlobalFadeTest = EngineTest;

using FaceHeadTest = HarnessTest;

TEST_F(FaceHeadTest, WithoutARealPlayerItTurnsItselfOffWhateverCameraThereIs) {
    StartHarness();
    LoadObjects(R"({"name": "Camera", "position": [0, 0, -5], "components": {"Camera": {"Priority": 9}}},
                   {"name": "Sign", "components": {"FaceHead": {}}})");
    Step(2);
    EXPECT_FALSE(Find<FaceHead>("Sign")->IsEnabled());
    EXPECT_VECTOR_NEAR(Find("Sign")->GetTransform().Forward(), Axis::Forward, 1e-5f);
}

TEST_F(GlobalFadeTest, QuittingLeavesThePictureClear) {
    GlobalFade::FadeToBlack().AddOverrideLayer(0.0f);
    float atQuit = 0.0f;
    engine->OnQuitting.Subscribe(nullptr, [&] { atQuit = ShaderGlobals().GetFloat("_FadeToBlack"); });
    engine.reset();
    EXPECT_EQ(atQuit, 1.0f);
}

TEST_F(HudTest, ABubbleTrailsItsTargetThenRetractsItsLineAndGoes) {
    const Vector3 offset(0, 0.2f, 0);
    const Ref<HelpBubble> bubble = HelpBubble::Spawn(hand, offset, "Hold on", true, true, 2.5f);
    const Ref<HelpBubble> doomed = HelpBubble::Spawn(Vector3(), offset, "Gone early", false, 1.0f);
    EXPECT_FALSE(doomed->Line->IsActiveAndEnabled());
    Destroy(doomed->GetGameObject());

    hand->SetPosition({0, 1, 1});
    Step(3);
    EXPECT_LT(bubble->GetTransform().Position().z, 0.5f);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 1), hand->Position(), 1e-4f);
    Step(StepsPerSecond * 11 / 4 - 3);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 0), hand->Position() + offset, 1e-3f);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 1), hand->Position() + offset * 0.5f, 0.015f);
    EXPECT_NEAR(StepUntil([&] { return !bubble; }), StepsPerSecond / 4, 2);
}

TEST_F(HudTest, ABubblesLineCanStartAtTheLeftOfItsText) {
    const auto left = HelpBubble::LineStartPosition::Left;
    const Ref<HelpBubble> brief = HelpBubble::Spawn(hand->Position(), {}, "Go", true, {}, left);
    const Ref<HelpBubble> wordy = HelpBubble::Spawn(hand->Position(), {}, "Go on, then", true, {}, left);
    Step(StepsPerSecond);
    // The head looks along -X, so its left is -Z.
    EXPECT_LT(LinePoint(brief, 0).z, -0.02f);
    EXPECT_LT(LinePoint(wordy, 0).z, LinePoint(brief, 0).z - 0.02f);

    const HelpBubble::Params& params = HelpBubble::Params::Instance();
    for (const Ref<GameObject>& prefab : {params.HelpBubblePrefab_Grab, params.HelpBubblePrefab_DeleteClone})
        EXPECT_NE(HelpBubble::Spawn(hand, {}, prefab)->GetComponentInChildren<TextBlock>()->Text(), "");
}

TEST_F(HudTest, CardsAreNamedSizedTurnedAndReusedBlank) {
    const Ref<TextCard> card = TextCard::Spawn("∞ apples for everyone", hand->Position(), 118, Axis::Back, Color::Red);
    Step();
    EXPECT_EQ(card->Name(), "TextCard: \"∞ apples for ev\"");
    EXPECT_FLOAT_EQ(card->Text->LocalRect().width, 175.0f);
    EXPECT_VECTOR_NEAR(card->GetTransform().Forward(), Axis::Back, 1e-4f);

    card->Return();
    TextCard::Return(nullptr);
    EXPECT_EQ(card->Text->Text(), "");
    ASSERT_EQ(TextCard::Spawn("Hi", hand->Position()), card);
    EXPECT_NE(TextCard::Spawn("Hi", {}), card);
    EXPECT_EQ(card->Text->GetColor(), Color::White);
    EXPECT_VECTOR_NEAR(card->GetTransform().Forward(), Axis::Right, 1e-4f);
}

TEST_F(HudTest, ATemporaryCardRisesAndReturnsItselfUnlessItWasReturnedFirst) {
    const Ref<TextCard> card = TextCard::SpawnTemporary("+1", {0, 1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(card->GetTransform().Position().y, 0.85f);
    Step(158);
    EXPECT_NEAR(card->GetTransform().Position().y, 1.17f, 0.005f);
    EXPECT_NEAR(StepUntil([&] { return card->Text->Text().empty(); }), 58, 2);
    EXPECT_EQ(card->GetTransform().LocalScale(), Vector3(1.0f));

    TextCard::SpawnTemporary("+1", {0, 1, 0}, 1.0f)->Return();
    ASSERT_EQ(TextCard::Spawn("Stay", {0, 2, 0}), card);
    Step(4 * StepsPerSecond);
    EXPECT_EQ(card->Text->Text(), "Stay");
    EXPECT_EQ(card->GetTransform().Position().y, 2.0f);
}

}
}
