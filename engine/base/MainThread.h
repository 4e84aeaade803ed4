// Work posted from other threads (the HTTP worker, Java threads) to run on
// the main thread at the start of the next frame. Nothing else crosses.
#pragma once

#include <functional>

namespace engine {

// Thread-safe; fn runs on the main thread, in posting order.
void runOnMainThread(std::function<void()> fn);

// Runs everything posted so far; work posted while it runs waits for the
// next call. The director calls it at the start of each frame.
void drainMainThreadQueue();

// The main thread is the first thread that asks: the director's frame
// thread, which drains this queue and ticks the scheduler.
bool isMainThread();

// Debug builds: stops the program with a message naming caller when called
// off the main thread. Release builds: nothing.
#ifdef NDEBUG
inline void assertMainThread(const char*) {}
#else
void assertMainThread(const char* caller);
#endif

}  // namespace engine
