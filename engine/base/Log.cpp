/*
 * Formats each message on the caller's stack, then passes it to the installed sink or, without
 * one, to stderr. One mutex covers both delivery and sink replacement, so lines arrive one at a
 * time.
 */
#include "engine/base/Log.h"

#include <errno.h>  // program_invocation_short_name

#include <atomic>
#include <cstdarg>  // va_list, for the printf-style entries
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Built on first use, so logging from another file's static initialiser works.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::atomic<bool> g_debugEnabled{false};

void write(const char* format, va_list args) {
    char buffer[1024];
    // Cuts longer messages to 1023 bytes plus the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Any thread may log (HTTP worker, Java threads).
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held: a sink must not log or call setLogSink itself, as the mutex is
        // not recursive.
        currentSink()(buffer);
    } else {
        // Tagged with the program's own name, as command-line tools do.
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, buffer);
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!g_debugEnabled.load()) return;
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void setLogDebugEnabled(bool enabled) { g_debugEnabled.store(enabled); }

bool isLogDebugEnabled() { return g_debugEnabled.load(); }

LogSink setLogSink(LogSink sink) {
    // Waits for a running sink call, so once this returns the old sink is no longer in use.
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
