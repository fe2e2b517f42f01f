#pragma once

#include "engine/scene/Component.h"

namespace vessen::inline core {

/// In the order they run within a fixed step. The components step between GameplayInput and PostGameplay.
enum class SystemExecutionTimeslot {
    BeforeFixedUpdate,
    GameObjectInstantiation,
    RestoreGameState,
    SaveGameState,
    PreGameplayInput,
    GameplayInput,
    PostGameplay
};
VESSEN_ENUM(SystemExecutionTimeslot, BeforeFixedUpdate, GameObjectInstantiation, RestoreGameState, SaveGameState,
            PreGameplayInput, GameplayInput, PostGameplay);

/// Runs work at named points of every fixed step, for as long as its owner lives.
namespace VessenSystemScheduler {

struct TaskOptions {
    /// Only the owner's own enabled flag counts, not whether its object is active.
    bool RunIfDisabled = false;
    bool RunOnce = false;
};

struct Task : TaskOptions {
    std::function<void()> SystemAction;
    Ref<Component> OriginatingComponent;
    std::source_location Origin;
};

/// The task first runs in the slot's next pass, never in one under way.
void ScheduleSystem(Ref<Component> owner, SystemExecutionTimeslot timeslot, std::function<void()> action,
                    TaskOptions options = {}, std::source_location origin = std::source_location::current());
/// Destroys the target in the slot's next pass, unless the owner is gone by then.
void ScheduleDestroy(Ref<Component> owner, Ref<Object> target, SystemExecutionTimeslot timeslot,
                     std::source_location origin = std::source_location::current());

/// One pass, for the harness. Tasks run as they were scheduled, except that the last takes a removed one's place.
void UpdateForTimeslot(SystemExecutionTimeslot timeslot);
const std::vector<std::shared_ptr<const Task>>& TasksForTimeslot(SystemExecutionTimeslot timeslot);
void ClearAllTasks();

}

}
