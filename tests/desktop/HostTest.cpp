// The host's answers before any window: --help, and a data directory that
// cannot be made, each with its exit status and what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>  // WEXITSTATUS

#include <cstdio>  // popen
#include <string>

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

Outcome run(const std::string& arguments) {
    Outcome outcome;
    const std::string command = std::string(VELMO_HOST) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    const int raw = pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

TEST(Host, HelpPrintsTheUsageAndSucceeds) {
    const Outcome outcome = run("--help");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.output.rfind("usage: velmo ", 0), 0u) << outcome.output;
}

TEST(Host, HelpDescribesEachOptionOnItsOwnLine) {
    const Outcome outcome = run("--help");
    const char* const options[] = {"--headless",   "--fixed-step", "--frames",         "--size",
                                   "--data-dir",   "--lang",       "--screenshot",     "--lose-context-at-frame",
                                   "--dump-scene", "--dump-board", "--online-fixture", "--autoplay",
                                   "--seed",       "--record",     "--replay",         "--debug-log",
                                   "--help"};
    for (const char* option : options) {
        const std::string start = std::string("\n  ") + option + " ";
        const size_t at = outcome.output.find(start);
        ASSERT_NE(at, std::string::npos) << option << " has no line of its own:\n" << outcome.output;
        const size_t end = outcome.output.find('\n', at + 1);
        const std::string line = outcome.output.substr(at + 1, end - at - 1);
        // After the option and its value, a few words say what it does.
        EXPECT_GT(line.size(), std::string(option).size() + 12) << line;
        EXPECT_EQ(line.find("--", 4), std::string::npos) << "two options on one line: " << line;
    }
}

TEST(Host, ADataDirectoryThatCannotBeMadeEndsTheRun) {
    // Under the host's own file, so no directory can be made there.
    const std::string dir = std::string(VELMO_HOST) + "/saves";
    const Outcome outcome = run("--headless --frames 1 --data-dir " + dir);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("velmo: cannot create data directory " + dir + ": Not a directory"),
              std::string::npos)
        << outcome.output;
}

TEST(Host, BadArgumentsExitWithTheUsage) {
    const Outcome outcome = run("--frames");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.output.find("usage: velmo "), std::string::npos);
}

}  // namespace
