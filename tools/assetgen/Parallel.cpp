// A fixed set of worker threads pulling task indices from one counter.
#include "Parallel.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace assetgen {

void runInParallel(const std::vector<std::function<void()>>& tasks) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    };
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    size_t count = std::min<size_t>(cores, tasks.size());
    std::vector<std::thread> workers;
    for (size_t i = 1; i < count; ++i) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();
}

}  // namespace assetgen
