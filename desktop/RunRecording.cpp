/*
 * Ties the recording or replaying of touches into a run through its beforeFrame hook. begin
 * chooses the mode, sets the hook and pins the wall clock; end unpins the clock and writes the
 * file of a recording. The hooks hold bare pointers to the recorder or player owned here, so this
 * object must outlive the run.
 */
#include "RunRecording.h"

#include "CommandLine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/ApplicationRunner.h"
#include "engine/platform/Director.h"

using namespace engine;

bool RunRecording::begin(const HostOptions& options, RunOptions& run, std::string& error) {
    // A replay wins when both options are given; with neither, the clock is left alone.
    if (!options.replay.empty()) {
        if (!readReplayFile(options.replay, m_replay, error)) return false;
        const uint32_t width = static_cast<uint32_t>(options.width), height = static_cast<uint32_t>(options.height);
        if (m_replay.width != width || m_replay.height != height) {
            error = "the replay " + options.replay + " was made on a " + std::to_string(m_replay.width) + "x" +
                    std::to_string(m_replay.height) + " screen, not " + std::to_string(width) + "x" +
                    std::to_string(height) + "; run it with --size " + std::to_string(m_replay.width) + "x" +
                    std::to_string(m_replay.height);
            return false;
        }
        run.frames = m_replay.frames;
        // Only the touches are moved out; the seed and frame count in m_replay are still used
        // below.
        m_player = std::make_unique<InputPlayer>(std::move(m_replay.touches));
        InputPlayer* player = m_player.get();
        run.beforeFrame = [player] {
            Director* director = Director::getInstance();
            player->feed(director->getTotalFrames(), *director->getInputQueue());
        };
        log("replaying %s: %u frames on seed %lld", options.replay.c_str(), m_replay.frames,
            static_cast<long long>(m_replay.seed));
    } else if (!options.record.empty()) {
        m_recordPath = options.record;
        m_replay.width = static_cast<uint32_t>(options.width);
        m_replay.height = static_cast<uint32_t>(options.height);
        m_replay.seed = options.seedGiven ? options.seed : wallClockNow().seconds;
        m_recorder = std::make_unique<InputRecorder>();
        InputRecorder* recorder = m_recorder.get();
        run.beforeFrame = [recorder] {
            Director* director = Director::getInstance();
            recorder->capture(director->getTotalFrames(), *director->getInputQueue());
        };
    } else {
        return true;
    }
    // The file keeps whole seconds only, so the other part is zero in a recording just as in its
    // replay.
    setFixedWallClock(WallTime{m_replay.seed, 0});
    m_clockPinned = true;
    return true;
}

bool RunRecording::end(unsigned framesRun, std::string& error) {
    // Unpinned before anything can fail, so that the early returns below leave no pinned clock
    // behind.
    if (m_clockPinned) clearFixedWallClock();
    m_clockPinned = false;
    if (!m_recorder) return true;
    // decodeReplay refuses a replay of 0 frames, so none is written.
    if (framesRun == 0) {
        error = "no frames ran; no replay written to " + m_recordPath;
        return false;
    }
    m_replay.frames = framesRun;
    m_replay.touches = m_recorder->touches();
    if (!writeReplayFile(m_recordPath, m_replay, error)) return false;
    log("recorded %u frames and %zu touches to %s", framesRun, m_replay.touches.size(), m_recordPath.c_str());
    return true;
}
