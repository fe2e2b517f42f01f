/*
 * Steps each started routine from pause to pause until it ends, is stopped or loses its owner. An
 * entry holds a stack in which the top routine runs and those below wait for it. Resume asks IsDue
 * about the top one's latest pause and lets Advance carry on. Stopping only sets a flag, and
 * Resume removes finished entries after its pass.
 */
#include "engine/scene/RoutineRunner.h"

#include "engine/reflect/Guard.h"
#include "engine/scene/Component.h"

namespace vessen::inline engine {

void RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine || !owner.GetGameObject().IsActiveInHierarchy())
        throw Error("[{}] cannot start {}.", owner.ToString(),
                    routine ? "a routine while inactive" : "an empty routine");
    // A list keeps this reference valid when the routine starts others during its first step.
    Entry& entry = entries.emplace_back(Entry{owner, routine, {routine}});
    if (!Guard(&owner, "a routine", [&] { Advance(entry); }))
        entry.Stopped = true;
}

void RoutineRunner::Stop(const Routine& routine) {
    // Erasing here could pull an entry from under Resume or Advance when a routine stops itself or
    // another.
    for (Entry& entry : entries)
        entry.Stopped |= entry.Root == routine;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& entry : entries)
        entry.Stopped |= entry.Owner == &owner;
}

void RoutineRunner::Resume(Moment moment) {
    auto entry = entries.begin();
    // Those that start during this pass have had their turn.
    for (size_t count = entries.size(); count > 0; --count, ++entry) {
        const auto resume = [&] {
            if (IsDue(*entry, moment))
                Advance(*entry);
        };
        if (!IsOver(*entry) && !Guard(entry->Owner.Get(), "a routine", resume))
            entry->Stopped = true;
    }
    entries.remove_if(IsOver);
}

bool RoutineRunner::IsOver(const Entry& entry) {
    return entry.Stopped || entry.Stack.empty() || !entry.Owner;
}

bool RoutineRunner::IsDue(const Entry& entry, Moment moment) {
    const Yield& awaited = entry.Stack.back()->Current();
    // A fixed-update wait is due only in a fixed step, and all other waits only in a frame.
    if (std::holds_alternative<WaitForFixedUpdate>(awaited) != (moment == Moment::FixedStep))
        return false;
    if (const auto* instruction = std::get_if<std::shared_ptr<YieldInstruction>>(&awaited))
        return !*instruction || !(*instruction)->KeepWaiting();
    return !std::holds_alternative<WaitForSeconds>(awaited) || Time::Now() >= entry.WakeTime;
}

// When a nested routine ends it is popped and the one below is stepped in the same call, so
// awaiting it costs no extra frame. An empty routine is popped likewise.
void RoutineRunner::Advance(Entry& entry) {
    while (!IsOver(entry)) {
        const Routine innermost = entry.Stack.back();
        if (!innermost || !innermost->Step()) {
            entry.Stack.pop_back();
        } else if (const auto* nested = std::get_if<Routine>(&innermost->Current())) {
            entry.Stack.push_back(*nested);
        } else {
            // A wait of 0.5 begun at time 10 is due in the first frame pass at 10.5 or later.
            if (const auto* wait = std::get_if<WaitForSeconds>(&innermost->Current()))
                entry.WakeTime = Time::Now() + wait->Seconds;
            return;
        }
    }
}

}
