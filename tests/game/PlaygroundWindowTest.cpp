/*
 * Plays the playground scene through xdotool's key and mouse events and checks what the player and
 * a clone do with a lever and a ball. The test runs twice: the parent process has no display and
 * starts the same test in a child under xvfb, and the child opens the window and plays. Input and
 * engine take turns, since an event sent to the X server has an effect only once frames run after
 * it.
 */
#include "core/assistants/Assistant.h"
#include "core/assistants/CloningTool.h"
#include "core/player/RealPlayer.h"
#include "kappel/controls/KVRLever.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

/// Plays in the real window, on an X server of its own, with nothing but that server's key and mouse events.
class PlaygroundWindowTest : public EngineTest {
protected:
    /// Software rendering is slow, so each frame has several steps.
    static constexpr float FrameSeconds = 0.1f;

    PlaygroundWindowTest() : EngineTest(MessageFromParent() ? DisplayMode::Window : DisplayMode::None) {}

    // Rounds to whole frames, so Run(0.5f) is five. The maximum delta is raised to the frame's
    // length so that a frame of 0.1 s is not cut short.
    void Run(float seconds) {
        Time::SetMaximumDeltaTime(FrameSeconds);
        for (int frames = RoundToInt(seconds / FrameSeconds); frames > 0; --frames)
            engine->RunFrame(FrameSeconds);
    }

    // Tests the condition before each frame and once more after the last, so one that already
    // holds costs no time.
    bool Soon(const std::function<bool()>& condition, float seconds = 2.0f) {
        for (; seconds > 0.0f && !condition(); seconds -= FrameSeconds)
            Run(FrameSeconds);
        return condition();
    }

    static void Send(const std::string& events) { ASSERT_EQ(std::system(("xdotool " + events).c_str()), 0); }
    static const PlayerRig& Rig() { return *RealPlayer::Instance()->Rig; }

    /// To the right and down, as a hand would: a little in every frame.
    void MoveMouse(const Vector2& pixels, int frames = 3) {
        // Rounding is per stroke: 100 pixels over three frames go out as 33 + 33 + 33, one short.
        const Vector2 stroke = pixels / static_cast<float>(frames);
        for (int frame = 0; frame < frames; ++frame, Run(FrameSeconds))
            Send(fmt::format("mousemove_relative -- {} {}", RoundToInt(stroke.x), RoundToInt(stroke.y)));
    }

    // Aims by correction: it turns the remaining yaw and pitch into pixels, lets the view follow
    // for 0.2 s and measures again, until within 0.3 degrees or after eight tries. An error of 12
    // degrees asks for 100 pixels.
    void LookAt(const Vector3& target) {
        constexpr float DegreesPerPixel = 0.12f;
        const Transform& head = Rig().Head->GetTransform();
        for (int tries = 0; tries < 8 && Angle(head.Forward(), target - head.Position()) > 0.3f; ++tries, Run(0.2f)) {
            const Vector3 from = head.EulerAngles(), to = EulerAngles(LookRotation(target - head.Position()));
            MoveMouse(Vector2(DeltaAngle(from.y, to.y), DeltaAngle(from.x, to.x)) / DegreesPerPixel);
        }
    }

    void Grab(Ref<KVRInteractable> thing) {
        Send("mousedown 1");
        ASSERT_TRUE(Soon([&] { return thing->IsGrabbed(); })) << thing->Name();
    }

    void PullTheLever() {
        const Ref<KVRLever> lever = Find<KVRLever>("Lever");
        int pulls = 0;
        const ScopedSubscription counting = lever->OnEngage.Subscribe([&] { ++pulls; });
        const Vector3 besideTheKnob = Find<Transform>("Lever/Arm/Knob")->Position() + Vector3(0.07f, 0.04f, 0.03f);
        LookAt(besideTheKnob);
        Grab(lever->Handle);
        MoveMouse({0.0f, 100.0f});
        MoveMouse({0.0f, 150.0f});
        EXPECT_TRUE(Soon([&] { return pulls == 1; }));
        Send("mouseup 1");
        Run(0.6f);
    }

    void ThrowABall() {
        const Ref<KVRInteractable> ball = Find<KVRInteractable>("Cloning/Relay/Ball");
        const Vector3 mark(2.4f, 0.0f, 0.3f);
        LookAt(ball->GetTransform().Position());
        Grab(ball);
        MoveMouse({0.0f, -200.0f});
        LookAt(mark);
        Send("key f");
        // Watches in the fixed steps, since a frame holds several of them. The first point below
        // 0.07 m is kept, so a later bounce or roll does not replace it.
        engine->Loop().Append(Stage::FixedUpdate, "WatchBall", [this, ball] {
            if (!landing && ball->GetTransform().Position().y < 0.07f)
                landing = ball->GetTransform().Position();
        });
        ASSERT_TRUE(Soon([&] { return landing.has_value(); }, 3.0f));
        EXPECT_VECTOR_NEAR(*landing, mark, 0.2f);
        Send("mouseup 1");
    }

    void RecordLiftingTheBall() {
        const Ref<KVRInteractable> ball = Find<KVRInteractable>("Ball");
        LookAt(ball->GetTransform().Position());
        Send("key r");
        // Recording must be running before the grab, or the clone would not learn it.
        ASSERT_TRUE(Soon([] { return Rig().GetComponent<CloningTool>()->IsRecording(); }));
        Grab(ball);
        MoveMouse({0.0f, -300.0f}, 5);
        MoveMouse({0.0f, 300.0f}, 5);
        Run(0.3f);
        Send("mouseup 1");
        ASSERT_TRUE(Soon([] { return Assistant::AllAssistants().size() == 1; }, 5.0f));

        Send("keydown d");
        Run(1.1f);
        Send("keyup d");
        LookAt(Vector3(0.0f, 1.25f, 0.3f));
        // The grab is tested first, as there is a hand to ask about only while the ball is held.
        const auto liftedByClone = [&] {
            return ball->IsGrabbed() && ball->AttachedHand()->GetComponentInParent<Assistant>() &&
                   ball->GetTransform().Position().y > 1.2f;
        };
        // Waits for the release first, so that one long lift is not counted as two loops.
        for (int loop = 0; loop < 2; ++loop) {
            ASSERT_TRUE(Soon([&] { return !ball->IsGrabbed(); }, 4.0f));
            ASSERT_TRUE(Soon(liftedByClone, 4.0f)) << loop;
        }
    }

    std::optional<Vector3> landing;
};

TEST_F(PlaygroundWindowTest, KeysAndMousePullThrowAndTeachAClone) {
    if (!MessageFromParent()) {
        EXPECT_TRUE(PassesInChildProcess("window", "SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x720x24'"));
        return;
    }
    Scenes::LoadNow("Assets/Dev/Playground");
    Run(0.5f);
    // An ASSERT inside a helper leaves just that helper, so these wrappers are what ends the test.
    ASSERT_NO_FATAL_FAILURE(PullTheLever());
    ASSERT_NO_FATAL_FAILURE(ThrowABall());
    RecordLiftingTheBall();
}

}
}
