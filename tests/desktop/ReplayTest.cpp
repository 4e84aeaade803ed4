// --record and --replay end to end: a headless run (the built-in player in
// each mode, and scripted fingers with strays and cancels; Relay's round to
// its game-over screen) is recorded, and the plain host replaying it ends
// with the same board dump, scene dump and screen shot, byte for byte. Each
// wrong file (or a screen of another size) is refused with exit status 1
// and its reason.
#include <gtest/gtest.h>

#include <sys/wait.h>  // WEXITSTATUS
#include <cstdlib>     // std::system, to run the host as a person would
#include <fstream>
#include <iterator>
#include <string>

#include "ReplayFile.h"
#include "support/JsonValue.h"
#include "support/ScratchDirectory.h"

namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Outputs {
    std::string board, scene, screenshot;
};

// Runs the host with arguments, writing its dumps and screen shot under name.
Outputs runHost(const std::string& host, const std::string& dir, const std::string& name, const std::string& args) {
    const std::string base = dir + name;
    const std::string command = host + " --headless --size 320x480 --data-dir " + base + "-data/ --dump-board " + base +
                                "-board.json --dump-scene " + base + "-scene.json --screenshot " + base + ".png " +
                                args;
    EXPECT_EQ(run(command), 0) << command;
    return {readText(base + "-board.json"), readText(base + "-scene.json"), readText(base + ".png")};
}

TEST(HostReplay, ARecordedRunReplaysToTheSameBytes) {
    struct SRunCase {
        const char* what;
        std::string host;  // the command that plays the recorded run
        int mode;          // as the board dump writes it
        unsigned frames;
        int gameOver;    // 1: the round is over by then, 0: it is not, -1: either (the player retries)
        size_t touches;  // 0: as many as the player made
    };
    const std::string scripted = SCRIPTED_HOST, velmo = VELMO_HOST;
    // Relay's countdown ends its round within the run; Relax counts drags
    // and Linker's minute runs on. The scripted fingers: the first run's
    // welcome tapped away (two taps), the plate, the
    // first tap, six drags of eight touches, three with a second finger.
    const SRunCase cases[] = {
        {"autoplayed Relay", velmo + " --autoplay relay", 0, 1500, -1, 0},
        {"autoplayed Relax", velmo + " --autoplay relax", 1, 900, 0, 0},
        {"autoplayed Linker", velmo + " --autoplay linker", 2, 900, 0, 0},
        {"scripted fingers in Relay", "VELMO_SCRIPT_PLATE=relay " + scripted, 0, 2400, 1, 4 + 2 + 2 + 6 * 8 + 3 * 2},
        {"scripted fingers in Linker", "VELMO_SCRIPT_PLATE=linker " + scripted, 2, 900, 0, 4 + 2 + 2 + 6 * 8 + 3 * 2},
    };
    for (const SRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDirectory dir;
        const std::string recording = dir.path() + "run.rep";
        const Outputs recorded =
            runHost(c.host, dir.path(), "recorded",
                    "--frames " + std::to_string(c.frames) + " --seed 1800000000 --record " + recording);
        Replay replay;
        std::string error;
        ASSERT_TRUE(readReplayFile(recording, replay, error)) << error;
        EXPECT_EQ(replay.seed, 1800000000);
        EXPECT_EQ(replay.width, 320u);
        EXPECT_EQ(replay.height, 480u);
        EXPECT_EQ(replay.frames, c.frames);
        if (c.touches != 0) {
            EXPECT_EQ(replay.touches.size(), c.touches);
        } else {
            EXPECT_GT(replay.touches.size(), 20u) << "the player's fingers are in the file";
        }
        // The fingers played the mode's round: its board, a score, game over when due.
        std::string jsonError;
        auto board = test_support::parseJson(recorded.board, &jsonError);
        ASSERT_TRUE(board) << jsonError;
        EXPECT_EQ((*board)["board"]["mode"].number, c.mode);
        if (c.gameOver >= 0) {
            EXPECT_EQ((*board)["board"]["state"]["boardState"].number == 9, c.gameOver == 1);
        }
        EXPECT_GT((*board)["board"]["score"].number, 0);

        const Outputs replayed = runHost(velmo, dir.path(), "replayed", "--replay " + recording);
        ASSERT_FALSE(recorded.board.empty());
        ASSERT_FALSE(recorded.screenshot.empty());
        EXPECT_EQ(recorded.board, replayed.board);
        EXPECT_EQ(recorded.scene, replayed.scene);
        EXPECT_TRUE(recorded.screenshot == replayed.screenshot) << "the replay's last frame differs";
    }
}

TEST(HostReplay, WrongFilesAndScreensAreRefused) {
    ScratchDirectory dir;
    Replay replay;
    replay.seed = 1800000000;
    replay.width = 320;
    replay.height = 480;
    replay.frames = 30;
    replay.touches = {{5, 0, engine::RecordedTouch::Kind::Began, {10.f, 10.f}}};
    const std::vector<uint8_t> bytes = encodeReplay(replay);
    const std::string good(bytes.begin(), bytes.end());
    std::string nextVersion = good, damaged = good;
    nextVersion[8] = 2;
    damaged[40] ^= 0x10;
    struct RefusalCase {
        const char* what;
        std::string file;  // empty: no file at all
        const char* size;
        const char* reason;
    };
    const RefusalCase cases[] = {
        {"another version", nextVersion, "320x480", "format version 2; this build plays version 1"},
        {"damaged", damaged, "320x480", "damaged"},
        {"truncated", good.substr(0, good.size() - 5), "320x480", "cut short"},
        {"not a replay", "frame,finger\n1,0\n", "320x480", "not a Velmo replay"},
        {"missing", "", "320x480", "cannot open"},
        {"another screen", good, "640x960", "made on a 320x480 screen, not 640x960"},
    };
    for (const RefusalCase& c : cases) {
        const std::string path = dir.path() + "case.rep", log = dir.path() + "stderr.txt";
        std::remove(path.c_str());
        if (!c.file.empty()) writeText(path, c.file);
        const std::string command = std::string(VELMO_HOST) + " --headless --size " + c.size + " --data-dir " +
                                    dir.path() + "data/ --replay " + path + " 2> " + log;
        EXPECT_EQ(run(command), 1) << c.what;
        const std::string said = readText(log);
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
    }
}

}  // namespace
