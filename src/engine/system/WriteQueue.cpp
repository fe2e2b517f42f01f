#include "engine/system/WriteQueue.h"

namespace vessen::inline engine {
namespace {

/// The newest write; each waits for the one before, so that they end in order. Its destruction at exit waits too.
std::shared_future<void> newest;

}

WriteQueue::Ticket WriteQueue::Add(std::function<void()> write) {
    newest = std::async(std::launch::async, [before = newest, write = std::move(write)] {
                 if (before.valid())
                     before.wait();
                 write();
             }).share();
    return Ticket(newest);
}

void WriteQueue::Drain() {
    if (newest.valid())
        newest.wait();
}

}
