/*
 * Plays a small level through its order of dialogue by moving tokens in and out of a trigger box.
 * The constructor loads the dialogue, the slot and two tokens lying outside it; Lay then moves a
 * token and waits, and Shown reads what the scroller holds. The checks build on each other, since
 * each count includes the lines shown before.
 */
#include "prototype/scenarios/SimpleScene.h"
#include "game/dialogue/DialogueSceneAsset.h"
#include "game/dialogue/DialogueScroller.h"
#include "support/RigTest.h"

namespace vessen {
namespace {

// The text goes into the JSON unescaped, so it must hold no quote or backslash.
std::string Scene(std::string_view identifier, std::string_view line) {
    return fmt::format(R"({{"$type": "DialogueSceneAsset", "Identifier": "{}", "Lines": [{{"Text": "{}"}}]}})",
                       identifier, line);
}

class SimpleSceneTest : public RigTest {
protected:
    SimpleSceneTest() {
        LoadObjects(fmt::format(R"({{"template": "Assets/Game/Dialogue/Dialogue"}},
            {{"name": "Slot", "position": [0, 1, 2], "components": {{"BoxCollider": {{"Size": 0.3, "IsTrigger": true}}}}}},
            {{"name": "Level1Token", "position": [-2, 1, 2], "components": {{
              "Rigidbody": {{"UseGravity": false}}, "SphereCollider": {{"Radius": 0.04}}}}}},
            {{"name": "Level2Token", "position": [2, 1, 2], "components": {{
              "Rigidbody": {{"UseGravity": false}}, "SphereCollider": {{"Radius": 0.04}}}}}},
            {{"name": "Floorboards", "components": {{"SimpleScene": {{"TokenInput": "/Slot", "Dialogue": "/Dialogue",
              "PlaceholderTutorial": {}, "FirstTokenPlaced": {}, "IntroduceCharacter": {}}}}}}})",
                                Scene("tutorial", "Lay a token in the slot."), Scene("first", "The boards part."),
                                Scene("character", "Someone is here.")));
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const DialogueLine& line : DialogueScroller::Instance()->Lines)
            texts.push_back(line.Text);
        return texts;
    }

    void Lay(std::string_view token, const Vector3& at) {
        Find(token)->GetTransform().SetPosition(at);
        // A new scene's first line comes half a second after it is asked for.
        Step(RoundToInt(1.0f / Time::FixedDeltaTime()));
    }
};

TEST_F(SimpleSceneTest, TheSecondTokenCountsOnlyAfterTheFirst) {
    // The tutorial line is due between 4.5 and 6 seconds in: none may show at the first mark, and
    // one must within 1.5 seconds more.
    Step(RoundToInt(4.5f / Time::FixedDeltaTime()));
    EXPECT_TRUE(Shown().empty());
    StepUntil([this] { return !Shown().empty(); }, RoundToInt(1.5f / Time::FixedDeltaTime()));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Lay a token in the slot."});

    Lay("Level2Token", {0.0f, 1.0f, 2.0f});
    EXPECT_EQ(Shown().size(), 1u);
    // The second token leaves the slot so that laying it there later is a new entry into the
    // trigger.
    Lay("Level2Token", {2.0f, 1.0f, 2.0f});
    Lay("Level1Token", {0.0f, 1.0f, 2.0f});
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown().back(), "The boards part.");
    // Taking the first token out and laying it again must add nothing, so the count stays at two.
    Lay("Level1Token", {-2.0f, 1.0f, 2.0f});
    Lay("Level1Token", {0.0f, 1.0f, 2.0f});
    EXPECT_EQ(Shown().size(), 2u);

    Lay("Level2Token", {0.0f, 1.0f, 2.0f});
    ASSERT_EQ(Shown().size(), 3u);
    EXPECT_EQ(Shown().back(), "Someone is here.");
}

}
}
