// Start-up and memory as a player meets them: whole processes, side by
// side. Each iteration launches the bare SDL2 + GLES2 window beside it
// (StartupBareWindow) and the game up to the title's first frame
// (StartupTitleProbe), one after the other, headless on Mesa's llvmpipe,
// and times exec to the frame each reports (StartupReport.h). The machine
// is shared, so the counters are medians and ratios of the pair:
//   game_ms, bare_ms, game_ratio               exec to first frame, wall
//   game_cpu_ms, bare_cpu_ms, game_cpu_ratio   the main thread's CPU up to it
//   game_mib, bare_mib, game_mem_ratio         peak resident memory up to it
// "warm" launches with Mesa's shader cache filled by an earlier launch,
// "cold" with an empty one each time (a player's first launch).
//
// BM_RoundMemory runs the desktop host itself, the built-in player in a
// Linker round for 3,000 fixed-step frames, and samples its resident
// memory from outside: at a quarter of the run, at its end, and its peak,
// against the bare window's peak.
//
// VELMO_STARTUP_BEFORE=DIR, a folder holding an older build's
// StartupTitleProbe and velmo, adds that build to every iteration, launched
// between the bare window and this build, so that a change is measured
// before and after in one run on the same machine (before_* counters).
#include <benchmark/benchmark.h>
#include <fcntl.h>     // open, for /dev/null
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // fork, exec, pipe, readlink

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>  // sleep_for, between memory samples
#include <vector>

#include "support/AssetFiles.h"
#include "support/ScratchDirectory.h"
#include "support/bench/StartupReport.h"

namespace {

struct Frame {
    double wallMs = 0, cpuMs = 0, hwmMiB = 0;
    bool ok = false;
};

std::string BuildDirectory() {
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string path(exe, n > 0 ? size_t(n) : 0);
    return path.substr(0, path.find_last_of('/'));  // build/tests/bench
}

// Starts argv with stdout on a pipe (returned in readEnd), stderr quiet,
// headless, with shaderCache as Mesa's disk cache.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& shaderCache, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO);
        close(fds[0]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("VELMO_ASSET_DIR", asset_test::assetDir().c_str(), 1);
        setenv("MESA_SHADER_CACHE_DIR", shaderCache.c_str(), 1);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

Frame Launch(const std::vector<std::string>& argv, const std::string& shaderCache) {
    Frame frame;
    int readEnd = -1;
    const long long start = StartupClockNs(CLOCK_MONOTONIC);
    const pid_t pid = Spawn(argv, shaderCache, readEnd);
    if (pid < 0) return frame;
    std::FILE* out = fdopen(readEnd, "r");
    long long wall = 0, cpu = 0;
    long rss = 0, hwm = 0;
    frame.ok = out && std::fscanf(out, "frame %lld %lld %ld %ld", &wall, &cpu, &rss, &hwm) == 4;
    if (out) std::fclose(out);
    int status = 0;
    waitpid(pid, &status, 0);
    frame.ok = frame.ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    frame.wallMs = double(wall - start) / 1e6;
    frame.cpuMs = double(cpu) / 1e6;
    frame.hwmMiB = double(hwm) / 1024.0;
    return frame;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<double> wall, cpu, hwm;
    void Add(const Frame& f) {
        wall.push_back(f.wallMs);
        cpu.push_back(f.cpuMs);
        hwm.push_back(f.hwmMiB);
    }
};

// This build's folder of programs, and the older one's when asked for.
struct Build {
    std::string prefix;  // of its counters
    std::string probe, host;
};

std::vector<Build> Builds() {
    std::vector<Build> builds;
    if (const char* before = std::getenv("VELMO_STARTUP_BEFORE")) {
        builds.push_back({"before_", std::string(before) + "/StartupTitleProbe", std::string(before) + "/velmo"});
    }
    builds.push_back({"game_", BuildDirectory() + "/StartupTitleProbe", BuildDirectory() + "/../../desktop/velmo"});
    return builds;
}

void Start(benchmark::State& state, bool cold) {
    ScratchDirectory warmCache;
    const std::vector<std::string> bare = {BuildDirectory() + "/StartupBareWindow"};
    const std::vector<Build> builds = Builds();
    std::vector<ScratchDirectory> data(builds.size());
    // One untimed launch of each: the saves exist and, warm, the cache is full.
    bool ok = Launch(bare, warmCache.path()).ok;
    for (size_t i = 0; i < builds.size(); ++i)
        ok = ok && Launch({builds[i].probe, data[i].path()}, warmCache.path()).ok;
    if (!ok) {
        state.SkipWithError("a launch failed (is the build's desktop and assets there?)");
        return;
    }
    Series bareRuns;
    std::vector<Series> gameRuns(builds.size());
    for (auto _ : state) {
        ScratchDirectory bareCache;  // empty, for a cold launch each
        const Frame b = Launch(bare, cold ? bareCache.path() : warmCache.path());
        bareRuns.Add(b);
        for (size_t i = 0; i < builds.size(); ++i) {
            ScratchDirectory gameCache;
            const Frame g = Launch({builds[i].probe, data[i].path()}, cold ? gameCache.path() : warmCache.path());
            if (!b.ok || !g.ok) {
                state.SkipWithError("a launch failed");
                return;
            }
            gameRuns[i].Add(g);
            if (i + 1 == builds.size()) state.SetIterationTime(g.wallMs / 1e3);
        }
    }
    state.counters["bare_ms"] = Median(bareRuns.wall);
    state.counters["bare_cpu_ms"] = Median(bareRuns.cpu);
    state.counters["bare_mib"] = Median(bareRuns.hwm);
    for (size_t i = 0; i < builds.size(); ++i) {
        const std::string& p = builds[i].prefix;
        state.counters[p + "ms"] = Median(gameRuns[i].wall);
        state.counters[p + "ratio"] = Median(gameRuns[i].wall) / Median(bareRuns.wall);
        state.counters[p + "cpu_ms"] = Median(gameRuns[i].cpu);
        state.counters[p + "cpu_ratio"] = Median(gameRuns[i].cpu) / Median(bareRuns.cpu);
        state.counters[p + "mib"] = Median(gameRuns[i].hwm);
        state.counters[p + "mem_ratio"] = Median(gameRuns[i].hwm) / Median(bareRuns.hwm);
    }
}

void BM_StartWarm(benchmark::State& state) { Start(state, false); }
void BM_StartCold(benchmark::State& state) { Start(state, true); }
BENCHMARK(BM_StartWarm)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartCold)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

// The host's resident memory, sampled from outside every 10 ms while it
// plays: {a quarter of the way, the end, the peak}, in MiB.
struct RoundSamples {
    bool ok = false;
    double quarter = 0, end = 0, peak = 0;
};

RoundSamples SampleRound(const std::string& host, const std::string& dataDir, const std::string& cache) {
    RoundSamples round;
    int readEnd = -1;
    const pid_t pid =
        Spawn({host, "--headless", "--fixed-step", "--autoplay", "linker", "--frames", "3000", "--data-dir", dataDir},
              cache, readEnd);
    if (pid < 0) return round;
    close(readEnd);
    const std::string procId = std::to_string(pid);
    std::vector<double> samples;
    long rss = 0, hwm = 0;
    while (StartupReadMemory(procId.c_str(), rss, hwm)) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
        samples.push_back(double(rss) / 1024.0);
        round.peak = std::max(round.peak, double(hwm) / 1024.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    waitpid(pid, nullptr, 0);
    if (samples.size() < 4) return round;
    round.ok = true;
    round.quarter = samples[samples.size() / 4];
    round.end = samples.back();
    return round;
}

void BM_RoundMemory(benchmark::State& state) {
    ScratchDirectory cache;
    const std::vector<Build> builds = Builds();
    std::vector<ScratchDirectory> data(builds.size());
    for (auto _ : state) {
        const Frame bare = Launch({BuildDirectory() + "/StartupBareWindow"}, cache.path());
        if (!bare.ok) {
            state.SkipWithError("a launch failed");
            return;
        }
        state.counters["bare_mib"] = bare.hwmMiB;
        for (size_t i = 0; i < builds.size(); ++i) {
            const RoundSamples round = SampleRound(builds[i].host, data[i].path(), cache.path());
            if (!round.ok) {
                state.SkipWithError("the round ended before it was sampled");
                return;
            }
            const std::string& p = builds[i].prefix;
            state.counters[p + "quarter_mib"] = round.quarter;
            state.counters[p + "end_mib"] = round.end;
            state.counters[p + "peak_mib"] = round.peak;
            state.counters[p + "peak_ratio"] = round.peak / bare.hwmMiB;
        }
    }
}
BENCHMARK(BM_RoundMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
