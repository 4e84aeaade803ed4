// The engine's debug log: short English lines, printf-style.
// On the desktop they go to stderr; tests can capture them with a sink.
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (no trailing newline needed) to the debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line of detail that only a developer chasing something wants (each
// skipped phone call, say): dropped unless the debug level is switched on.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setLogDebugEnabled(bool enabled);
bool isLogDebugEnabled();

// Replaces where lines go; an empty function restores stderr.
// Returns the previous sink so a test can put it back.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
