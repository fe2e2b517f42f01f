/*
 * Plays clips, state machines and timelines on a small stage and checks the values they write and
 * the events they send. Load sets a fixed step of 0.1 s and builds Stage, with a probe and the
 * player under test, over a child named Door. Tracks write to the probe's fields and the door,
 * while events and markers end up in the probe's Heard. A test that restarts must load again, as
 * Load is what sets probe and door.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/render/Renderer.h"
#include "engine/system/Time.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {

/// Writes down the events and markers that reach it.
class AnimationProbe final : public Component, public INotificationReceiver {
public:
    float Amount = 0.0f;
    std::string Caption;
    std::vector<std::string> Heard;
    std::function<void(PlayableDirector&)> OnMarker;

    // Tracks and events name these members in text, so they must be listed here under the names
    // the assets use.
    static void Describe(TypeInfo<AnimationProbe>& type) {
        type.Field("Amount", &AnimationProbe::Amount)
            .Field("Caption", &AnimationProbe::Caption)
            .Method("Hear", &AnimationProbe::Hear);
    }

    void Hear(const std::string& word) { Heard.push_back(word); }
    void OnNotify(PlayableDirector& origin, const Marker& marker) override {
        // Markers without text, such as the bare 0.2 in LoadTimeline, are noted as a star.
        Hear(marker.As<StringMarker>() ? marker.As<StringMarker>()->Data : "*");
        if (OnMarker)
            OnMarker(origin);
    }
};
VESSEN_REGISTER(AnimationProbe);

class AnimationTest : public EngineTest {
protected:
    template <class T>
    Ref<T> Load(std::string_view player) {
        Time::SetFixedDeltaTime(0.1f);
        LoadObjects(fmt::format(R"({{"name": "Stage", "components": {{"AnimationProbe": {{}}, {}}},
            "children": [{{"name": "Door", "position": [7, 0, 0], "components": {{"MeshRenderer": {{}}}}}}]}})",
                                player));
        probe = Find<AnimationProbe>("Stage");
        door = Find("Stage/Door")->GetTransform();
        return Find<T>("Stage");
    }

    Ref<PlayableDirector> LoadTimeline(std::string_view wrap) {
        return Load<PlayableDirector>(fmt::format(R"("PlayableDirector": {{"WrapMode": "{}", "PlayOnAwake": true,
            "Timeline": {{"$type": "Timeline", "Tracks": {{"Amount": [[0, 0], [0.4, 4]]}},
                          "Markers": [[0, "start"], 0.2, [0.4, "end"]]}}}})",
                                                  wrap));
    }

    Ref<AnimationProbe> probe;
    Ref<Transform> door;
};

TEST_F(AnimationTest, TracksReachEveryKindOfProperty) {
    const auto player = Load<ClipPlayer>(R"("ClipPlayer": {"Clip": {"$type": "AnimationClip", "Tracks": {
        "Door.position.y": [[0, 0], [1, 4, "InQuad"]], "Door.rotation": [[0, 0], [1, [0, 540, 0]]], "Door.scale": 2,
        "Door.active": [[0, true], [0.6, false]], "Door._Glow": [[0, "#000000"], [1, "#FF0000"]],
        ":AnimationProbe.Amount": [[0.25, 1], [0.75, 3]], "/Stage.Caption": [[0, "a"], [0.5, "b"]],
        "$global._Wind": [[0, 0], [1, 8]]}, "Events": [[0.7, "Hear", "late"], [0, "Hear", "first"]]}})");
    Step(5);
    // At 0.5 s InQuad gives 4 * 0.5 * 0.5 = 1, and the turn is at 270 of 540 degrees, which faces
    // left; the short way round would give 90 and face right. The glow is halfway in sRGB, 0.5,
    // which is 0.214 in linear light, and Amount is halfway between its keys, at 2.
    EXPECT_VECTOR_NEAR(door->LocalPosition(), Vector3(7, 1, 0), 1e-4f);
    EXPECT_VECTOR_NEAR(door->Forward(), Axis::Left, 1e-4f);
    EXPECT_EQ(door->LocalScale(), Vector3(2));
    EXPECT_TRUE(door->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(door->GetComponent<Renderer>()->Properties().Find("_Glow")->Linear.x, 0.214f, 1e-3f);
    EXPECT_NEAR(probe->Amount, 2.0f, 1e-4f);
    EXPECT_EQ(probe->Caption, "b");
    EXPECT_NEAR(ShaderGlobals().GetFloat("_Wind"), 4.0f, 1e-4f);
    Step();
    EXPECT_FALSE(door->GetGameObject().IsActiveSelf());

    DestroyImmediate(door->GetGameObject());
    Step(4);
    EXPECT_FALSE(player->IsPlaying());
    // Sampling writes the values at that time but sends no events, so Heard holds each word once,
    // in order of time and not of listing.
    player->Sample(*player->Clip, 0.25f);
    EXPECT_EQ(probe->Amount, 1.0f);
    EXPECT_THAT(probe->Heard, ElementsAre("first", "late"));
}

TEST_F(AnimationTest, NamesWhatLeadsNowhereAndPlaysTheRest) {
    Load<ClipPlayer>(R"("ClipPlayer": {"Clip": {"$type": "AnimationClip", "Events": [[0, "Hear"]],
        "Tracks": {"Gate.scale": 1, "Door.Height": 1, "Door.scale": "big", "Amount": 5}}})");
    Step();
    EXPECT_EQ(probe->Amount, 5.0f);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no object [Gate]"), HasSubstr("no field [Height]"),
                                              HasSubstr("is not a number"), HasSubstr("needs an argument")));
}

TEST_F(AnimationTest, RefusesMalformedAssets) {
    const std::pair<std::string, std::string> cases[] = {
        {R"("AnimationClip", "Tracks": {"scale": [[1, 0], [0, 1]]})", "track [scale]: the key [0,1] is out of order"},
        {R"("AnimationClip", "Tracks": {"scale": [[0, 0, "Wobbly"]]})", "Wobbly"},
        {R"("Timeline", "Markers": ["start"])", "a marker is"},
        {R"("AnimatorController", "States": {"A": {}}, "Transitions": [{"To": "B"}])", "no state [B]"},
        {R"("AnimatorController", "States": {"A": {}}, "Transitions": [{"To": "A", "When": "x > 1"}])",
         "no parameter [x]"}};
    // Each case begins with the type's name, as it is pasted in after $type.
    for (int index = 0; const auto& [fields, message] : cases) {
        const std::string path = fmt::format("Assets/Test/Bad{}", index++);
        WriteAsset(path + ".asset", R"({"$type": )" + fields + "}");
        EXPECT_THAT([&] { Assets::LoadObject(path); }, testing::ThrowsMessage<ContentError>(HasSubstr(message)));
    }
}

// Sleep waits for its condition; Rise has none and passes to Eat when its 0.4 s are over. The way
// to Flinch names no From, so it is open from any state. Jaw starts at weight 0 and takes its
// place in time from Flex, not from the clock.
constexpr std::string_view Beast = R"("Animator": {"Controller": {"$type": "AnimatorController",
    "Parameters": {"Stage": 0, "Hungry": true, "Flinch": "trigger", "Flex": 0},
    "States": {"Sleep": {"Tracks": {"Amount": 0}},
               "Rise": {"Tracks": {"Amount": [[0, 0], [0.4, 4]]}, "Events": [[0.1, "Hear", "yawn"]]},
               "Eat": {"Loop": true, "Duration": 0.2, "Notify": true, "Events": [[0.1, "Hear", "chew"]]},
               "Flinch": {"Tracks": {"Amount": 10}}},
    "Transitions": [{"From": "Sleep", "To": "Rise", "When": "Stage >= 1 && Hungry"}, {"From": "Rise", "To": "Eat"},
                    {"To": "Flinch", "When": "Flinch", "Fade": 0.2}],
    "Layers": {"Jaw": {"Weight": 0, "States": {"Open": {"TimeFrom": "Flex", "Tracks": {"Door.position.x": [[0, 9], [2, 13]]}}}}}}})";

TEST_F(AnimationTest, StateMachineFollowsItsConditions) {
    const auto animator = Load<Animator>(Beast);
    animator->OnStateEnter.Subscribe(probe,
                                     [&](const AnimatorStateInfo& state) { probe->Hear(std::string(state.Name)); });
    animator->SetInteger("Stage", 1);
    animator->SetBool("Hungry", false);
    Step(2);
    EXPECT_EQ(animator->CurrentState().Name, "Sleep");
    animator->SetBool("Hungry", true);
    Step(7);
    // Rise takes 0.4 of the 0.7 s, which leaves 0.3 for Eat: its loop of 0.2 chews at 0.1 and 0.3.
    // Only Eat has Notify, so Rise is not heard entering.
    EXPECT_THAT(probe->Heard, ElementsAre("yawn", "Eat", "chew", "chew"));

    animator->SetTrigger("Flinch");
    Step();
    // One step is half the fade of 0.2 s, so Amount is halfway from the 4 left by Rise to 10.
    EXPECT_NEAR(probe->Amount, 7.0f, 1e-3f);
    EXPECT_FALSE(animator->GetBool("Flinch"));
    Step();
    EXPECT_NEAR(probe->Amount, 10.0f, 1e-3f);

    animator->SetFloat("Flex", 0.5f);
    animator->SetLayerWeight(animator->LayerIndex("Jaw"), 0.5f);
    Step();
    // Flex is a share of the clip: 0.5 gives 11, halfway from 9 to 13, and half weight blends that
    // with the door's own 7 to 9.
    EXPECT_NEAR(door->LocalPosition().x, 9.0f, 1e-4f);
}

TEST_F(AnimationTest, SavedStateGoesOnWithoutRepeatingEvents) {
    Ref<Animator> animator = Load<Animator>(Beast);
    animator->Speed = 2.0f;
    animator->Play("Rise");
    Step();
    const AnimatorStateInfo saved = animator->CurrentState();
    Restart();
    animator = Load<Animator>(Beast);
    animator->Play(saved.FullPathHash, 0, saved.NormalizedTime);
    Step();
    // At double speed the first step reached 0.2 s, half of Rise. The new animator goes on at
    // normal speed to 0.3 s, so Amount is 3, and the yawn at 0.1 is not heard again.
    EXPECT_NEAR(probe->Amount, 3.0f, 1e-4f);
    EXPECT_THAT(probe->Heard, IsEmpty());
}

TEST_F(AnimationTest, TimelineEndsAsItsDirectorSays) {
    const struct {
        std::string_view Wrap;
        std::vector<std::string> Heard;
        bool Playing;
        float Amount;
    } cases[] = {{"Stop", {"start", "*", "end", "stopped"}, false, 4},
                 {"Hold", {"start", "*", "end"}, true, 4},
                 {"Loop", {"start", "*", "end", "start", "*"}, true, 2}};
    for (const auto& expected : cases) {
        Restart();
        const auto director = LoadTimeline(expected.Wrap);
        director->OnStopped.Subscribe(probe, [listener = probe] { listener->Hear("stopped"); });
        // Six steps make 0.6 s, 0.2 past the end: Loop is then 0.2 into its second round, with
        // Amount 2 and the first two markers heard again, while Hold stays at the last value and
        // still counts as playing.
        Step(6);
        EXPECT_EQ(probe->Heard, expected.Heard);
        EXPECT_EQ(director->IsPlaying(), expected.Playing);
        EXPECT_NEAR(probe->Amount, expected.Amount, 1e-4f);
    }
}

TEST_F(AnimationTest, TimelineSeeksSilentlyResumesAndYieldsToItsReceivers) {
    const auto director = LoadTimeline("Loop");
    // Jumping past the markers at 0 and 0.2 must not send them.
    director->SetTime(0.2);
    director->Pause();
    Step(3);
    director->Play();
    Step();
    EXPECT_NEAR(probe->Amount, 3.0f, 1e-4f);
    EXPECT_THAT(probe->Heard, IsEmpty());

    // Taking the timeline away while "end" is being sent also stops the loop, so the second step
    // sends no "start".
    probe->OnMarker = [](PlayableDirector& origin) { origin.SetTimeline({}); };
    Step(2);
    EXPECT_THAT(probe->Heard, ElementsAre("end"));
}

}
