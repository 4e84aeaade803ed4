// --record FILE and --replay FILE for one run of the host. The seed is the
// wall clock pinned for the whole run (the game seeds lrand48 from it): a
// recording pins one (--seed's, or the time it starts) and keeps it in the
// file, a replay pins the file's. Both step fixed frames, so the
// replay delivers each touch on the frame the recording saw it, and ends on
// the same frame with the same board, score and screen. The replay's
// screen must be the recording's: touches are where the window put them.
#pragma once

#include <memory>
#include <string>

#include "ReplayFile.h"

struct HostOptions;
namespace engine {
struct RunOptions;
}

class RunRecording {
public:
    // Pins the clock and, for a replay, reads the file and sets the run's
    // length from it. False with a one-line reason when the replay is
    // refused.
    bool begin(const HostOptions& options, engine::RunOptions& run, std::string& error);
    // After the run: writes the recording of the frames it ran. Unpins the
    // clock either way.
    bool end(unsigned framesRun, std::string& error);

private:
    bool m_clockPinned = false;
    std::string m_recordPath;
    Replay m_replay;  // the seed and screen of either; the touches of the replay
    std::unique_ptr<engine::InputRecorder> m_recorder;
    std::unique_ptr<engine::InputPlayer> m_player;
};
