// velmo --analyse FILE --json OUT: a short round of each mode played by the
// built-in player is recorded, then analysed. Every drag of the recording
// is the built-in player's own choice on that board, so the analysis must
// name that same drag as its choice and find that nothing was lost; the
// table names the drags and the costliest, the progress line runs on the
// terminal, and a missing file or a lone --json is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>  // WEXITSTATUS
#include <cstdlib>     // std::system, to run the host as a person would
#include <fstream>
#include <iterator>
#include <string>

#include "support/JsonValue.h"
#include "support/ScratchDirectory.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(Analyse, TheBuiltInPlayersOwnRecordingLosesNothingInAnyMode) {
    const struct {
        const char* mode;
        int nMode;
    } cases[] = {{"relax", 1}, {"linker", 2}, {"relay", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ScratchDirectory dir;
        const std::string recording = dir.file("round.rep");
        ASSERT_EQ(
            run(std::string(VELMO_HOST) + " --headless --size 320x480 --frames 1200 --seed 11 --autoplay " + c.mode +
                " --data-dir " + dir.file("record-data/") + " --record " + recording + " > /dev/null 2>&1"),
            0);
        const std::string json = dir.file("analysis.json");
        ASSERT_EQ(run(std::string(VELMO_HOST) + " --analyse " + recording + " --json " + json + " --data-dir " +
                      dir.file("analyse-data/") + " > " + dir.file("table.txt") + " 2> " + dir.file("log.txt")),
                  0);

        std::string error;
        const auto analysis = test_support::parseJson(readText(json), &error);
        ASSERT_TRUE(analysis) << error;
        const auto& drags = (*analysis)["drags"].items;
        ASSERT_GE(drags.size(), 3u) << "1200 frames hold several drags";
        double fLastFrame = 0.;
        for (const auto& drag : drags) {
            EXPECT_EQ(drag["mode"].number, c.nMode);
            EXPECT_GT(drag["frame"].number, fLastFrame) << "drags come in the order they were made";
            fLastFrame = drag["frame"].number;
            for (size_t k = 0; k < 2; ++k) {
                EXPECT_EQ(drag["from"][k].number, drag["bestFrom"][k].number);
                EXPECT_EQ(drag["to"][k].number, drag["bestTo"][k].number);
            }
            EXPECT_FALSE(drag["from"][0].number == drag["to"][0].number &&
                         drag["from"][1].number == drag["to"][1].number)
                << "a drag moves its bead";
            EXPECT_EQ(drag["lost"].number, 0.);
            EXPECT_EQ(drag["worth"].number, drag["bestWorth"].number);
        }

        const std::string table = readText(dir.file("table.txt"));
        EXPECT_NE(table.find(std::to_string(drags.size()) + " drags of "), std::string::npos) << table;
        EXPECT_NE(table.find("costliest drags:\n  none"), std::string::npos) << table;
        EXPECT_NE(readText(dir.file("log.txt")).find("analysing: frame 600 of 1200"), std::string::npos);
    }
}

TEST(Analyse, RefusesAMissingRecordingAndAJsonWithoutAnAnalysis) {
    ScratchDirectory dir;
    EXPECT_EQ(run(std::string(VELMO_HOST) + " --analyse " + dir.file("none.rep") + " --data-dir " + dir.path() +
                  " > /dev/null 2>&1"),
              1);
    EXPECT_EQ(
        run(std::string(VELMO_HOST) + " --headless --frames 1 --json " + dir.file("a.json") + " > /dev/null 2>&1"), 2);
}
