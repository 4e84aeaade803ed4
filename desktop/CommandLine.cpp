/*
 * Turns the host's arguments into HostOptions, or into one line saying what is wrong.
 * parseCommandLine walks argv once and checks each value as it meets it, then checkRecording
 * settles the options that depend on one another, whatever order they came in. The options are
 * filled in place, so after a failure they may hold part of the command line. fitWindowToDisplay
 * is a separate step that needs the parsed size and the display's height.
 */
#include "CommandLine.h"

#include <cstdlib>  // strtoul
#include <cstring>

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what makes this one visible to others.
const char* const HOST_USAGE =
    "usage: velmo [option ...]\n"
    "  --headless                     no window: SDL's offscreen driver\n"
    "  --fixed-step                   every frame is 1/60 s, whatever the wall clock says\n"
    "  --frames N                     stop after N frames\n"
    "  --size WxH                     the window's size (without it the window fits the display)\n"
    "  --data-dir DIR                 where the settings and the saved round are kept\n"
    "  --lang en|id|ja                the game's language (without it LANG decides)\n"
    "  --screenshot FILE              a PNG of the last frame, written at exit\n"
    "  --lose-context-at-frame N      lose and restore the GL context before frame N\n"
    "  --dump-scene FILE              the scene's node tree as JSON at the end of the run\n"
    "  --dump-board FILE              the board as JSON at the end of the run\n"
    "  --online-fixture FILE          answers for the phone's online services (desktop/online-fixture-sample.txt)\n"
    "  --autoplay relax|linker|relay  the built-in player plays that mode from the title screen\n"
    "  --seed N                       the clock the game seeds its random numbers from\n"
    "  --record FILE                  the run's touches, written to FILE at exit\n"
    "  --replay FILE                  plays a recorded run back to its end\n"
    "  --analyse FILE [--json OUT]    replays a recording headless and judges each drag against the built-in\n"
    "                                 player's choice: a table, and with --json the same as JSON\n"
    "  --debug-log                    the debug level too: each skipped phone call, once\n"
    "  --help                         this text";

namespace {

// Reads a decimal number that must run to the end of the text, so "12x" fails. A number too large
// for the type comes back from strtoul as the type's maximum, so frame counts and sizes rely on
// the callers' upper limits. value may be changed even when the result is false.
bool parseUnsigned(const char* text, unsigned long& value) {
    // Without this an empty text would pass as 0, because strtoul would stop at once on the
    // terminator.
    if (!text || !*text) return false;
    char* end = nullptr;
    value = std::strtoul(text, &end, 10);
    // strtoul accepts a minus sign and wraps the number round, so a text starting with one is
    // refused here.
    return *end == '\0' && text[0] != '-';
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x: "640x960" gives 640 and 960, while "640x960x2" fails because "960x2"
    // is not a number.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x).c_str(), w) || !parseUnsigned(text.substr(x + 1).c_str(), h)) return false;
    // The limits also keep both casts within int. Width and height are written only after this, so
    // a bad size leaves the earlier ones in place.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A replay brings its own seed and length, and both kinds of run step fixed
// frames: with the wall clock's steps no two runs would match.
bool checkRecording(HostOptions& options, std::string& error) {
    // Checked only after the whole line is read, so --json may come before --analyse.
    if (!options.jsonPath.empty() && options.analyse.empty()) {
        error = "--json writes an analysis: it goes with --analyse";
        return false;
    }
    if (!options.analyse.empty()) {
        if (!options.replay.empty()) {
            error = "--analyse replays its file itself, not --replay";
            return false;
        }
        // From here an analysis is a replay, so the clashes tested below apply to it as well:
        // --analyse with --seed is refused.
        options.replay = options.analyse;
        options.headless = true;
    }
    if (!options.replay.empty()) {
        // Each clash overwrites the one before, so the last one found is reported: --record and
        // --frames together give the --frames message. error has to be empty on entry, since any
        // text already in it would count as a clash.
        if (!options.record.empty()) error = "--record and --replay do not go together";
        if (options.seedGiven) error = "--replay takes its seed from the file, not --seed";
        // 0 is also the default, so --frames 0 counts as not given.
        if (options.frames != 0) error = "--replay runs the frames it recorded, not --frames";
        if (!options.autoplay.empty()) error = "--replay plays the recorded fingers, not --autoplay";
        if (!error.empty()) return false;
    }
    if (!options.replay.empty() || !options.record.empty()) options.fixedStep = true;
    return true;
}

}  // namespace

// Every branch that uses value depends on its option being listed in takesValue: that check
// rejects a missing value before the chain is reached. A new option with a value therefore needs
// an entry in both places.
bool parseCommandLine(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        const bool takesValue = arg == "--frames" || arg == "--size" || arg == "--data-dir" || arg == "--lang" ||
                                arg == "--screenshot" || arg == "--lose-context-at-frame" || arg == "--dump-scene" ||
                                arg == "--dump-board" || arg == "--autoplay" || arg == "--seed" || arg == "--record" ||
                                arg == "--replay" || arg == "--analyse" || arg == "--json";
        if (takesValue && !value) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad argument later in the line still makes the call
            // fail.
            options.help = true;
        } else if (arg == "--debug-log") {
            options.debugLog = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--frames") {
            unsigned long frames = 0;
            // The limit keeps the cast below within unsigned.
            if (!parseUnsigned(value, frames) || frames > 100000000ul) {
                error = std::string("--frames wants a count, not ") + value;
                return false;
            }
            options.frames = static_cast<unsigned>(frames);
            // Steps over the value; without it the "300" of --frames 300 would be read next as an
            // unknown argument.
            ++i;
        } else if (arg == "--lose-context-at-frame") {
            unsigned long frame = 0;
            // 0 is refused because in the options it means never.
            if (!parseUnsigned(value, frame) || frame == 0 || frame > 100000000ul) {
                error = std::string("--lose-context-at-frame wants a frame number from 1, not ") + value;
                return false;
            }
            options.loseContextAtFrame = static_cast<unsigned>(frame);
            ++i;
        } else if (arg == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                error = std::string("--size wants WIDTHxHEIGHT, not ") + value;
                return false;
            }
            // Tells fitWindowToDisplay to leave the size alone.
            options.sizeGiven = true;
            ++i;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
            ++i;
        } else if (arg == "--screenshot") {
            options.screenshot = value;
            ++i;
        } else if (arg == "--dump-scene") {
            options.dumpScene = value;
            ++i;
        } else if (arg == "--dump-board") {
            options.dumpBoard = value;
            ++i;
        } else if (arg == "--autoplay") {
            const std::string mode = value;
            // Names are checked here because AutoplayModeNamed would take any other one as Relay.
            if (mode != "relax" && mode != "linker" && mode != "relay") {
                error = "--autoplay wants relax, linker or relay, not " + mode;
                return false;
            }
            options.autoplay = mode;
            ++i;
        } else if (arg == "--seed") {
            unsigned long seed = 0;
            // unsigned long has 64 bits on some platforms, so the 32-bit limit is tested
            // explicitly.
            if (!parseUnsigned(value, seed) || seed > 0xFFFFFFFFul) {
                error = std::string("--seed wants a number up to 4294967295, not ") + value;
                return false;
            }
            // A flag of its own, because 0 is a valid seed and can't stand for "not given".
            options.seedGiven = true;
            options.seed = static_cast<long long>(seed);
            ++i;
        } else if (arg == "--record") {
            options.record = value;
            ++i;
        } else if (arg == "--replay") {
            options.replay = value;
            ++i;
        } else if (arg == "--analyse") {
            options.analyse = value;
            ++i;
        } else if (arg == "--json") {
            options.jsonPath = value;
            ++i;
        } else if (arg == "--lang") {
            const std::string lang = value;
            if (lang != "en" && lang != "id" && lang != "ja") {
                error = "--lang wants en, id or ja, not " + lang;
                return false;
            }
            options.language = lang;
            ++i;
        } else {
            error = "unknown argument " + arg;
            return false;
        }
    }
    return checkRecording(options, error);
}

// A display height of 0 or less leaves the size as it is, as does a window that already fits.
void fitWindowToDisplay(HostOptions& options, int displayHeight) {
    if (options.sizeGiven || displayHeight <= 0) return;
    const int limit = displayHeight * 9 / 10;
    if (options.height <= limit) return;
    // Width comes first because it needs the old height, and it multiplies before dividing because
    // 640 / 960 is 0 in integers. On a display 900 high the limit is 810, so 640 x 960 becomes 540
    // x 810.
    options.width = options.width * limit / options.height;
    options.height = limit;
}
