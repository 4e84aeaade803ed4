// Plays a Linker round in a real velmo window on an X server (run under
// xvfb-run) with the mouse as the finger: a click on the title screen's
// Linker button, drags across the board (button down, motion, up), the
// clock run out to the game-over panel, a click on its exit button back to
// the title, then Escape and the exit pop-up's exit, after which the host
// must end with status 0. Events go to the window with XSendEvent; the
// screen states are read back from the window's pixels.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <cstdio>
#include <functional>

#include "support/desktop/XWindowDriver.h"

namespace {

using namespace xdriver;

constexpr int WIDTH = 640;
constexpr int HEIGHT = 960;
// Places on the 640 x 960 layout, y down from the window's top.
constexpr int LINKER_X = 409, LINKER_Y = 648;              // the title's Linker button
constexpr int WELCOME_EDGE_X = 14, WELCOME_EDGE_Y = 150;   // the welcome bubble's left edge
constexpr int GAME_OVER_EXIT_X = 320, BUTTON_ROW_Y = 592;  // the game-over buttons' row
constexpr int POPUP_EXIT_X = WIDTH / 2 - 24 - 8, POPUP_EXIT_Y = HEIGHT / 2 + 125 + 178;
constexpr int CELL_X[4] = {127, 255, 383, 511};
constexpr int CELL_Y[4] = {770, 642, 514, 386};  // row 0 is the bottom one

constexpr const char* DRIVER = "windowed linker";

void SendMotion(Display* display, Window window, int x, int y) {
    XMotionEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.type = MotionNotify;
    event.x = x;
    event.y = y;
    event.state = Button1Mask;
    XSendEvent(display, window, True, PointerMotionMask | Button1MotionMask, reinterpret_cast<XEvent*>(&event));
    XFlush(display);
}

void Drag(Display* display, Window window, int fromX, int fromY, int toX, int toY) {
    SendButton(display, window, ButtonPress, fromX, fromY);
    Sleep(0.1);
    for (int i = 1; i <= 8; ++i) {
        SendMotion(display, window, fromX + (toX - fromX) * i / 8, fromY + (toY - fromY) * i / 8);
        Sleep(0.05);
    }
    SendButton(display, window, ButtonRelease, toX, toY);
    Sleep(1.0);
}

// How many pixels of the square around (x, y) are bright.
int Bright(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x - 12, y - 12, 24, 24, AllPlanes, ZPixmap);
    if (!image) return 0;
    int bright = 0;
    for (int j = 0; j < 24; ++j) {
        for (int i = 0; i < 24; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            bright += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 300;
        }
    }
    XDestroyImage(image);
    return bright;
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
    // The score box's corner (top right) is lit only while a round runs.
    auto scoreBoxLit = [&] { return Bright(display, window, 600, 80) > 20; };
    auto titleShown = [&] { return Bright(display, window, LINKER_X, LINKER_Y) > 40; };
    // A first run's welcome darkens the title as it fades in: either one
    // shows that the title is up (the welcome by its bubble's left edge).
    auto welcomeShown = [&] { return Bright(display, window, WELCOME_EDGE_X, WELCOME_EDGE_Y) > 40; };
    if (!WaitUntil([&] { return titleShown() || welcomeShown(); }, 30.0)) {
        return Fail(DRIVER, child, "the title screen never showed its Linker button");
    }
    // A first run: the welcome's two steps go with a tap each.
    Sleep(1.0);
    for (int tap = 0; tap < 2; ++tap) {
        SendClick(display, window, 20, 20);
        Sleep(0.4);
    }
    if (!WaitUntil(titleShown, 30.0)) return Fail(DRIVER, child, "the welcome never let the title screen go");

    SendClick(display, window, LINKER_X, LINKER_Y);
    if (!WaitUntil(scoreBoxLit, 30.0)) return Fail(DRIVER, child, "the Linker round never came up");
    const int drags[][4] = {{0, 0, 3, 0}, {3, 3, 0, 3}, {1, 0, 1, 3}, {2, 3, 2, 0}};
    for (const auto& d : drags) Drag(display, window, CELL_X[d[0]], CELL_Y[d[1]], CELL_X[d[2]], CELL_Y[d[3]]);

    // The clock runs out; the game-over panel's buttons come in.
    if (!WaitUntil([&] { return !scoreBoxLit(); }, 240.0)) return Fail(DRIVER, child, "the round never ended");
    Sleep(8.0);  // the counter and the buttons' entrance (slow frames under load)
    SendClick(display, window, GAME_OVER_EXIT_X, BUTTON_ROW_Y);
    if (!WaitUntil(titleShown, 30.0)) return Fail(DRIVER, child, "the game-over exit did not lead to the title");

    SendKey(display, window, XK_Escape);
    Sleep(0.5);
    SendClick(display, window, POPUP_EXIT_X, POPUP_EXIT_Y);
    const int status = WaitFor(child, 10.0);
    XCloseDisplay(display);
    if (status == -1) return Fail(DRIVER, child, "the exit pop-up did not end the run");
    std::printf("windowed linker: played to game over and back; velmo ended with status %d\n", status);
    return status == 0 ? 0 : 1;
}
