#pragma once

#include "engine/reflect/Ref.h"
#include "engine/scene/Routine.h"

#include <list>

namespace vessen::inline engine {

class Component;

/// Runs the routines of Component::StartCoroutine, in the order they started.
class RoutineRunner {
public:
    enum class Moment { Frame, FixedStep };

    /// Runs it to its first pause.
    void Start(Component& owner, Routine routine);
    void Stop(const Routine& routine);
    void StopAll(const Component& owner);
    void Resume(Moment moment);
    void Clear() { entries.clear(); }

private:
    struct Entry {
        Ref<Component> Owner;
        Routine Root;
        std::vector<Routine> Stack;  ///< the root and the routines it is inside of
        double WakeTime = 0.0;
        bool Stopped = false;
    };

    static bool IsOver(const Entry& entry);
    static bool IsDue(const Entry& entry, Moment moment);
    static void Advance(Entry& entry);

    std::list<Entry> entries;
};

}
