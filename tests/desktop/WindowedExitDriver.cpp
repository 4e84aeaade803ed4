// Drives a real velmo window on an X server (run under xvfb-run) as a
// person would: waits for the window, checks the track scene has faded in
// (the middle of the window is not black), presses Escape (the back key)
// to end a first launch's welcome and again to open the exit pop-up (after
// F12, which must leave the inspector's two dumps in the data directory),
// clicks its exit button, and expects the host to
// end by itself with status 0. Events are sent to the window with
// XSendEvent, the way a test tool types into it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dirent.h>  // opendir, to find the dumps F12 wrote

#include <cstdio>
#include <string>

#include "support/desktop/XWindowDriver.h"

namespace {

using namespace xdriver;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;
// Left of the gap between the pop-up's two buttons, on their row: the exit
// button (its right edge is 24 px left of the centre; the row is 303 px
// below the middle, at a content scale of 1).
constexpr int EXIT_X = WIDTH / 2 - 24 - 8;
constexpr int EXIT_Y = HEIGHT / 2 + 125 + 178;
constexpr const char* DRIVER = "windowed exit";

bool MiddleIsDrawn(Display* display, Window window) {
    XImage* image = XGetImage(display, window, WIDTH / 2 - 8, HEIGHT / 2 - 8, 16, 16, AllPlanes, ZPixmap);
    if (!image) return false;
    bool drawn = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) drawn = drawn || (XGetPixel(image, x, y) & 0xffffff) != 0;
    }
    XDestroyImage(image);
    return drawn;
}

// Whether dir holds a dump-...-scene.json and a -board.json.
bool HasDumps(const std::string& dir) {
    DIR* folder = opendir(dir.c_str());
    if (!folder) return false;
    bool scene = false, board = false;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.rfind("dump-", 0) != 0) continue;
        scene = scene || name.find("-scene.json") != std::string::npos;
        board = board || name.find("-board.json") != std::string::npos;
    }
    closedir(folder);
    return scene && board;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VELMO DATA_DIR\n", argv[0]);
        return 2;
    }
    if (!EmptyDirectory(argv[2])) {
        std::fprintf(stderr, "%s: cannot empty %s\n", DRIVER, argv[2]);
        return 1;
    }
    const pid_t child = StartHost(argv[1], argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) return Fail(DRIVER, child, "no X display");
    const Window window = WaitForWindow(display);
    if (!window) return Fail(DRIVER, child, "the window never opened");
    // The boot scene, the switch and the fade-in.
    if (!WaitUntil([&] { return MiddleIsDrawn(display, window); }, 30.0)) {
        return Fail(DRIVER, child, "the track scene did not fade in");
    }
    Sleep(1.5);  // past the boot scene, whose picture is drawn too

    // F12 leaves both inspector dumps in the data directory.
    SendKey(display, window, XK_F12);
    if (!WaitUntil([&] { return HasDumps(argv[2]); }, 10.0)) {
        return Fail(DRIVER, child, "F12 wrote no scene and board dumps");
    }

    // A first launch greets the player; the back key ends the welcome, and
    // then opens the exit pop-up. Each waits out its fade with room to
    // spare on a loaded machine.
    SendKey(display, window, XK_Escape);
    Sleep(2.0);
    SendKey(display, window, XK_Escape);
    Sleep(1.5);
    SendClick(display, window, EXIT_X, EXIT_Y);
    const int status = WaitFor(child, 10.0);
    XCloseDisplay(display);
    if (status == -1) return Fail(DRIVER, child, "the exit button did not end the run");
    std::printf("windowed exit: velmo ended with status %d\n", status);
    return status == 0 ? 0 : 1;
}
