#pragma once

#include <string_view>

namespace vessen::inline engine {

class Object;

/// Inside a catch block: logs what was thrown, where, and on which object, if any.
void LogCaught(const Object* object, std::string_view where);

/// Makes a callback. If it throws, that is logged, the rest of it is abandoned, and the answer is false.
template <class F>
bool Guard(const Object* object, std::string_view where, F&& callback) {
    try {
        callback();
        return true;
    } catch (...) {
        LogCaught(object, where);
        return false;
    }
}

}
