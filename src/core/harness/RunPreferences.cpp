/*
 * Converts a frame rate choice to Hz, using the reflected members to reject other numbers.
 */
#include "core/harness/RunPreferences.h"

#include "engine/system/Error.h"

#include <algorithm>

namespace vessen::inline core {

float RefreshRate(RuntimeFramerate framerate) {
    const int number = static_cast<int>(framerate);
    // RuntimeFramerate{} holds 0, which no member has, so it throws too.
    if (!std::ranges::count(Enumerators<RuntimeFramerate>(), number, &Enumerator::Number))
        throw Error("[{}] is not a runtime frame rate.", number);
    return framerate == RuntimeFramerate::_80 ? 79.999f : static_cast<float>(number);
}

}
