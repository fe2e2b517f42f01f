/*
 * Checks that a clone recording is refused while a hand holds a lily pad and allowed once the pad
 * is released. The fixture loads a pad and the rule and keeps the tool; the test grips with the
 * right hand, taps the left hand's button, then repeats the tap with the grip open.
 */
#include "prototype/setup/LilypadCloneCancel.h"
#include "core/assistants/CloningTool.h"
#include "core/hud/TextCard.h"
#include "engine/ui/TextBlock.h"
#include "game/plants/LilypadPlant.h"
#include "kappel/hands/KVRHand.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

class LilypadCloneCancelTest : public RigTest {
protected:
    LilypadCloneCancelTest() {
        LoadObjects(R"({"name": "Pad", "template": "Assets/Game/Plants/Lilypad", "position": [0, 0.5, 1]},
                       {"name": "Rule", "components": {"LilypadCloneCancel": {}}})");
        Step();
        tool = FindObjectOfType<CloningTool>();
    }

    // The steps after release let the button be seen up, so a second call counts as a fresh press.
    void TapCloneButton() {
        Body().Left.Primary = true;
        Step(2);
        Body().Left.Primary = false;
        Step(3);
    }

    // Cards are told apart by their text; an empty Ref means that none carries the warning.
    static Ref<TextCard> Warning() {
        for (const Ref<TextCard>& card : FindObjectsOfType<TextCard>())
            if (card->Text->Text() == LilypadCloneCancel::Warning)
                return card;
        return {};
    }

    Ref<CloningTool> tool;
};

TEST_F(LilypadCloneCancelTest, AHeldPadCancelsTheRecordingWithACardAboveItAndALetGoPadDoesNot) {
    const Ref<LilypadPlant> pad = Find<LilypadPlant>("Pad");
    // The hand has to be at the pad before the grip closes, or it would take hold of nothing.
    Body().Right.Pose.Position = pad->GetTransform().Position() + Vector3(0.25f, 0.03f, 0.0f);
    Step(2);
    Body().Right.Grip = 1.0f;
    Step(3);
    ASSERT_TRUE(Right().IsInteracting());

    TapCloneButton();
    EXPECT_FALSE(tool->IsRecording());
    const Ref<TextCard> card = Warning();
    ASSERT_TRUE(card);
    Step(RoundToInt(0.8f / Time::FixedDeltaTime()));  // as it rises into place
    EXPECT_GT(card->GetTransform().Position().y, pad->TopRigidbody->GetTransform().Position().y + 0.1f);

    Body().Right.Grip = 0.0f;
    Step(5);
    TapCloneButton();
    EXPECT_TRUE(tool->IsRecording());
}

}
}
