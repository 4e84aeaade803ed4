// What the drivers of a real velmo window on an X server share: starting
// the host, finding its window, keys and clicks sent with XSendEvent, and
// waiting for the host to end.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <ftw.h>  // nftw, to empty the data directory
#include <signal.h>
#include <sys/stat.h>  // mkdir
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>

namespace xdriver {

inline void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Empties the run's data directory, subfolders and all (and makes it when
// missing): every run is a first launch, whatever a last run left there.
inline bool EmptyDirectory(const std::string& dir) {
    nftw(
        dir.c_str(),
        [](const char* p, const struct stat*, int, struct FTW* at) { return at->level == 0 ? 0 : std::remove(p); }, 16,
        FTW_DEPTH | FTW_PHYS);
    ::mkdir(dir.c_str(), 0700);
    return nftw(
               dir.c_str(), [](const char*, const struct stat*, int, struct FTW* at) { return at->level > 0 ? 1 : 0; },
               16, FTW_PHYS) == 0;
}

// velmo with fixed-step frames in a 640 x 960 window, writing under dataDir.
inline pid_t StartHost(const char* velmo, const char* dataDir) {
    const pid_t child = fork();
    if (child == 0) {
        execl(velmo, velmo, "--fixed-step", "--size", "640x960", "--data-dir", dataDir, static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

inline Window FindWindow(Display* display, Window parent, const char* title) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0) found = children[i];
            XFree(name);
        }
        if (!found) found = FindWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

// The host's window, waited for up to ten seconds; 0 when it never opened.
// A window that closes while the tree is walked is no error (Xlib's default
// handler would end the driver on it).
inline Window WaitForWindow(Display* display) {
    XSetErrorHandler([](Display*, XErrorEvent* error) {
        if (error->error_code != BadWindow) std::fprintf(stderr, "X error %d\n", int(error->error_code));
        return 0;
    });
    Window window = 0;
    for (int tries = 0; tries < 200 && !window; ++tries) {
        window = FindWindow(display, DefaultRootWindow(display), "Velmo");
        if (!window) Sleep(0.05);
    }
    return window;
}

inline void SendKey(Display* display, Window window, KeySym key) {
    XKeyEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.keycode = XKeysymToKeycode(display, key);
    for (int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&event));
        XFlush(display);
        Sleep(0.1);
    }
}

inline void SendButton(Display* display, Window window, int type, int x, int y) {
    XButtonEvent event{};
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.same_screen = True;
    event.type = type;
    event.x = x;
    event.y = y;
    event.button = Button1;
    event.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               reinterpret_cast<XEvent*>(&event));
    XFlush(display);
}

inline void SendClick(Display* display, Window window, int x, int y) {
    XWarpPointer(display, None, window, 0, 0, 0, 0, x, y);
    XFlush(display);
    Sleep(0.1);
    for (int type : {ButtonPress, ButtonRelease}) {
        SendButton(display, window, type, x, y);
        Sleep(0.1);
    }
}

// Polls until the condition holds; false when the time ran out first.
inline bool WaitUntil(const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        if (condition()) return true;
        Sleep(0.1);
    }
    return false;
}

// The child's exit status, or -1 when it has not ended within the time.
inline int WaitFor(pid_t child, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.1) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        Sleep(0.1);
    }
    return -1;
}

inline int Fail(const char* driver, pid_t child, const char* why) {
    std::fprintf(stderr, "%s: %s\n", driver, why);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return 1;
}

}  // namespace xdriver
