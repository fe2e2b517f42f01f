#pragma once

#include "engine/reflect/Object.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <variant>

namespace vessen::inline engine {

class RoutineBody;
class CoroutineBody;

/// A piece of work that pauses: a coroutine that returns Routine and pauses with co_await, or any other RoutineBody.
/// Nothing runs until a runner steps it. Copies name the same routine.
/// A halted routine is dropped where it stands, so keep effects out of its locals' destructors; and since it outlives
/// the call that made it, take its arguments by value. One that is a method of an object throws, in place of going on,
/// once that object is destroyed.
class Routine {
public:
    struct promise_type;

    Routine() = default;
    explicit Routine(std::shared_ptr<RoutineBody> body) : body(std::move(body)) {}

    explicit operator bool() const { return body != nullptr; }
    RoutineBody* operator->() const { return body.get(); }
    const std::shared_ptr<RoutineBody>& Body() const { return body; }
    bool operator==(const Routine&) const = default;

private:
    std::shared_ptr<RoutineBody> body;
};

struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
/// Game time, checked once a frame.
struct WaitForSeconds {
    float Seconds;
};

/// A pause that lasts as long as it says so.
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

/// What a routine may co_await. A routine is run to its end in place.
using Yield =
    std::variant<WaitForNextFrame, WaitForFixedUpdate, WaitForSeconds, std::shared_ptr<YieldInstruction>, Routine>;

/// What a runner sees of a routine.
class RoutineBody {
public:
    static constexpr int NotStarted = 0, Ended = -1;

    virtual ~RoutineBody() = default;
    /// Runs to the next pause, true, or to the end, false. What the routine throws ends it and comes out here.
    virtual bool Step() = 0;
    /// NotStarted, Ended, or a positive number that names the pause.
    virtual int ResumeState() const = 0;
    /// "Class.Function".
    virtual std::string Name() const = 0;

    /// What it waits for at its latest pause.
    const Yield& Current() const { return current; }

protected:
    Yield current;
};

/// The body of a coroutine. Its pauses are named by their source lines.
class CoroutineBody final : public RoutineBody {
public:
    CoroutineBody(std::coroutine_handle<> handle, std::source_location origin) : handle(handle), location(origin) {}
    CoroutineBody(const CoroutineBody&) = delete;
    ~CoroutineBody() override { handle.destroy(); }

    bool Step() override;
    int ResumeState() const override { return state; }
    std::string Name() const override;
    /// Of its latest pause.
    const std::source_location& Location() const { return location; }

private:
    friend Routine::promise_type;

    std::coroutine_handle<> handle;
    std::source_location location;
    std::exception_ptr failure;
    ObjectId owner;
    int state = NotStarted;
    bool running = false;
};

struct Routine::promise_type {
    CoroutineBody* body = nullptr;
    ObjectId owner;

    promise_type() = default;
    /// Chosen for a method of an object.
    template <class... Arguments>
    promise_type(const Object& self, const Arguments&...) : owner(self.Id()) {}

    Routine get_return_object(std::source_location origin = std::source_location::current());
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always await_transform(Yield awaited, std::source_location at = std::source_location::current());
    void return_void() noexcept {}
    void unhandled_exception() noexcept { body->failure = std::current_exception(); }
};

}
