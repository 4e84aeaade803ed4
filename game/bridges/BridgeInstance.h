// The one instance of a bridge singleton. Created on first use and deleted by
// purge, both on the main thread. The incoming calls, which run on Java
// threads, take a Hold: it never creates a bridge behind the main thread, and
// while any Hold lives the purge waits before it deletes, so a call that is
// inside keeps its bridge and its delegate, and a call that comes after the
// purge finds none. A purge must not run inside an incoming call.
//
// The storage is inline: use it from the game's own library only, since a
// second library loaded by the JVM (RTLD_LOCAL) would get its own copy.
#pragma once

#include <atomic>
#include <condition_variable>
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
        std::unique_lock<std::mutex> lock(s_mutex);
        Bridge* bridge = s_instance.exchange(nullptr);
        // Holds taken from now on see null; wait out those that saw the bridge.
        s_released.wait(lock, [] { return s_holds.load() == 0; });
        lock.unlock();
        delete bridge;
    }

    // One incoming call's claim on the bridge; get() is null when there is
    // none (not yet created, or purged). Holds may nest.
    class Hold {
    public:
        Hold() {
            // Counted before the load: a purge that swaps the pointer after
            // this load then sees the count and waits.
            s_holds.fetch_add(1);
            m_pcBridge = s_instance.load();
            if (m_pcBridge == nullptr) Release();
        }
        ~Hold() {
            if (m_pcBridge != nullptr) Release();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        Bridge* get() const { return m_pcBridge; }

    private:
        static void Release() {
            if (s_holds.fetch_sub(1) == 1) {
                std::lock_guard<std::mutex> lock(s_mutex);
                s_released.notify_all();
            }
        }

        Bridge* m_pcBridge;
    };

private:
    static inline std::atomic<Bridge*> s_instance{nullptr};
    static inline std::atomic<int> s_holds{0};
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_released;
};
