/*
 * Makes itself the current event system just while it processes one fixed step's events, then puts
 * the previous one back.
 */
#include "core/harness/FixedUpdateEventSystem.h"

#include "engine/reflect/Guard.h"

namespace vessen::inline core {

VESSEN_REGISTER(FixedUpdateEventSystem);

void FixedUpdateEventSystem::FixedUpdate() {
    const Ref<EventSystem> previous = Current();
    SetCurrent(this);
    Guard(this, "processing interface events", [this] { Process(); });
    SetCurrent(previous);
}

}
