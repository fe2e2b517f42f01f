#pragma once

#include <functional>
#include <future>

namespace vessen::inline engine {

/// Writes of files that run one after another, in the order they were queued, on a thread beside the frames: a
/// frame only hands them over. A write must touch no game state nor the log. Its outcome is the caller's to take on
/// the main thread at a moment of its own choosing, which waits only when the write is late.
namespace WriteQueue {

class Ticket {
public:
    explicit Ticket(std::shared_future<void> write) : write(std::move(write)) {}
    bool Done() const { return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    /// Waits for the write; throws what it threw.
    void Take() const { write.get(); }

private:
    std::shared_future<void> write;
};

/// Runs once every write queued before it has ended, whatever their outcomes.
Ticket Add(std::function<void()> write);
/// Waits for every write queued, as a quit or a read of the same files must.
void Drain();

}

}
