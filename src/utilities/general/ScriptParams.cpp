/*
 * Finds a tuning asset by its class's registered name and loads it.
 */
#include "utilities/general/ScriptParams.h"

namespace vessen::inline utilities {

Object& tuning::LoadScriptParams(const std::type_info& type) {
    return Assets::LoadObject(Resources::PathOf("ScriptParams/" + ClassInfo::Registered(type).Name));
}

}
