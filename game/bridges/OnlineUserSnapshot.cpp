/*
 * Passes whole snapshots between threads under one mutex, so a reader can't see fields from two
 * different publishes mixed together.
 */
#include "bridges/OnlineUserSnapshot.h"

#include <mutex>

namespace {

std::mutex g_mutex;
SOnlineUserSnapshot g_snapshot;

}  // namespace

void COnlineUserSnapshot::Publish(const SOnlineUserSnapshot& snapshot) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_snapshot = snapshot;
}

SOnlineUserSnapshot COnlineUserSnapshot::Read() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_snapshot;
}
