// The one instance of a bridge singleton. Created on first use and deleted by
// purge, both on the main thread; the incoming calls, which run on Java
// threads, only peek, so they never create a bridge behind the main thread.
// The storage is inline: use it from the game's own library only, since a
// second library loaded by the JVM (RTLD_LOCAL) would get its own copy.
#pragma once

#include <atomic>
#include <mutex>

template <typename Bridge>
class BridgeInstance {
public:
    static Bridge* Shared() {
        if (Bridge* bridge = s_instance.load()) {
            return bridge;  // every call after the first, some of them each frame
        }
        std::lock_guard<std::mutex> lock(s_mutex);
        Bridge* bridge = s_instance.load();
        if (bridge == nullptr) {
            bridge = new Bridge();
            s_instance.store(bridge);
        }
        return bridge;
    }

    // The instance, or null when none exists; never creates one.
    static Bridge* Peek() { return s_instance.load(); }

    static void Purge() {
        std::lock_guard<std::mutex> lock(s_mutex);
        delete s_instance.exchange(nullptr);
    }

private:
    static inline std::atomic<Bridge*> s_instance{nullptr};
    static inline std::mutex s_mutex;
};
