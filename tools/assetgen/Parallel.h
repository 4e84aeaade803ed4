// Runs a list of independent tasks on every core and waits for them all.
// Tasks write only their own results, so the order they run in never shows
// in the output.
#pragma once

#include <functional>
#include <vector>

namespace assetgen {

void runInParallel(const std::vector<std::function<void()>>& tasks);

}  // namespace assetgen
