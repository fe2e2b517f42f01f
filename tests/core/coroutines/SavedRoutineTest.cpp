/*
 * Checks that a routine survives a save and a restart. Tests start a routine on Theatre, step it
 * to a chosen pause, save, sometimes edit the saved text, restart, and look at what the routine
 * does next. Rehearsal is written as a state machine: Resume is entered with the pause last
 * reached, so whatever it needs later has to sit in a described field, not in a local variable.
 * Theatre describes no fields, so after a restart Notes holds just what was noted since.
 */
#include "core/coroutines/SavableRoutine.h"
#include "core/coroutines/YieldMarkers.h"
#include "support/ProfileTest.h"

namespace vessen {
namespace {

using namespace WaitUtils;

class Theatre final : public CoroutineBehaviour {
public:
    std::string Notes;
    Signal<int> OnCue;
    bool HasCue = true, Lit = false;

    Theatre() : CoroutineBehaviour(Settings::SaveCoroutines) {}
    // These names are what BoundMethod looks up, so they must match the strings used in Rehearsal.
    static void Describe(TypeInfo<Theatre>& type) {
        type.Method("Cue", &Theatre::Cue).Method("IsLit", &Theatre::IsLit);
    }

    // A null stream stands for a cue that does not exist yet, which a listener has to put up with
    // until one appears.
    AnyStream Cue() const { return HasCue ? &OnCue : nullptr; }
    bool IsLit() const { return Lit; }
};
VESSEN_REGISTER(Theatre);

/// Listens from its start; notes 'r' in a checkpoint region of ten steps; then waits for the cue and the light.
class Rehearsal final : public SavableRoutine {
public:
    // Saves refer to a pause by its name, so renaming one breaks older saves while renumbering
    // does not.
    enum Pause { Opening = 1, InRegion, Closing, Listening };
    VESSEN_NESTED_ENUM(Pause, Opening, InRegion, Closing, Listening);

    // The default lets a Rehearsal be built without a theatre, which is also a described field.
    explicit Rehearsal(Ref<Theatre> theatre = {}) : theatre(theatre) {}

    static void Describe(TypeInfo<Rehearsal>& type) {
        type.Extends<SavableRoutine>()
            .Field("theatre", &Rehearsal::theatre)
            .Field("cue", &Rehearsal::cue)
            .Field("light", &Rehearsal::light);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }

    void Resume(int from) override {
        switch (from) {
        case NotStarted:
            // Methods are bound by name because a lambda cannot be saved. Both listeners start
            // before the checkpoint, so a cue or light during the region is already being listened
            // for.
            cue = Listen(BoundMethod{theatre, "Cue"});
            light = Listen(BoundMethod{theatre, "IsLit"}, *theatre);
            return PauseAt(Opening, Checkpoint());
        case Opening:
            theatre->Notes += 'r';
            // Nine and a half steps round up to ten, and the half keeps rounding errors from
            // shifting the count.
            return PauseAt(InRegion, WaitForSecondsFixed(9.5f / 72.0f));
        case InRegion:
            return PauseAt(Closing, EndCheckpointRegion());
        case Closing:
            // Reuses the listeners held in the fields, so what they have heard so far counts. Both
            // must be satisfied before the routine goes on.
            return PauseAt(Listening, WaitForOneOf(cue, light));
        default:
            theatre->Notes += '!';
        }
    }

    Ref<Theatre> theatre;
    std::shared_ptr<WaitCondition> cue, light;
};
VESSEN_REGISTER(Rehearsal);

class SavedRoutineTest : public ProfileTest {
protected:
    SavedRoutineTest() {
        LoadObjects(R"({"name": "Theatre", "components": {"Theatre": {}}})");
        Step();
    }

    // Looked up on every call, because Restart replaces the object.
    static Ref<Theatre> Stage() { return Find<Theatre>("Theatre"); }

    void RehearseFor(int steps) {
        Stage()->RunCoroutine(MakeRoutine<Rehearsal>(Stage()));
        Step(steps);
        Save();
    }

    void EditSaveAndRestore(std::string_view from, std::string_view to) {
        std::string text = Files::Read(SaveState::GetSaveFilePath());
        // Changes the first occurrence alone. If the text is absent, find gives npos and replace
        // throws, so a test cannot pass with an unedited save.
        Files::Write(SaveState::GetSaveFilePath(), text.replace(text.find(from), from.size(), to));
        Restart();
        Step();
    }
};

TEST_F(SavedRoutineTest, AWaitGoesOnWhereItWas) {
    // The save is made in another process, so nothing but the file can carry the wait over. 30
    // steps there and 41 here make 71 of its 72; one more ends it.
    InAnotherProcess([this] {
        Stage()->RunCoroutine(WaitForSecondsFixed(1.0f));
        Step(30);
        Save();
    });
    Restart();
    Step(41);
    EXPECT_EQ(Stage()->RunningCoroutines().size(), 1u);
    Step();
    EXPECT_THAT(Stage()->RunningCoroutines(), IsEmpty());
}

TEST_F(SavedRoutineTest, ACheckpointRegionRunsAgain) {
    // Five steps is inside the region of ten. Restoring goes back to the checkpoint, so 'r' is
    // noted again, and a save made during that second run goes back to it as well.
    RehearseFor(5);
    for (int run = 0; run < 2; ++run) {
        Restart();
        Step(3);
        EXPECT_EQ(Stage()->Notes, "r");
        Save();
    }
}

TEST_F(SavedRoutineTest, NestedWaitsListenAgainEvenToALateStream) {
    RehearseFor(20);
    Restart();
    // Takes the stream away before the first step after the restart. The light then shines for one
    // step and is remembered, but the routine goes on only when the cue is emitted on the stream
    // that came late.
    Stage()->HasCue = false;
    Step(2);
    Stage()->HasCue = Stage()->Lit = true;
    Step();
    Stage()->Lit = false;
    Step();
    EXPECT_EQ(Stage()->Notes, "");
    Stage()->OnCue.Emit(1);
    Step();
    EXPECT_EQ(Stage()->Notes, "!");
    EXPECT_THAT(Stage()->RunningCoroutines(), IsEmpty());
}

TEST_F(SavedRoutineTest, APauseIsFoundByItsName) {
    RehearseFor(20);
    // Turns the number of Listening into that of Opening and leaves the name alone. Had the number
    // counted, the region would run again and note 'r'.
    EditSaveAndRestore(":4,", ":1,");
    Stage()->Lit = true;
    Stage()->OnCue.Emit(1);
    Step(2);
    EXPECT_EQ(Stage()->Notes, "!");
}

TEST_F(SavedRoutineTest, ARenamedRoutineIsSkipped) {
    RehearseFor(20);
    EditSaveAndRestore("Rehearsal", "Forgotten");
    EXPECT_THAT(Stage()->RunningCoroutines(), IsEmpty());
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("Was it renamed?")));
}

TEST_F(SavedRoutineTest, ARoutineThatCannotBeRebuiltEndsTheRestoreOfItsRunner) {
    LoadObjects(R"({"name": "Probe"})", "InitTestScene");
    // Together with the one RehearseFor starts, two routines are saved. The edit damages a single
    // one, yet neither runs afterwards.
    Stage()->RunCoroutine(MakeRoutine<Rehearsal>(Stage()));
    RehearseFor(20);
    EditSaveAndRestore("WaitingForFixedUpdate", "Waiting");
    EXPECT_THAT(Stage()->RunningCoroutines(), IsEmpty());
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("ContentError while restoring coroutine [Checkpoint=False]. Full coroutine "
                                      "JSON:\n{"),
                            HasSubstr("[WaitingForFixedUpdate] is missing"), HasSubstr("Error in restoring of"),
                            HasSubstr("Encountered exception when restoring object [")));
}

TEST_F(SavedRoutineTest, ALambdaIsReportedWhenSaved) {
    Stage()->RunCoroutine(WaitUntilFixed([] { return false; }));
    Save();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Serializing a lambda function is not allowed!"),
                                              HasSubstr("Exception while serializing coroutine"),
                                              HasSubstr("Encountered error when saving")));
}

}
}
