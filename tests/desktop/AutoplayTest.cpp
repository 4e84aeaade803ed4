// velmo --autoplay MODE --seed N: a short autoplayed round of each mode
// through the real delegate, the title's button and the board's touches
// made as a finger would: the round gets under way, ends on a consistent
// board, and the same seed leaves the same board twice.
#include <gtest/gtest.h>

#include <cstdlib>  // std::system, to run the host as a person would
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

// A fresh data directory each run: a round a last run (or another build's
// run) saved there would be reopened instead of the seed's.
std::string autoplayedBoard(const std::string& mode) {
    const ScratchDirectory scratch;
    const std::string dir = scratch.file("data/");
    const std::string board = scratch.file("board.json");
    const std::string command = std::string(VELMO_HOST) +
                                " --headless --fixed-step --frames 400 --size 320x480 --seed 11 --autoplay " + mode +
                                " --data-dir " + dir + " --dump-board " + board + " > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readText(board);
}

// Every bead rests where its cell says, and every cell's bead is listed.
std::string Inconsistency(const test_support::JsonValue& board) {
    const auto& cells = board["cells"].items;
    const auto& beads = board["beads"].items;
    size_t nHeld = 0;
    for (const auto& cell : cells) {
        if (cell["bead"].isNull()) continue;
        ++nHeld;
        const size_t nBead = static_cast<size_t>(cell["bead"].number);
        if (nBead >= beads.size()) return "a cell holds a bead that is not listed";
        const auto& bead = beads[nBead];
        if (bead["target"][0].number != cell["x"].number || bead["target"][1].number != cell["y"].number)
            return "a cell holds a bead registered elsewhere";
        if (bead["phase"].number != cell["phase"].number) return "a cell's phase copy is stale";
    }
    return nHeld == beads.size() ? "" : "a bead is in no cell";
}

}  // namespace

TEST(Autoplay, ARoundOfEachModeEndsConsistentAndTheSameSeedPlaysTheSameRound) {
    const struct {
        const char* mode;
        int nMode;
    } cases[] = {{"relax", 1}, {"linker", 2}, {"relay", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string first = autoplayedBoard(c.mode);
        const std::string second = autoplayedBoard(c.mode);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);

        std::string error;
        auto dump = test_support::parseJson(first, &error);
        ASSERT_TRUE(dump) << error;
        const auto& board = (*dump)["board"];
        EXPECT_EQ(board["mode"].number, c.nMode);
        EXPECT_TRUE(board["state"]["playing"].flag);
        EXPECT_GT(board["score"].number, 0) << "no drag made a difference";
        EXPECT_EQ(Inconsistency(board), "");
    }
}
