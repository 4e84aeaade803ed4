// Collects the debug log's lines while a test runs, and puts the previous
// sink back afterwards.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(const std::string& line) const {
        for (const std::string& l : m_lines) {
            if (l == line) return true;
        }
        return false;
    }
    void clear() { m_lines.clear(); }

private:
    engine::LogSink m_previous;
    std::vector<std::string> m_lines;
};
