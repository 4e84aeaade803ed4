#include "engine/base/Log.h"

#include <errno.h>  // program_invocation_short_name

#include <cstdarg>  // va_list, for the printf-style entry
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    // Any thread may log (HTTP worker, Java threads).
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(buffer);
    } else {
        // Tagged with the program's own name, as command-line tools do.
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, buffer);
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
