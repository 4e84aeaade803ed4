// Waiting for something other threads or processes do in their own time:
// polls the condition every millisecond and returns true as soon as it
// holds, false once the timeout passed first. The condition is checked at
// least once, so a zero timeout asks "has it happened already?".
#pragma once

#include <chrono>
#include <thread>

namespace engine_test {

template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace engine_test
