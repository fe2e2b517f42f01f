/*
 * Checks the tween shorthands against exact values by stepping a fixed clock and reading the
 * tweened object between steps. Each test starts its tweens or calls, advances them with Step and
 * compares the state reached so far. The fixture sets the 0.1 s step and loads the one card, whose
 * uneven scale matters to the scaling test.
 */
#include "utilities/tweening/TweenExtensions.h"

#include "engine/render/Material.h"
#include "engine/system/Time.h"
#include "support/EngineTest.h"
#include "utilities/tweening/LabColorPlugin.h"
#include "utilities/tweening/TweenLogHandler.h"

namespace vessen::inline tests {

using namespace TweenExtensions;

class TweenExtensionsTest : public EngineTest {
protected:
    TweenExtensionsTest() {
        Time::SetFixedDeltaTime(0.1f);
        LoadObjects(R"({"name": "Card", "scale": [1, 3, 1]})");
    }
};

TEST_F(TweenExtensionsTest, ColoursPassThroughLabOrChangeOnlyTheirAlpha) {
    const auto material = Assets::Create<Material>();
    material->Properties.SetColor("_BaseColor", Color::Red);
    material->Properties.SetColor("_Rim", Color::Red);
    DOColorLab(material, Color::Green, 0.2f).SetEase(Ease::Linear);
    DOColorLab(material, Color::Clear, "_Rim", 0.2f).SetPlugin(std::make_shared<LabColorPlugin>(true)).FromEnd();
    EXPECT_EQ(material->Properties.GetColor("_Rim"), Color::Red.WithAlpha(0.0f));
    Step();
    // A straight RGB blend would be at 0.5 red and 0.5 green halfway, so these values show that
    // the path runs through Lab.
    EXPECT_NEAR(material->Properties.GetColor("_BaseColor").r, 0.79f, 0.01f);
    EXPECT_NEAR(material->Properties.GetColor("_BaseColor").g, 0.67f, 0.01f);
    EXPECT_EQ(material->Properties.GetColor("_Rim"), Color::Red.WithAlpha(0.75f));
    EXPECT_THROW(DOColorLab(material, Color::Green, "_Missing", 1.0f), Error);
}

TEST_F(TweenExtensionsTest, ScalesUniformlyAndAddsUp) {
    const Ref<Transform> card = Find("Card")->GetTransform();
    const Tween tween = DOLocalScale(card, 2.0f, 0.2f).SetEase(Ease::Linear).SetLoops(2);
    Step();
    // From (1, 3, 1), tweening each axis by itself would put y at 2.5 halfway; 1.5 everywhere
    // shows one number driving all three.
    EXPECT_VECTOR_NEAR(card->LocalScale(), Vector3(1.5f), 1e-5f);
    EXPECT_NEAR(GetProgressNoLoops(tween), 0.25f, 1e-5f);
    EXPECT_EQ(KillActiveTweens(card, true)->LocalScale(), Vector3(2.0f));

    DOBlendableScaleBy(card, {1.0f});
    DOBlendableScaleBy(card, {0.5f});
    Step(4);
    // Killing with completion left 2.0, and both blendable tweens add to it: 2 + 1 + 0.5 = 3.5.
    EXPECT_VECTOR_NEAR(card->LocalScale(), Vector3(3.5f), 1e-5f);
}

TEST_F(TweenExtensionsTest, HandlerSilencesTweensWhileItExists) {
    const auto handler = Find("Card")->AddComponent<TweenLogHandler>();
    Tweens::DelayedCall(0.1f, [] { throw Error("unheard"); });
    Tweens::DelayedCall(0.2f, [] { throw Error("reported"); });
    Step();
    // The handler has to be gone before the second step, in which the 0.2 s call throws.
    DestroyImmediate(handler);
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("reported")));
}

}
