/*
 * Checks how device queries find controllers, how a swapper picks a control for the device at
 * hand, and how recorded states play back through a fake device. The fixture offers one pluggable
 * controller at a time, and the query manager asks its callback for it whenever it searches.
 * Recordings are made by stepping the engine through a script of letters, then sent through JSON
 * and replayed frame by frame. Broken recordings must be refused with an error.
 */
#include "core/input/InputControlSwapper.h"
#include "core/input/InputQueryManager.h"
#include "core/input/InputRecorder.h"
#include "engine/input/DeviceStates.h"
#include "engine/input/InputSystem.h"
#include "support/EngineTest.h"

namespace vessen::inline tests {
namespace {

class InputMachineTest : public EngineTest {
protected:
    InputDevice& Plug(std::string_view layout) {
        InputDevice& device = InputSystem::Get().AddDevice(layout, {}, CommonUsages::LeftHand);
        // Replaces the machine offered before; the queries see the new one when they next search
        // or when a new query is made.
        offered = std::make_shared<WrappingInputMachine>(device);
        return device;
    }

    /// One frame for each letter: the primary button is down (D) or up (u), or the controller is away (-).
    InputRecording Record(std::string_view script) {
        InputDevice& device = Plug(Layouts::SimulatedController);
        InputRecorder recorder(queries.QueryMachine<XRController>());
        // Copied before any frame is saved and returned at the end, so the tests that use it rely
        // on copies sharing their frames with the recorder.
        const InputRecording earlyCopy = recorder.CurrentRecording;
        ControllerState state;
        for (const char letter : script) {
            state.Buttons.Set(ControllerButton::Primary, letter == 'D');
            device.Queue(state);
            offered->SetPresent(letter != '-');
            Step();
            recorder.SaveNewInputFrame();
            // Moves on for each letter, gaps included, so the x position in a recorded state
            // equals its frame number.
            state.Pose.Position.x += 1.0f;
        }
        return earlyCopy;
    }

    std::shared_ptr<WrappingInputMachine> offered;
    // Declared after the offered machine, which the callback reads, and therefore destroyed before
    // it.
    InputQueryManager queries{[this](const DeviceQuery& query) {
        return offered && offered->Device() && query.Accepts(*offered->Device()) ? offered : nullptr;
    }};
};

TEST_F(InputMachineTest, QueriesAreSharedAndSearchUntilClosed) {
    const auto left = queries.QueryMachine<XRController>("LeftHand");
    EXPECT_EQ(left, queries.QueryMachine<XRController>("lefthand"));
    EXPECT_NE(left, queries.QueryMachine<XRController>());
    const auto right = queries.QueryMachine<XRController>("RightHand");
    const auto closed = queries.QueryMachine<TrackedDevice>();
    closed.Dispose();

    // Two searches that find nothing must leave only one line in the log for each query.
    queries.SearchForInputDevices();
    queries.SearchForInputDevices();
    EXPECT_THAT(log.Take(LogLevel::Info), Contains(HasSubstr("Query(XRController, usage=LeftHand)")).Times(1));

    const InputDevice& device = Plug(Layouts::SimulatedController);
    queries.SearchForInputDevices();
    EXPECT_EQ(left.Device(), &device);
    EXPECT_EQ(right.Device(), nullptr);
    EXPECT_EQ(closed.Device(), nullptr);
    // Disposing closed only the old handle; a new query of the same kind finds the device without
    // another search.
    EXPECT_EQ(queries.QueryMachine<TrackedDevice>().Device(), &device);
}

TEST_F(InputMachineTest, ASwapperFollowsTheDeviceAndWarnsOnce) {
    const InputControlSwapper<ButtonControl> secondary(
        queries.QueryMachine<XRController>(), {ControlBinding::On<XRController>("gripPressed"),
                                               ControlBinding::On<HtcViveController>("MENU"), "trigger", "start"});
    // Without a device there is no control, and this must not use up the one warning expected at
    // the end.
    EXPECT_EQ(secondary.Get(), nullptr);

    // Each row holds a layout and the control path expected on it; an empty path means that no
    // binding fits. That row comes last, and its two failed lookups may warn only once.
    for (const auto& [layout, path] : {std::pair{Layouts::HtcViveController, "menu"},
                                       {Layouts::OculusTouchController, "start"},
                                       {Layouts::SimpleController, "gripPressed"},
                                       {Layouts::ValveIndexController, ""}}) {
        if (offered)
            offered->SetPresent(false);
        Plug(layout);
        queries.SearchForInputDevices();
        EXPECT_EQ(secondary.Get() ? secondary.Get()->PathOnDevice() : "", path);
    }
    EXPECT_EQ(secondary.Get(), nullptr);
    EXPECT_THAT(log.Take(LogLevel::Warning), ElementsAre(HasSubstr("(HtcViveController,MENU) , trigger , start]")));
}

TEST_F(InputMachineTest, AStoredRecordingReplaysStatesGapsAndEdges) {
    Writer writer;
    const std::string json = WriteValue(Record("-DDuD-Du"), writer).ToJson();
    const auto machine = InputMachine<XRController>::FromRecording(FromValue<InputRecording>(Value::Parse(json)));
    const InputControlSwapper<ButtonControl> primary(machine, {"primaryButton"});
    ReplayInputMachine& replay = machine.AsReplay();
    EXPECT_THROW(replay.CurrentFrame(), Error);
    EXPECT_FALSE(replay.Finished());
    EXPECT_TRUE(replay.FakeDevice().HasUsage("LeftHand"));

    std::string seen;
    // Frame -1 lies before the recording and frame 8 just past its eight frames. Going from 7,
    // where the button is up, back to 2, where it is down, counts as a press, since edges are
    // taken against the frame shown last.
    for (const int frame : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 2, 8}) {
        Step();
        replay.SetCurrentFrame(frame);
        // Setting the same frame again within a step must not wipe out the press or release it
        // just caused.
        replay.SetCurrentFrame(frame);
        const ButtonControl* button = primary.Get();
        seen += !button ? '-' : button->WasPressedThisFrame() ? 'P' : button->WasReleasedThisFrame() ? 'R' : '.';
        EXPECT_TRUE(!button || machine.Device()->DevicePosition.ReadValue().x == frame);
        EXPECT_EQ(replay.Finished(), frame == 8);
    }
    EXPECT_EQ(seen, "--P.RP-PRP-");
}

TEST_F(InputMachineTest, RefusesRecordingsThatCannotBePlayed) {
    InputRecording recording = Record("D");
    EXPECT_THROW(InputMachine<XRHMD>::FromRecording(recording), Error);

    // The real frame is number 0, so the one with the wrong size is number 1.
    recording.Frames.Append(std::vector<std::byte>(3001));
    EXPECT_THROW(ReplayInputMachine(recording).SetCurrentFrame(1), Error);

    // The state is 8 bytes long: a four-byte float at 5 would end at byte 9, bit 64 is one past
    // the last bit, 63, and an offset cannot be negative.
    for (const char* controls : {R"("Float": {"a": 5})", R"("Bit": {"a": 64})", R"("Float": {"a": -1})"}) {
        recording.DeviceLayoutJSON =
            fmt::format(R"({{"name": "Odd", "class": "InputDevice", "size": 8, "controls": {{{}}}}})", controls);
        EXPECT_THROW(recording.BuildFakeInputDevice(), ContentError) << controls;
    }
    EXPECT_THROW(FromValue<InputRecording>(Value::Parse(R"({"Frames": ["AA*A"]})")), ContentError);
}

}
}
