// Whether the application's Java side is there to take the bridges' calls.
// On the desktop it never is, and a screen that would hand the player to a
// phone service says so instead of doing nothing; unless something stands
// in for the Java side and answers the skipped calls itself (the desktop's
// online fixture, the tests that play the Java side).
#pragma once

#include <atomic>

#include "engine/jni/JavaVm.h"

inline std::atomic<bool> g_bJavaSideStandIn{false};

inline void SetJavaSideStandIn(bool bStandIn) { g_bJavaSideStandIn.store(bStandIn); }

inline bool HasJavaSide() { return engine::jni::getJavaVM() != nullptr || g_bJavaSideStandIn.load(); }
