/*
 * Keeps a list of tasks for each timeslot in one shared service and runs a slot's list when a pass
 * is asked for. Scheduling appends to a list; a pass walks it by index and drops the tasks that
 * Run says are finished. An action may schedule into or clear the very list being walked, so the
 * pass looks at the list afresh after every action.
 */
#include "core/harness/VessenSystemScheduler.h"

#include "engine/reflect/Guard.h"
#include "engine/system/FrameProfile.h"

namespace vessen::inline core::VessenSystemScheduler {
namespace {

using TaskList = std::vector<std::shared_ptr<const Task>>;

struct Timeslots {
    // The size comes from PostGameplay, so that has to stay the last enumerator; ListOf throws for
    // a slot beyond the array.
    std::array<TaskList, static_cast<size_t>(SystemExecutionTimeslot::PostGameplay) + 1> Lists;
};

TaskList& ListOf(SystemExecutionTimeslot timeslot) {
    return Service<Timeslots>().Lists.at(static_cast<size_t>(timeslot));
}

/// Answers whether the task stays.
bool Run(const Task& task) {
    const Component* owner = task.OriginatingComponent.Get();
    if (!owner)
        return false;
    // A disabled owner's task is skipped but kept, so even a RunOnce task waits until its owner is
    // enabled.
    if (!task.RunIfDisabled && !owner->IsEnabled())
        return true;
    // An exception ends here, so the tasks after this one still run. The one that threw stays
    // scheduled unless it is RunOnce.
    try {
        const FrameProfile::Scope timed(owner->Class().Name);
        task.SystemAction();
    } catch (...) {
        Log::Error("Uncaught error in Vessen system. See the next entry of the log.\n\n"
                   "Originating object: [{}]\n\nSystem scheduled here:\n\n{} (at {}:{})\n\n",
                   owner->ToString(), task.Origin.function_name(), task.Origin.file_name(), task.Origin.line());
        LogCaught(owner, "a scheduled system");
    }
    return !task.RunOnce;
}

}

void ScheduleSystem(Ref<Component> owner, SystemExecutionTimeslot timeslot, std::function<void()> action,
                    TaskOptions options, std::source_location origin) {
    ListOf(timeslot).push_back(std::make_shared<Task>(Task{options, std::move(action), owner, origin}));
}

void ScheduleDestroy(Ref<Component> owner, Ref<Object> target, SystemExecutionTimeslot timeslot,
                     std::source_location origin) {
    const auto destroy = [target] { DestroyImmediate(target); };
    ScheduleSystem(owner, timeslot, destroy, {.RunIfDisabled = true, .RunOnce = true}, origin);
}

void UpdateForTimeslot(SystemExecutionTimeslot timeslot) {
    // Named only while someone looks, since a name is made for it.
    const FrameProfile::Scope timed(FrameProfile::IsEnabled() ? EnumName(timeslot) : "");
    TaskList& tasks = ListOf(timeslot);
    for (size_t i = 0, end = tasks.size(); i < std::min(end, tasks.size());) {
        // Held here, since the action may grow or clear the list.
        const std::shared_ptr<const Task> task = tasks[i];
        // If the action cleared the list, this index may hold another task or none, so removal
        // needs the same task to be still here.
        if (Run(*task) || i >= tasks.size() || tasks[i] != task) {
            ++i;
            continue;
        }
        tasks[i] = tasks.back();
        tasks.pop_back();
        // With 3 tasks and none added, a removal leaves 2, and this index is visited again for the
        // old task moved here. With 1 added, it leaves 3, and the newcomer is stepped over.
        if (tasks.size() < end)
            end = tasks.size();
        else
            ++i;  // The task that moved here was scheduled during this pass, so it waits for the next.
    }
}

const TaskList& TasksForTimeslot(SystemExecutionTimeslot timeslot) {
    return ListOf(timeslot);
}

void ClearAllTasks() {
    for (TaskList& tasks : Service<Timeslots>().Lists)
        tasks.clear();
}

}
