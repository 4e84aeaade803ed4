// Collects debug-log lines for the life of a test scope.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine_test {

class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }
    const std::vector<std::string>& lines() const { return m_lines; }
    bool empty() const { return m_lines.empty(); }
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

}  // namespace engine_test
