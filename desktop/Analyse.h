// velmo --analyse FILE.rep [--json OUT]: the coach. The recording is played
// back headless; whenever the recorded finger makes a drag, the board it
// was made on is put to the built-in player, which says what it would have
// dragged there and how much the recorded drag lost by its own evaluation
// (the gain it expects, refills averaged, with the best drag after it). At
// the end a table of every drag goes to the terminal, the three that cost
// most are named, and with --json the same is written as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"

struct SAnalysedDrag {
    unsigned nFrame = 0;  // when the drag was lifted
    K_GAME_MODE nMode = GAME_MODE_NONE;
    SIntPoint ptFrom = {0, 0};  // the recorded drag
    SIntPoint ptTo = {0, 0};
    SIntPoint ptBestFrom = {0, 0};  // the built-in player's choice
    SIntPoint ptBestTo = {0, 0};
    float fValue = 0.f;  // the recorded drag's worth
    float fBestValue = 0.f;
    float fLost = 0.f;  // never below 0
};

class CDragAnalyser {
public:
    explicit CDragAnalyser(unsigned nFrames) : m_nFrames(nFrames) {}
    // Looks at the board once a frame until Stop().
    void Start();
    void Stop();

    const std::vector<SAnalysedDrag>& Drags() const { return m_vecDrags; }
    // The table, and the three drags that cost most.
    std::string Table() const;
    std::string Json() const;
    // The JSON into a file, replaced whole; false with a line in the log.
    bool WriteJson(const std::string& path) const;

private:
    void Step();
    void Judge(const SIntPoint& to);

    unsigned m_nFrames;  // the recording's, for the progress line
    CAutoPlayer m_cPlayer;
    std::vector<SAnalysedDrag> m_vecDrags;
    SBoardView m_sView;                            // the board as it last waited for a drag
    const SBeadEntity* m_apBead[VIEW_CELLS] = {};  // its beads, to know the dragged one's cell
    bool m_bWaited = false;
    const SBeadEntity* m_pDragged = nullptr;  // the bead of the drag under way
    SIntPoint m_ptFrom = {0, 0};
    SIntPoint m_ptDraggedTo = {0, 0};
};
