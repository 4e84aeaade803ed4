// The host's command line: what each option sets, and what it refuses.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs argument lists through parseCommandLine and checks the HostOptions, or the refusal and its
// message, that come back. The helper puts a program name in front, because parsing expects
// argv[0] to be one, and takes the list by value so that the insertion leaves the caller's table
// alone. No null pointer follows the last argument, so the parser has to go by the count. Cases
// parse into new HostOptions, which keeps one case's settings out of the next, and an empty list
// shows the defaults. The window fitting is tested on options that have already been parsed, since
// it changes the width and height in place.
bool parse(std::vector<const char*> args, HostOptions& options, std::string& error) {
    args.insert(args.begin(), "velmo");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), options, error);
}

}  // namespace

TEST(CommandLine, OptionsSetWhatTheySay) {
    HostOptions options;
    std::string error;
    // Bare flags and options that take the next argument are mixed in one call, so a parser that
    // consumed one argument too many or too few would upset the fields after it.
    ASSERT_TRUE(parse({"--headless", "--fixed-step", "--frames", "120", "--size", "720x1280", "--data-dir", "/tmp/v",
                       "--lang", "ja", "--screenshot", "/tmp/shot.png"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.fixedStep);
    EXPECT_EQ(120u, options.frames);
    EXPECT_EQ(720, options.width);
    EXPECT_EQ(1280, options.height);
    EXPECT_EQ("/tmp/v", options.dataDir);
    EXPECT_EQ("ja", options.language);
    EXPECT_EQ("/tmp/shot.png", options.screenshot);

    HostOptions defaults;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_EQ(640, defaults.width);
    EXPECT_EQ(960, defaults.height);
    EXPECT_EQ(0u, defaults.frames);
    EXPECT_FALSE(defaults.headless);
}

TEST(CommandLine, BadArgumentsAreRefusedWithAReason) {
    // The rows cover a value missing at the end of the list, a negative number, trailing letters,
    // a size with a part missing or zero, unknown names and a stray word. Frame 0 is refused for
    // the context loss because the field holds 0 when the option is absent.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--size", "640"},
        {"--size", "0x960"},
        {"--size", "x960"},
        {"--lang", "fr"},
        {"--data-dir"},
        {"--screenshot"},
        {"--autoplay", "chess"},
        {"stray"},
        {"--lose-context-at-frame"},
        {"--lose-context-at-frame", "0"},
        {"--lose-context-at-frame", "x"},
    };
    for (const auto& args : bad) {
        HostOptions options;
        // Declared inside the loop so that a message left by an earlier row cannot satisfy the
        // check for a reason.
        std::string error;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, AutoplayTakesAModeAndASeed) {
    for (const char* mode : {"relax", "linker", "relay"}) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parse({"--autoplay", mode, "--seed", "4294967295"}, options, error)) << error;
        EXPECT_EQ(mode, options.autoplay);
        EXPECT_TRUE(options.seedGiven);
        // This is 2^32 - 1, the largest seed accepted; the list below refuses 4294967296, one
        // more. The ll suffix keeps the comparison in a type wide enough for it.
        EXPECT_EQ(4294967295ll, options.seed);
    }
    HostOptions defaults;
    std::string error;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_TRUE(defaults.autoplay.empty());
    EXPECT_FALSE(defaults.seedGiven);
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--autoplay"}, {"--seed"}, {"--seed", "-1"}, {"--seed", "7x"}, {"--seed", "4294967296"}}) {
        HostOptions options;
        EXPECT_FALSE(parse(args, options, error)) << args[0];
    }
}

TEST(CommandLine, HelpAndContextLossAreOptionsToo) {
    HostOptions options;
    std::string error;
    // --help comes last and parsing still succeeds, with the frame number before it kept.
    ASSERT_TRUE(parse({"--lose-context-at-frame", "30", "--help"}, options, error)) << error;
    EXPECT_TRUE(options.help);
    EXPECT_EQ(30u, options.loseContextAtFrame);
    HostOptions defaults;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_FALSE(defaults.help);
    EXPECT_EQ(0u, defaults.loseContextAtFrame);
}

TEST(CommandLine, WindowFitsTheDisplayUnlessSized) {
    struct FitCase {
        std::vector<const char*> args;
        int displayHeight;
        int width, height;
    };
    // For a display height of 1000 the limit is 900, and 900 * 640 / 960 gives a width of 600. For
    // 768 it is 691.2, cut to 691, and the width of about 460.8 is cut to 460, not rounded. At
    // 1440 the limit of 1296 already holds 960, so nothing changes. An explicit size stays even
    // when it is taller than the display.
    const FitCase cases[] = {
        {{}, 1440, 640, 960},  // fits: never scaled up
        {{}, 1000, 600, 900},  // 90 % of the display, the design's shape kept
        {{}, 768, 460, 691},   // a laptop screen
        {{}, 0, 640, 960},     // SDL could not say
        {{"--size", "720x1280"}, 768, 720, 1280},
    };
    for (const FitCase& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        fitWindowToDisplay(options, c.displayHeight);
        EXPECT_EQ(options.width, c.width) << c.displayHeight;
        EXPECT_EQ(options.height, c.height) << c.displayHeight;
    }
}

TEST(CommandLine, RecordAndReplayStepFixedFrames) {
    // Besides a missing file name, the refused rows pair --replay with --record, --seed, --frames
    // or --autoplay.
    const std::vector<std::vector<const char*>> bad = {
        {"--record"},
        {"--replay"},
        {"--record", "a", "--replay", "b"},
        {"--replay", "b", "--seed", "7"},
        {"--replay", "b", "--frames", "9"},
        {"--replay", "b", "--autoplay", "relax"},
    };
    for (const auto& args : bad) {
        HostOptions options;
        std::string error;
        // The argument count in the message tells the bare --replay row from the longer ones that
        // start with the same word.
        EXPECT_FALSE(parse(args, options, error)) << args[0] << " " << args.size();
        EXPECT_FALSE(error.empty()) << args[0];
    }

    struct RecordCase {
        std::vector<const char*> args;
        std::string record, replay;
        bool seedGiven;
        long long seed;
    };
    // None of these rows passes --fixed-step, yet the loop expects it to be on: recording or
    // replaying implies it. Without --seed the seed reads 0, so seedGiven is the field that says
    // whether one was supplied.
    const RecordCase cases[] = {
        {{"--record", "run.rep"}, "run.rep", "", false, 0},
        {{"--record", "run.rep", "--seed", "1800000000"}, "run.rep", "", true, 1800000000},
        {{"--replay", "run.rep"}, "", "run.rep", false, 0},
    };
    for (const RecordCase& c : cases) {
        HostOptions options;
        std::string error;
        ASSERT_TRUE(parse(c.args, options, error)) << error;
        EXPECT_TRUE(options.fixedStep) << c.args[0];
        EXPECT_EQ(options.record, c.record);
        EXPECT_EQ(options.replay, c.replay);
        EXPECT_EQ(options.seedGiven, c.seedGiven);
        EXPECT_EQ(options.seed, c.seed);
    }
    HostOptions seeded;
    std::string error;
    ASSERT_TRUE(parse({"--seed", "12"}, seeded, error)) << error;
    EXPECT_FALSE(seeded.fixedStep) << "a seed alone keeps the wall clock's frames";
}
