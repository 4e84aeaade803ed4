// The host's command line: what to open, how to step frames, where to keep
// files and which language to speak.
#pragma once

#include <string>

struct HostOptions {
    int width = 640;
    int height = 960;
    bool sizeGiven = false;           // --size: the window is that size, whatever the display
    bool headless = false;            // SDL's offscreen driver, no window on screen
    bool fixedStep = false;           // every frame is 1/60 s, whatever the wall clock says
    unsigned frames = 0;              // stop after this many frames; 0 runs until closed
    std::string dataDir;              // the writable path; empty keeps the default
    std::string language;             // "en", "id" or "ja"; empty follows LANG
    std::string screenshot;           // PNG of the last frame, written at exit; empty writes none
    unsigned loseContextAtFrame = 0;  // lose and restore the GL context before this frame; 0 never
    std::string dumpScene;            // the scene's node tree as JSON at the end of the run
    std::string dumpBoard;            // the board model as JSON at the end of the run
    std::string autoplay;             // "relax", "linker" or "relay": the built-in player plays it; empty for none
    bool seedGiven = false;           // --seed: the clock the game seeds its generator from stands at seed
    long long seed = 0;
    std::string record;     // the run's touches, seed and screen, written at exit (implies fixedStep)
    std::string replay;     // plays a recorded run back to its end (implies fixedStep)
    std::string analyse;    // replays a recording headless and judges each drag (implies replay)
    std::string jsonPath;   // --json: the analysis as JSON as well
    bool debugLog = false;  // the debug log's detail lines too
    bool help = false;      // print the usage and exit
};

// Reads argv into options. On a bad or unknown argument returns false and
// sets error to a one-line reason.
bool parseCommandLine(int argc, const char* const* argv, HostOptions& options, std::string& error);

// Without --size the window fits the display it opens on: the 640 x 960
// design scaled down (never up) to at most 90 % of the display's usable
// height, keeping its shape. displayHeight is in the display's points.
void fitWindowToDisplay(HostOptions& options, int displayHeight);

extern const char* const HOST_USAGE;
