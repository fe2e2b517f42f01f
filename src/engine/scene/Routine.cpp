/*
 * Drives a coroutine one pause at a time and keeps what a runner asks about it. Each co_await
 * passes through await_transform, which records the awaited value and the source line before
 * control returns to Step. An exception is stored by the promise and thrown again from Step once
 * the coroutine is done.
 */
#include "engine/scene/Routine.h"

#include "engine/system/Error.h"

#include <utility>

namespace vessen::inline engine {

bool CoroutineBody::Step() {
    if (running)
        throw Error("The routine [{}] was stepped from inside itself.", Name());
    if (state == Ended)
        return false;

    if (owner != ObjectId() && !FindObject(owner)) {
        state = Ended;
        current = {};
        throw MissingObject("The routine [{}] has outlived its object.", Name());
    }

    running = true;
    // An exception inside the coroutine lands in failure, so this call returns normally and
    // running is reset.
    handle.resume();
    running = false;
    if (!handle.done())
        return true;

    state = Ended;
    current = {};
    if (failure)
        std::rethrow_exception(std::exchange(failure, nullptr));
    return false;
}

// "Routine vessen::Door::Open(int)" loses its arguments and result type, then the lower-case
// namespace, and gives "Door.Open".
std::string CoroutineBody::Name() const {
    // The compiler gives "Result namespace::Class::Function(Arguments)".
    constexpr std::string_view Anonymous = "(anonymous namespace)";
    // The anonymous marker must go first, since its own bracket would otherwise cut the signature
    // short.
    std::string signature = location.function_name();
    if (const size_t at = signature.find(Anonymous); at != signature.npos)
        signature.erase(at, Anonymous.size());
    std::string_view rest = signature;
    rest = rest.substr(0, rest.find('('));
    rest.remove_prefix(rest.rfind(' ') + 1);

    std::string name;
    while (!rest.empty()) {
        const std::string_view word = rest.substr(0, rest.find("::"));
        rest.remove_prefix(std::min(rest.size(), word.size() + 2));
        if (!word.empty() && std::isupper(static_cast<unsigned char>(word.front())))
            name.append(name.empty() ? "" : ".").append(word);
    }
    return name;
}

Routine Routine::promise_type::get_return_object(std::source_location origin) {
    auto shared = std::make_shared<CoroutineBody>(std::coroutine_handle<promise_type>::from_promise(*this), origin);
    // A plain pointer, because the body owns the coroutine frame that holds this promise; a shared
    // one would keep both alive forever.
    body = shared.get();
    body->owner = owner;
    return Routine(std::move(shared));
}

std::suspend_always Routine::promise_type::await_transform(Yield awaited, std::source_location at) {
    body->current = std::move(awaited);
    body->location = at;
    body->state = static_cast<int>(at.line());
    return {};
}

}
