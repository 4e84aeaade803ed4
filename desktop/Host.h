// The desktop host, apart from which delegate it runs: reads the command
// line, chooses the SDL backends (or the offscreen driver with --headless),
// creates the delegate through createApplicationDelegate(), runs it
// (engine/platform/ApplicationRunner.h) and writes the screen shot.
// Exit status: 0 for a clean run or --help, 1 when the run could not be had
// or its screen shot not written, 2 for a bad command line.
#pragma once

int runHost(int argc, const char* const* argv);
