#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace vessen::baking {

/// Calls `work` for 0 up to `count` on every core. No call may read what another writes; the result is then the same
/// on any number of cores.
template <class Work>
void ForEachInParallel(size_t count, const Work& work) {
    const size_t batch = count / 512 + 1;
    std::atomic<size_t> next = 0;
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency(), 1u); ++i)
        threads.emplace_back([&] {
            for (size_t start; (start = next.fetch_add(batch)) < count;)
                for (size_t index = start; index < std::min(start + batch, count); ++index)
                    work(index);
        });
}

}
