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

}  // namespace engine
