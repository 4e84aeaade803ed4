// Collects the debug log's lines for the life of a test scope and puts the
// previous sink back afterwards. Lines may come from any thread (the HTTP
// worker logs too), so the capture locks; readers get a copy.
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine_test {

class LogCapture {
public:
    LogCapture() {
        m_previous = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool empty() const { return lines().empty(); }
    bool contains(const std::string& line) const {
        for (const std::string& l : lines()) {
            if (l == line) return true;
        }
        return false;
    }
    void clear() { take(); }
    // The lines so far; the capture starts over.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

}  // namespace engine_test
