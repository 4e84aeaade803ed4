// The debug log's two levels: plain lines always reach the sink, debug
// lines only while the debug level is on.
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

TEST(Log, DebugLinesOnlyWhileTheDebugLevelIsOn) {
    engine_test::LogCapture capture;
    ASSERT_FALSE(engine::isLogDebugEnabled()) << "the debug level starts off";
    engine::log("plain %d", 1);
    engine::logDebug("detail %d", 1);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"plain 1"}));
    engine::setLogDebugEnabled(true);
    engine::logDebug("detail %s", "two");
    engine::log("plain %d", 2);
    EXPECT_EQ(capture.take(), (std::vector<std::string>{"detail two", "plain 2"}));
    engine::setLogDebugEnabled(false);
    engine::logDebug("detail %d", 3);
    EXPECT_TRUE(capture.take().empty());
}
