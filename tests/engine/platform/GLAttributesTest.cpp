// test-label: e2e
// The SDL view and the colour buffer a delegate asks for: what the driver
// can give opens as asked (a driver may give more bits), what it cannot
// falls back to the defaults with a log line, instead of no view at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlGLView.h"

using namespace engine;

namespace {

std::vector<std::string> openAndLog(const GLContextAttributes& attributes, bool& opened) {
    std::vector<std::string> lines;
    const LogSink previous = setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    opened = SdlGLView::open("attributes", 32, 32, true, attributes) != nullptr;
    setLogSink(previous);
    return lines;
}

bool saysFallback(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.find("cannot give") != std::string::npos && line.find("using the defaults") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(GLAttributes, WhatTheDriverCannotGiveFallsBackToTheDefaults) {
    struct Case {
        const char* name;
        GLContextAttributes asked;
        bool fallsBack;
    };
    const Case cases[] = {
        {"the game's 5-6-5, no alpha, no depth, 1 stencil bit", {5, 6, 5, 0, 0, 1}, false},
        {"the defaults", GLContextAttributes(), false},
        {"64-bit colour and a 32-bit stencil", {16, 16, 16, 16, 0, 32}, true},
    };
    for (const Case& c : cases) {
        bool opened = false;
        const std::vector<std::string> lines = openAndLog(c.asked, opened);
        EXPECT_TRUE(opened) << c.name;
        EXPECT_EQ(saysFallback(lines), c.fallsBack) << c.name;
    }
}

}  // namespace
