/*
 * Checks how long coroutine waits last and what becomes of a routine that is halted, throws or
 * loses its object. Performer's routines write letters into Notes, so a single string shows both
 * which routines ran and in what order. RunCoroutine takes a routine up to its first wait at once,
 * and passes in later fixed steps take it on from there. Waits tested on their own go through
 * RunToEnd, which gives their length in steps, 72 to a second until a test changes the rate.
 */
#include "core/coroutines/YieldMarkers.h"
#include "support/ProfileTest.h"

namespace vessen {
namespace {

using namespace WaitUtils;

class Performer final : public CoroutineBehaviour {
public:
    std::string Notes;
    Event<int> OnCue;

    /// Notes its letter in every step, after doing what it was given.
    Routine Tick(char letter, std::function<void()> action = {}) {
        while (true) {
            // The wait comes first, so starting the routine notes nothing and the action first
            // runs in a pass.
            co_await WaitForFixedUpdate();
            if (action)
                action();
            // An action that throws leaves the loop before this line, so its letter is missing
            // from Notes.
            Notes += letter;
        }
    }

    Routine NoteAfter(Yield awaited) {
        co_await awaited;
        Notes += '!';
    }
};
VESSEN_REGISTER(Performer);

class CoroutineTest : public ProfileTest {
protected:
    static Ref<Performer> NewPerformer() { return GameObject::Create("Performer")->AddComponent<Performer>(); }

    Ref<Performer> performer = NewPerformer();
};

TEST_F(CoroutineTest, WaitsLastTheirSteps) {
    const auto never = [] { return false; };
    EXPECT_EQ(RunToEnd(WaitForSecondsFixed(1.0f)), 72);
    // A duration of zero or less still costs one step, whereas WaitUntilFixed costs none if its
    // condition already holds or its time limit is zero.
    EXPECT_EQ(RunToEnd(WaitForSecondsFixed(0.0f)), 1);
    EXPECT_EQ(RunToEnd(WaitForSecondsFixed(-1.0f)), 1);
    EXPECT_EQ(RunToEnd(WaitUntilFixed(never, 0.5f)), 36);
    EXPECT_EQ(RunToEnd(WaitUntilFixed(never, 0.0f)), 0);
    EXPECT_EQ(RunToEnd(WaitUntilFixed([] { return true; })), 0);
    const auto after = [](int steps) {
        return std::make_shared<AfterFrameCondition>(GameHarness::FixedFrameCount() + steps);
    };
    // A condition made by after(9) holds once the count has gone past nine more steps, which is in
    // the tenth. The wait lasts until the later condition holds, whatever its name suggests;
    // ending with after(2) would give 3.
    EXPECT_EQ(RunToEnd(WaitForOneOf(after(2), after(9))), 10);
    GameHarness::Instance()->SetFixedTimeStep(1.0f / 90.0f);
    EXPECT_EQ(RunToEnd(WaitForSecondsFixed(1.0f)), 90);
}

TEST_F(CoroutineTest, ListenersRememberWhatHappenedBeforeTheWait) {
    bool flash = false;
    const auto polled = Listen([&] { return flash; }, *performer);
    const auto heard = Listen([this] { return &performer->OnCue; });
    const auto watch = ListenForCondition(performer->OnCue, *performer);
    // The flash is up for a single step and the cue comes before anything waits, so a wait of 0
    // steps shows that both listeners kept what they saw.
    flash = true;
    performer->OnCue.Emit(1);
    Step();
    flash = false;
    EXPECT_EQ(RunToEnd(WaitForOneOf(polled, heard)), 0);
    Step();
    EXPECT_TRUE(watch->Satisfied);
}

TEST_F(CoroutineTest, AHaltedWaitLeavesNoListenerBehind) {
    // Disposed of while suspended in its wait, the routine has to take its subscription to OnCue
    // down with it.
    performer->RunCoroutine(performer->NoteAfter(ToYieldFixed(performer->OnCue))).Dispose();
    EXPECT_FALSE(performer->OnCue.HasListeners());
    performer->RunCoroutine(performer->NoteAfter(ToYieldFixed(performer->OnCue)));
    Step(3);
    EXPECT_EQ(performer->Notes, "");
    performer->OnCue.Emit(1);
    Step();
    EXPECT_EQ(performer->Notes, "!");
}

TEST_F(CoroutineTest, HaltingInAPassCostsNoOtherRoutineItsStep) {
    StoppableCoroutine a, b;
    a = performer->RunCoroutine(performer->Tick('a'));
    // In the first step a notes its letter, then b halts both a and itself. Its body still runs on
    // to its next wait, so 'b' is noted, and c gets its turn. The second step has c alone, hence
    // "abcc".
    b = performer->RunCoroutine(performer->Tick('b', [&] {
        a.Dispose();
        std::exchange(b, {}).Dispose();
    }));
    performer->RunCoroutine(performer->Tick('c'));
    Step(2);
    EXPECT_EQ(performer->Notes, "abcc");
}

TEST_F(CoroutineTest, ARoutineStartedInAPassAdvancesAgainInIt) {
    performer->RunCoroutine(
        performer->Tick('a', [this] { performer->RunCoroutine(performer->NoteAfter(WaitForFixedUpdate())); }));
    // The inner routine is started in the middle of the pass, stops at its WaitForFixedUpdate, and
    // is resumed before the same pass ends.
    Step();
    EXPECT_EQ(performer->Notes, "a!");
}

TEST_F(CoroutineTest, AFrameWaitSitsOutFixedSteps) {
    performer->RunCoroutine(performer->NoteAfter(WaitForNextFrame()));
    performer->RunCoroutine(performer->Tick('a'));
    // A frame of a whole second runs two fixed steps here, and the frame wait ends after both.
    engine->RunFrame(1.0);
    EXPECT_EQ(performer->Notes, "aa!");
}

TEST_F(CoroutineTest, AnErrorEndsOnlyItsRoutine) {
    // The error leaves the inner Tick, passes through the co_await in NoteAfter and ends that
    // routine too, so neither 'a' nor '!' is noted. The log entry names both routines.
    performer->RunCoroutine(performer->NoteAfter(performer->Tick('a', [] { throw Error("Broken."); })));
    performer->RunCoroutine(performer->Tick('b'));
    Step(2);
    EXPECT_EQ(performer->Notes, "bb");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("[Performer.NoteAfter] threw Error: Broken."),
                                                    HasSubstr("Performer.Tick(..)"))));
}

TEST_F(CoroutineTest, ARoutineDoesNotOutliveItsObject) {
    const auto other = NewPerformer();
    // The routine runs under performer but its body uses other, so it has to end when other goes,
    // although its runner lives on.
    const auto borrowed = performer->RunCoroutine(other->Tick('a'));
    DestroyImmediate(other);
    Step();
    EXPECT_FALSE(borrowed.IsRunning());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("outlived its object")));

    performer->RunCoroutine(performer->Tick('a', [this] { DestroyImmediate(performer); }));
    // Comes after the routine that destroys their object, so its action must not be reached in the
    // same pass.
    performer->RunCoroutine(performer->Tick('b', [] { ADD_FAILURE(); }));
    Step();
}

TEST_F(CoroutineTest, MisuseIsLogged) {
    const Routine routine = performer->Tick('a');
    performer->RunCoroutine(routine);
    // Adding a routine that is already running is logged but still returns a running handle; once
    // it has been halted, starting it again gives an empty one.
    EXPECT_TRUE(performer->RunCoroutine(routine).IsRunning());
    performer->HaltCoroutine(routine);
    performer->HaltCoroutine(routine);
    EXPECT_FALSE(performer->RunCoroutine(routine));
    // WaitForSeconds is logged as an unexpected value and then passed over without waiting.
    // EndCheckpointRegion does not wait either but logs nothing, so both notes are there before
    // any step.
    performer->RunCoroutine(performer->NoteAfter(WaitForSeconds{1.0f}));
    performer->RunCoroutine(performer->NoteAfter(EndCheckpointRegion()));
    EXPECT_EQ(performer->Notes, "!!");
    EXPECT_FALSE(
        GameObject::Create("Saver")->AddComponent<GlobalCoroutineRunner>()->RunCoroutine(performer->Tick('a')));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("already been added"), HasSubstr("is not running under object"),
                            HasSubstr("already been started"), HasSubstr("unexpected yield return value"),
                            HasSubstr("not compatible with saveCoroutines=true")));
}

}
}
