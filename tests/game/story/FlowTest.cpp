/*
 * Tests the Flow base class through small flows defined here: what each setting saves, where a
 * script goes on after a load, and how long hints stay up. A test places a flow from JSON, steps
 * the game, and often saves and restarts. It then looks at the flow's own counters or at the keys
 * in the save file. A restart builds new objects, so a reference must be looked up again
 * afterwards.
 */
#include "game/story/Flow.h"
#include "core/coroutines/SavableRoutine.h"
#include "core/hud/TextCard.h"
#include "engine/reflect/Value.h"
#include "engine/system/Files.h"
#include "support/ProfileTest.h"

namespace vessen {
namespace {

/// Notes its start, then waits for the gate and notes its end.
class Gatekeeper : public Flow {
public:
    // Not described to the type system, so not saved: after a load they begin at zero and count
    // only the runs since then.
    int Starts = 0, Ends = 0;
    bool Open = false;

    explicit Gatekeeper(FlowSettings settings = FlowSettings::SaveFinished) : Flow(settings) {}
    static void Describe(TypeInfo<Gatekeeper>& type) { type.Extends<Flow>(); }

protected:
    Routine FlowScript() override {
        ++Starts;
        // Starts has been raised by the time the script is suspended here, so a flow cut off at
        // the gate shows one start and no end.
        co_await WaitUntil([this] { return Open; });
        ++Ends;
    }
};
VESSEN_REGISTER(Gatekeeper);

// Leaves nothing of its own in the save.
class QuietGatekeeper final : public Gatekeeper {
public:
    QuietGatekeeper() : Gatekeeper(FlowSettings::NoSaving) {}
    static void Describe(TypeInfo<QuietGatekeeper>& type) { type.Extends<Gatekeeper>(); }
};
VESSEN_REGISTER(QuietGatekeeper);

// Saves its fields but not that it has finished or started, so it runs again after each load.
class ForgetfulGatekeeper final : public Gatekeeper {
public:
    ForgetfulGatekeeper() : Gatekeeper(FlowSettings::SavableOnly) {}
    static void Describe(TypeInfo<ForgetfulGatekeeper>& type) { type.Extends<Gatekeeper>(); }
};
VESSEN_REGISTER(ForgetfulGatekeeper);

/// Rings after two seconds, through a save and a load.
class Alarm final : public Flow {
public:
    bool Rung = false;

    Alarm() : Flow(FlowSettings::SaveFlow) {}
    static void Describe(TypeInfo<Alarm>& type) { type.Extends<Flow>().Method("Ring", &Alarm::Ring); }
    void Ring() { Rung = true; }

protected:
    Routine FlowScript() override;
};
VESSEN_REGISTER(Alarm);

class AlarmScript final : public SavableRoutine {
public:
    // Must differ from NotStarted, or Resume would pause again instead of ringing.
    enum Pause { Ticking = 1 };
    VESSEN_NESTED_ENUM(Pause, Ticking);

    explicit AlarmScript(Ref<Alarm> alarm = {}) : alarm(alarm) {}
    // The alarm is a described field so that it is saved with the script; a loaded script needs it
    // to have something to ring.
    static void Describe(TypeInfo<AlarmScript>& type) {
        type.Extends<SavableRoutine>().Field("alarm", &AlarmScript::alarm);
    }

private:
    std::span<const Enumerator> Pauses() const override { return Enumerators<Pause>(); }
    // Called once at the start, where it pauses for two seconds, and again with Ticking when the
    // pause is over, where it rings. After a load it is entered by its saved place, not from the
    // top.
    void Resume(int from) override {
        if (from == NotStarted)
            return PauseAt(Ticking, WaitUtils::WaitForSecondsFixed(2.0f));
        alarm->Ring();
    }

    Ref<Alarm> alarm;
};
VESSEN_REGISTER(AlarmScript);

// Defined down here because it needs the complete AlarmScript, which in turn calls the alarm's
// Ring.
Routine Alarm::FlowScript() {
    return MakeRoutine<AlarmScript>(Ref<Alarm>(this));
}

class FlowTest : public ProfileTest {
protected:
    // The object is called "Flow" whatever its type, and Keeper and SavedKeys rely on that name. A
    // second scene name lets another flow stand beside the first.
    void Place(std::string_view flow, std::string_view scene = "Test") {
        LoadObjects(
            fmt::format(R"({{"name": "Flow", "components": {{"{}": {{"RunOnAwake": true, "WaitBeforeRun": true}}}}}})",
                        flow),
            scene);
        Step();
    }

    template <class T = Gatekeeper>
    static Ref<T> Keeper() {
        return Find<T>("Flow");
    }

    /// Of the flow, in the save file, but for those that every savable has.
    static std::vector<std::string> SavedKeys(std::string_view flow = "Flow:") {
        std::vector<std::string> keys;
        if (!std::filesystem::exists(SaveState::GetSaveFilePath()))
            return keys;
        const Value saved = Value::Parse(Files::Read(SaveState::GetSaveFilePath()));
        for (const auto& member : saved.AsMap())
            if (const std::string key = member.Name.substr(member.Name.rfind('/') + 1);
                member.Name.find(flow) != std::string::npos && !key.starts_with("__"))
                keys.push_back(key);
        // Frees the tests from the order in the file. Capitals sort first, which is why
        // "WaitBeforeRun" is expected before "finished".
        std::ranges::sort(keys);
        return keys;
    }
};

TEST_F(FlowTest, AFinishedFlowStaysFinishedAndAHalfDoneOneStartsAgain) {
    Place("Gatekeeper");
    EXPECT_EQ(Keeper()->GetState(), Flow::FlowState::Running);
    EXPECT_EQ(Keeper()->Starts, 1) << "the script runs to its first wait inside Run";
    Save();
    Restart();
    Step();
    EXPECT_EQ(Keeper()->Starts, 1) << "half-way, it starts from the beginning";
    Keeper()->Open = true;
    Step();
    EXPECT_TRUE(Keeper()->IsFinished() && Keeper()->IsStarted());
    EXPECT_EQ(Keeper()->Ends, 1);

    Save();
    EXPECT_THAT(SavedKeys(), ElementsAre("WaitBeforeRun", "finished"));
    Restart();
    // Several steps, so that a flow wrongly started again would have had time to raise its
    // counter.
    Step(3);
    EXPECT_TRUE(Keeper()->IsFinished());
    EXPECT_EQ(Keeper()->Starts, 0);
}

TEST_F(FlowTest, WhatEachSettingSaves) {
    Place("ForgetfulGatekeeper");
    // Placed as true, so a false after the restart can only have come from the save.
    Keeper()->WaitBeforeRun = false;
    Save();
    EXPECT_THAT(SavedKeys(), ElementsAre("WaitBeforeRun"));
    Restart();
    Step();
    EXPECT_FALSE(Keeper()->WaitBeforeRun);
    EXPECT_EQ(Keeper()->Starts, 1) << "runs again after every load";

    Place("QuietGatekeeper", "Quiet");
    Save();
    // The narrower filter is needed because the first flow is in the same save file.
    EXPECT_THAT(SavedKeys("Flow:QuietGatekeeper"), IsEmpty());
}

TEST_F(FlowTest, ASavedRunningScriptGoesOnWhereItWas) {
    Place("Alarm");
    // The two-second wait is 144 steps: 72 before the save, 71 after it, and the last one rings.
    // Had the wait begun anew, the alarm would still be silent at that point.
    Step(72);
    Save();
    EXPECT_THAT(SavedKeys(), Contains("state"));
    Restart();
    Step(71);
    EXPECT_EQ(Keeper<Alarm>()->GetState(), Flow::FlowState::Running);
    EXPECT_FALSE(Keeper<Alarm>()->Rung);
    Step();
    EXPECT_TRUE(Keeper<Alarm>()->Rung);
    EXPECT_TRUE(Keeper<Alarm>()->IsFinished());
}

/// Waits for its hints, one of each form.
class Guide final : public Flow {
public:
    bool First = false, Second = false;
    Ref<TextCard> Card;

    static void Describe(TypeInfo<Guide>& type) { type.Extends<Flow>(); }

protected:
    Routine FlowScript() override {
        // One wait takes a bare predicate and the other a shared condition object, so both
        // overloads are used.
        co_await WaitWithHint([this] { return First; }, "Pull the lever", Vector3(0.0f, 1.0f, 1.0f), 0.5f);
        co_await WaitWithHint(std::make_shared<DelegateWaitCondition>([this] { return Second; }), "Now the other",
                              Vector3(), 0.0f);
    }
};
VESSEN_REGISTER(Guide);

TEST_F(FlowTest, AHintStandsAboveItsPlaceWhileTheWaitLasts) {
    Place("Guide");
    const auto shown = [] {
        std::vector<std::pair<std::string, float>> cards;
        // A card without text shows nothing to the player and is not counted.
        for (const Ref<TextCard>& card : FindObjectsOfType<TextCard>())
            if (!card->Text->Text().empty())
                cards.emplace_back(card->Text->Text(), card->Text->FontSize());
        return cards;
    };
    EXPECT_THAT(shown(), ElementsAre(std::pair<std::string, float>("Pull the lever", 36.0f)));
    Keeper<Guide>()->First = true;
    Step();
    // One step both removes the old hint and puts up the next; matching the whole list shows that
    // the two never stand together here.
    EXPECT_THAT(shown(), ElementsAre(std::pair<std::string, float>("Now the other", 50.0f)));
    Keeper<Guide>()->Second = true;
    Step();
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_TRUE(Keeper<Guide>()->IsFinished());
}

TEST_F(FlowTest, AHintGoesWithTheFlowThatWaitsOnIt) {
    Place("Guide");
    const auto cards = [] {
        int shown = 0;
        for (const Ref<TextCard>& card : FindObjectsOfType<TextCard>())
            shown += !card->Text->Text().empty();
        return shown;
    };
    // Without a hint standing first, finding none at the end would prove nothing.
    ASSERT_EQ(cards(), 1);
    DestroyImmediate(Keeper<Guide>()->GetGameObject());
    Step();
    EXPECT_EQ(cards(), 0) << "a room that is left mid-wait leaves no hint standing in the next";
}

}
}
