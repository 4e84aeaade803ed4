// What the start-up benchmark's child processes tell it, on one line of
// their standard output at the moment their first frame (the bare window's,
// or the title's) is on screen:
//   frame <monotonic ns> <main-thread CPU ns> <VmRSS KiB> <VmHWM KiB>
// The monotonic clock is the system's, so the parent subtracts the time it
// started the child at. Header-only: the bare window links nothing of ours.
#pragma once

#include <time.h>  // clock_gettime

#include <cstdio>
#include <cstdlib>  // atol
#include <cstring>

inline long long StartupClockNs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// VmRSS and VmHWM of /proc/<pid>/status ("self" for this process), in KiB.
inline bool StartupReadMemory(const char* pid, long& rssKiB, long& hwmKiB) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/status", pid);
    std::FILE* status = std::fopen(path, "r");
    if (!status) return false;
    rssKiB = hwmKiB = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) rssKiB = std::atol(line + 6);
        if (std::strncmp(line, "VmHWM:", 6) == 0) hwmKiB = std::atol(line + 6);
    }
    std::fclose(status);
    return rssKiB >= 0 && hwmKiB >= 0;
}

inline void StartupReportFrame() {
    const long long wall = StartupClockNs(CLOCK_MONOTONIC);
    const long long cpu = StartupClockNs(CLOCK_THREAD_CPUTIME_ID);
    long rss = 0, hwm = 0;
    StartupReadMemory("self", rss, hwm);
    std::printf("frame %lld %lld %ld %ld\n", wall, cpu, rss, hwm);
    std::fflush(stdout);
}
