/*
 * Steps a simulated player rig and checks what the player gets to see: the fade to black, signs
 * that face the head, help bubbles with their lines, and reused text cards. The shared fixture
 * fixes the head's pose and loads one object, the hand, which serves as the bubbles' target and as
 * host for coroutines. Durations are checked by counting steps, and places by turning line points
 * and text corners into world or view coordinates. The fade is read back from the shader global it
 * drives.
 */
#include "core/hud/FaceHead.h"
#include "core/hud/GlobalFade.h"
#include "core/hud/HelpBubble.h"
#include "core/hud/TextCard.h"
#include "engine/effects/LineRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

constexpr int StepsPerSecond = 72;

/// The player's head is at (3, 1, 0), looking along -X.
class HudTest : public RigTest {
protected:
    HudTest() {
        Body().Head = {{3.0f, 1.0f, 0.0f}, Euler(0.0f, -90.0f, 0.0f)};
        // This puts the hand three units straight ahead of the eyes, at eye height, so an offset
        // in z shows up as sideways in the view.
        LoadObjects(R"({"name": "Hand", "position": [0, 1, 0]})");
        hand = Find("Hand")->GetTransform();
        Step();
    }

    // The fallback of -1 lies outside the range of the fade, so a global that was never set cannot
    // pass for full black.
    static float Visibility() { return ShaderGlobals().GetFloat("_FadeToBlack", -1.0f); }

    // Line positions are local to the line's own transform; they are turned into world space to be
    // compared with the hand or a target.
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
    // With a duration of zero the layer is gone after one step, and the product falls back to the
    // other layer's 0.5 instead of going to 0.
    hand->StartCoroutine(GlobalFade::AnimateToAndRemove(0.0f, 0.0f, first));
    Step();
    EXPECT_EQ(Visibility(), 0.5f);

    const Routine toBlack = GlobalFade::AnimateTo(0.0f, 1.0f, second);
    // The value changes after the routine is made but before it starts. Halfway from 1 to 0 is
    // 0.5, while a start value taken at creation would give 0.25, so the routine must read it when
    // it first runs.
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
    // There is a camera with a high priority but no player rig, and the sign must neither pick
    // that camera nor turn before it switches itself off.
    Step(2);
    EXPECT_FALSE(Find<FaceHead>("Sign")->IsEnabled());
    EXPECT_VECTOR_NEAR(Find("Sign")->GetTransform().Forward(), Axis::Forward, 1e-5f);
}

TEST_F(GlobalFadeTest, QuittingLeavesThePictureClear) {
    GlobalFade::FadeToBlack().AddOverrideLayer(0.0f);
    // Starts at 0 so that the test also fails if the quitting callback does not run before the
    // engine is gone.
    float atQuit = 0.0f;
    engine->OnQuitting.Subscribe(nullptr, [&] { atQuit = ShaderGlobals().GetFloat("_FadeToBlack"); });
    engine.reset();
    EXPECT_EQ(atQuit, 1.0f);
}

TEST_F(HudTest, ABubbleTrailsItsTargetThenRetractsItsLineAndGoes) {
    const Vector3 offset(0, 0.2f, 0);
    const Ref<HelpBubble> bubble = HelpBubble::Spawn(hand, offset, "Hold on", true, true, 2.5f);
    // Destroyed long before its one second is over; the steps below run past that time and must
    // not trip over it.
    const Ref<HelpBubble> doomed = HelpBubble::Spawn(Vector3(), offset, "Gone early", false, 1.0f);
    EXPECT_FALSE(doomed->Line->IsActiveAndEnabled());
    Destroy(doomed->GetGameObject());

    hand->SetPosition({0, 1, 1});
    // The line's far end is on the hand at once, while the bubble has covered less than half of
    // the one unit the hand jumped.
    Step(3);
    EXPECT_LT(bubble->GetTransform().Position().z, 0.5f);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 1), hand->Position(), 1e-4f);
    // 72 * 11 / 4 is 198 steps in all, or 2.75 seconds: a quarter second past the lifetime of 2.5.
    // The line's far end is then halfway back to the bubble, and the remaining half takes the last
    // 18 steps or so.
    Step(StepsPerSecond * 11 / 4 - 3);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 0), hand->Position() + offset, 1e-3f);
    EXPECT_VECTOR_NEAR(LinePoint(bubble, 1), hand->Position() + offset * 0.5f, 0.015f);
    EXPECT_NEAR(StepUntil([&] { return !bubble; }), StepsPerSecond / 4, 2);
}

TEST_F(HudTest, ABubblesLineCanStartAtTheLeftOfItsText) {
    const auto left = HelpBubble::LineStartPosition::Left;
    // The offset is zero, so the line's sideways shift comes from the text alone, and the longer
    // text must push it further.
    const Ref<HelpBubble> brief = HelpBubble::Spawn(hand->Position(), {}, "Go", true, {}, left);
    const Ref<HelpBubble> wordy = HelpBubble::Spawn(hand->Position(), {}, "Go on, then", true, {}, left);
    Step(StepsPerSecond);
    // The head looks along -X, so its left is -Z.
    EXPECT_LT(LinePoint(brief, 0).z, -0.02f);
    EXPECT_LT(LinePoint(wordy, 0).z, LinePoint(brief, 0).z - 0.02f);

    const HelpBubble::Params& params = HelpBubble::Params::Instance();
    // No text is passed here, so what is shown has to come from the prefab itself.
    for (const Ref<GameObject>& prefab : {params.HelpBubblePrefab_Grab, params.HelpBubblePrefab_DeleteClone})
        EXPECT_NE(HelpBubble::Spawn(hand, {}, prefab)->GetComponentInChildren<TextBlock>()->Text(), "");
}

/// A hint that stands in the world and is read from wherever the player is: beside the eyes, it shrinks and slides
/// along its line into the view; in plain view it keeps its place and its size for the distance; out of sight, its
/// place.
TEST_F(HudTest, ABubbleReadUpCloseKeepsWithinTheView) {
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    const Vector2 pixels(Graphics::ScreenSize());
    const View view = camera->GetView(pixels.x / pixels.y);
    const auto corners = [](const HelpBubble& bubble) {
        const Ref<LayoutRect> body = bubble.Bubble->GetComponentInChildren<LayoutRect>();
        const Rect rect = body->LocalRect();
        std::vector<Vector3> world;
        for (const Vector2& corner :
             {rect.Min(), rect.Max(), Vector2(rect.x, rect.Max().y), Vector2(rect.Max().x, rect.y)})
            world.push_back(body->GetTransform().TransformPoint(Vector3(corner, 0.0f)));
        return world;
    };
    // Dividing by the depth gives slopes at distance one, the same measure as the view's edges. It
    // holds for points ahead of the eyes, and only the sliding case uses it.
    const auto onView = [&](const Vector3& point) {
        const Vector3 ahead = Inverse(view.Rotation) * (point - view.Position);
        return Vector2(ahead.x, ahead.y) / ahead.z;
    };
    struct Case {
        const char* what;
        Vector3 bottom, target;
        bool slides;
        std::optional<float> scale;  ///< of what turns to the head, where it is known
    };
    // The head is at (3, 1, 0) and looks along -X; its left is -Z.
    for (const Case& each : {
             // The first bubble starts 0.15 ahead and 0.18 to the left, a slope of 1.2, while its
             // target is straight ahead in x and z. In the second, 1.5 ahead over a reading
             // distance of 0.8 gives a scale of about 1.88.
             Case{"beside the eyes, its line ahead", {2.85f, 1.0f, -0.18f}, {2.4f, 0.85f, 0.0f}, true, {}},
             Case{"in plain view", {1.5f, 1.1f, 0.1f}, {1.5f, 0.8f, 0.0f}, false, 1.5f / 0.8f},
             Case{"behind the head", {3.6f, 1.2f, 0.0f}, {3.8f, 1.0f, 0.0f}, false, {}},
         }) {
        SCOPED_TRACE(each.what);
        const Ref<HelpBubble> bubble = HelpBubble::Spawn(each.target, each.bottom - each.target,
                                                         "Hold the left button on the handle, and step back");
        bubble->ReadingDistance = 0.8f;
        // A full second lets the slide and the scaling settle before anything is measured.
        Step(StepsPerSecond);
        const Vector3 standsAt = bubble->Facing->Position();
        EXPECT_EQ(Distance(standsAt, each.bottom) > 0.01f, each.slides);
        if (each.scale)
            EXPECT_NEAR(bubble->Facing->LocalScale().x, *each.scale, 0.02f);
        if (each.slides) {
            float left = 1e9f, right = -1e9f;
            for (const Vector3& corner : corners(*bubble)) {
                const Vector2 seen = onView(corner);
                EXPECT_TRUE(seen.x > view.Left && seen.x < view.Right && seen.y > view.Bottom && seen.y < view.Top);
                left = std::min(left, seen.x);
                right = std::max(right, seen.x);
            }
            EXPECT_LE(right - left, 0.46f * (view.Right - view.Left));
            // Its line still joins it to what it points at.
            EXPECT_VECTOR_NEAR(LinePoint(bubble, 0), bubble->Loc_BubbleBottom->Position(), 1e-3f);
            EXPECT_VECTOR_NEAR(LinePoint(bubble, 1), each.target, 1e-3f);
        }
        Destroy(bubble->GetGameObject());
    }
}

/// Over everything while it can be seen; hidden by a wall as the wall hides it; a thing that moves hides nothing.
TEST_F(HudTest, ABubbleBehindScenerySinksIntoTheWorld) {
    // The head is at (3, 1, 0) and looks along -X.
    LoadObjects(R"({"name": "Wall", "position": [1, 1, 2], "components": {"BoxCollider": {"Size": [0.1, 2, 1]}}},
                   {"name": "Fruit", "position": [1, 1, -2], "components": {"SphereCollider": {"Radius": 0.3},
                                                                           "Rigidbody": {"UseGravity": false}}})",
                "Scenery");
    Step();
    const auto onTop = [](const Ref<HelpBubble>& bubble) {
        return bubble->Bubble->GetComponentInChildren<Canvas>()->OnTop;
    };
    const Ref<HelpBubble> open = HelpBubble::Spawn(Vector3(0.0f, 1.0f, 0.0f), {}, "In sight");
    // From the head at (3, 1, 0) the sight line to this bubble crosses x = 1 at z = 2, the middle
    // of the wall. The next one crosses at z = -2, the middle of the fruit, which has a rigidbody
    // and so does not count as scenery.
    const Ref<HelpBubble> walled = HelpBubble::Spawn(Vector3(-1.0f, 1.0f, 4.0f), {}, "Behind the wall");
    const Ref<HelpBubble> fruit = HelpBubble::Spawn(Vector3(-1.0f, 1.0f, -4.0f), {}, "Behind the fruit");
    Step();
    EXPECT_TRUE(onTop(open));
    EXPECT_FALSE(onTop(walled));
    EXPECT_TRUE(onTop(fruit));
    Find("Wall")->SetActive(false);
    Step(2);
    EXPECT_TRUE(onTop(walled));
}

TEST_F(HudTest, CardsAreNamedSizedTurnedAndReusedBlank) {
    const Ref<TextCard> card = TextCard::Spawn("∞ apples for everyone", hand->Position(), 118, Axis::Back, Color::Red);
    Step();
    // The name keeps the first 15 characters, not bytes: the infinity sign takes three bytes in
    // UTF-8, so a cut at 15 bytes would lose the "ev".
    EXPECT_EQ(card->Name(), "TextCard: \"∞ apples for ev\"");
    EXPECT_FLOAT_EQ(card->Text->LocalRect().width, 175.0f);
    EXPECT_VECTOR_NEAR(card->GetTransform().Forward(), Axis::Back, 1e-4f);

    card->Return();
    TextCard::Return(nullptr);
    EXPECT_EQ(card->Text->Text(), "");
    // A returned card is handed out again, but while it is in use the next spawn must get another
    // one. Colour and direction of the earlier use must not carry over.
    ASSERT_EQ(TextCard::Spawn("Hi", hand->Position()), card);
    EXPECT_NE(TextCard::Spawn("Hi", {}), card);
    EXPECT_EQ(card->Text->GetColor(), Color::White);
    EXPECT_VECTOR_NEAR(card->GetTransform().Forward(), Axis::Right, 1e-4f);
}

TEST_F(HudTest, ATemporaryCardRisesAndReturnsItselfUnlessItWasReturnedFirst) {
    const Ref<TextCard> card = TextCard::SpawnTemporary("+1", {0, 1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(card->GetTransform().Position().y, 0.85f);
    // 158 steps and the roughly 58 that follow make 216, or three seconds from spawn to return.
    Step(158);
    EXPECT_NEAR(card->GetTransform().Position().y, 1.17f, 0.005f);
    EXPECT_NEAR(StepUntil([&] { return card->Text->Text().empty(); }), 58, 2);
    EXPECT_EQ(card->GetTransform().LocalScale(), Vector3(1.0f));

    TextCard::SpawnTemporary("+1", {0, 1, 0}, 1.0f)->Return();
    ASSERT_EQ(TextCard::Spawn("Stay", {0, 2, 0}), card);
    // Four seconds outlast the three of a temporary card, so a rise or return left over from the
    // earlier use would move or blank this text.
    Step(4 * StepsPerSecond);
    EXPECT_EQ(card->Text->Text(), "Stay");
    EXPECT_EQ(card->GetTransform().Position().y, 2.0f);
}

}
}
