/*
 * Turns the exception being handled into a logged error.
 */
#include "engine/reflect/Guard.h"

#include "engine/reflect/Object.h"
#include "engine/system/Log.h"

namespace vessen::inline engine {

void LogCaught(const Object* object, std::string_view where) {
    std::string reason = "an unknown exception";
    try {
        // Raises the current exception again to learn its type; with none being handled, this
        // would terminate the program.
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    if (object)
        Log::Error("Error in {} of [{}]: {}", where, object->ToString(), reason);
    else
        Log::Error("Error in {}: {}", where, reason);
}

}
