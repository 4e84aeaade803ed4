/*
 * Follows a game as it is played and records, for each finished drag, how it compares with the
 * built-in player's choice. Step runs once a frame as a small state machine: while the board waits
 * it keeps a snapshot, while a touch is processed it tracks the dragged bead, and on the first
 * frame of another state it passes the last target cell to Judge. Judge values both drags on the
 * snapshot and appends to m_vecDrags, which Table, Json and WriteJson only read.
 */
#include "Analyse.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "FindTrackScene.h"
#include "app/AppDataAccessHelper.h"
#include "autoplay/BoardEvaluation.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "scene/TrackScene.h"

using namespace engine;

namespace {

constexpr unsigned PROGRESS_EVERY = 300;  // frames between two progress lines
constexpr size_t COSTLIEST = 3;

// Cells as a person names them: column a-d from the left, row 1-4 from the bottom.
std::string CellName(const SIntPoint& cell) {
    // Cells count from 0 and names from 1, so {2, 0} becomes "c1".
    return std::string(1, static_cast<char>('a' + cell.x)) + std::to_string(cell.y + 1);
}

std::string DragName(const SIntPoint& from, const SIntPoint& to) { return CellName(from) + "-" + CellName(to); }

// Compares the two end cells only; the cells passed on the way play no part.
bool SameDrag(const SAnalysedDrag& drag) {
    return drag.ptFrom.x == drag.ptBestFrom.x && drag.ptFrom.y == drag.ptBestFrom.y && drag.ptTo.x == drag.ptBestTo.x &&
           drag.ptTo.y == drag.ptBestTo.y;
}

void WriteCell(JsonWriter& json, const char* name, const SIntPoint& cell) {
    json.key(name);
    json.beginInlineArray();
    json.value(cell.x);
    json.value(cell.y);
    json.endArray();
}

}  // namespace

void CDragAnalyser::Start() {
    // The lambda holds a bare this, so the analyser must stay alive and in place until Stop()
    // removes the update.
    Director::getInstance()->getScheduler()->scheduleUpdate(this, [this](float) { Step(); });
}

void CDragAnalyser::Stop() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // Ends the progress line, which Step keeps rewriting in place and leaves without a newline.
    std::fprintf(stderr, "\n");
}

void CDragAnalyser::Step() {
    const unsigned nFrame = Director::getInstance()->getTotalFrames();
    // The carriage return makes each report overwrite the last one. At 60 frames a second, 300
    // frames are five seconds of play.
    if (nFrame % PROGRESS_EVERY == 0) {
        std::fprintf(stderr, "\ranalysing: frame %u of %u, %zu drags", nFrame, m_nFrames, m_vecDrags.size());
        std::fflush(stderr);
    }
    CTrackScene* pScene = FindTrackScene(Director::getInstance()->getRunningScene());
    const CTrackUserData* pModel = CAppDataAccessHelper::m_pcTrackUserData;
    CTrackBoardLayer* pLayer = pScene != nullptr ? pScene->GetTrackBoardLayer() : nullptr;
    // Outside a running round the drag under way is forgotten, so it can't be judged against a
    // later round's board. The bead pointers may go stale here, but they are read only while
    // m_bWaited is true, and that is set again only after they are refilled.
    if (pLayer == nullptr || pModel == nullptr || pModel->m_bTitleScreen || !pLayer->Rules().IsPlaying()) {
        m_bWaited = false;
        m_pDragged = nullptr;
        return;
    }
    const int32_t nState = pLayer->Rules().GetBoardState();
    if (nState == BOARD_STATE_WAIT_INPUT) {
        // A lift without a swap leaves the board waiting: no drag was made.
        m_pDragged = nullptr;
        // Taken again on every waiting frame, so when a drag begins this is the board just before
        // it.
        m_sView = ReadBoardView(*pModel);
        for (int i = 0; i < VIEW_CELLS; ++i) {
            const SBoardGrid* pCell = pModel->GetBoardGridMatrix(ViewCell(i).x, ViewCell(i).y);
            m_apBead[i] = pCell != nullptr ? pCell->pBeadEntity : nullptr;
        }
        m_bWaited = true;
        return;
    }
    if (nState == BOARD_STATE_PROCESS_TOUCHES_INPUT && m_bWaited) {
        if (m_pDragged == nullptr) {
            for (int i = 0; i < VIEW_CELLS; ++i) {
                // The index found here is the bead's cell in the snapshot. That gives the starting
                // cell even if the bead has already been swapped elsewhere by the time this runs.
                if (m_apBead[i] != nullptr && m_apBead[i]->bDragged) {
                    m_pDragged = m_apBead[i];
                    m_ptFrom = ViewCell(i);
                }
            }
        }
        // No bead goes while a drag runs: the pointer holds until the lift.
        if (m_pDragged != nullptr) {
            // Copied out each frame, so the last target is still known after the lift without
            // reading the bead again.
            m_ptDraggedTo = {m_pDragged->nTargetX, m_pDragged->nTargetY};
        }
        return;
    }
    // First frame after the drag left the input states. Clearing both members below makes the
    // later frames of the same move pass by, so a drag is judged once.
    if (m_bWaited && m_pDragged != nullptr) {
        Judge(m_ptDraggedTo);
    }
    m_bWaited = false;
    m_pDragged = nullptr;
}

// Works from m_sView rather than the live board, which has already left the state the drag was
// made in.
void CDragAnalyser::Judge(const SIntPoint& to) {
    SAnalysedDrag drag;
    drag.nFrame = Director::getInstance()->getTotalFrames();
    drag.nMode = m_sView.nMode;
    drag.ptFrom = m_ptFrom;
    drag.ptTo = to;
    SPlayerDrag best;
    // Without a choice to compare with, the drag is not recorded and gets no row.
    if (!m_cPlayer.ChooseDrag(m_sView, best)) {
        return;
    }
    drag.ptBestFrom = best.ptFrom;
    drag.ptBestTo = best.ptTo;
    drag.fBestValue = m_cPlayer.LastValue();
    // The recorded finger may have wandered; its drag is judged as the
    // straight drag from its bead's cell to where the bead came to rest.
    if (SameDrag(drag)) {
        drag.fValue = drag.fBestValue;
    } else if (!m_cPlayer.ValueOfDrag(m_sView, drag.ptFrom, drag.ptTo, drag.fValue)) {
        // A drag that can't be valued counts as worth nothing, so its loss is the whole of
        // fBestValue when that is positive.
        drag.fValue = 0.f;
    }
    // A recorded drag may be valued above the choice: 5.2 against a best of 5.0 gives a loss of 0,
    // not -0.2.
    drag.fLost = std::max(0.f, drag.fBestValue - drag.fValue);
    m_vecDrags.push_back(drag);
}

std::string CDragAnalyser::Table() const {
    std::string text;
    char line[160];
    // The first drag's mode sets the heading and the units of every row, while Json converts each
    // drag by its own mode. With no drags the mode is GAME_MODE_NONE.
    const K_GAME_MODE nMode = m_vecDrags.empty() ? GAME_MODE_NONE : m_vecDrags.front().nMode;
    const char* szTerms = ModeTermsName(nMode);
    std::snprintf(line, sizeof line, "%zu drags of %s; worth and loss in %s, by the built-in player's evaluation\n",
                  m_vecDrags.size(), nMode <= GAME_MODE_TUTORIAL ? GAME_MODE_TEXT[nMode] : "no round", szTerms);
    text += line;
    std::snprintf(line, sizeof line, "%5s %7s  %-7s %-9s %10s %10s %10s\n", "drag", "frame", "played", "built-in",
                  "worth", "best", "lost");
    text += line;
    const auto terms = [nMode](float fGain) { return static_cast<double>(GainInModeTerms(nMode, fGain)); };
    for (size_t i = 0; i < m_vecDrags.size(); ++i) {
        const SAnalysedDrag& drag = m_vecDrags[i];
        std::snprintf(line, sizeof line, "%5zu %7u  %-7s %-9s %10.3f %10.3f %10.3f\n", i + 1, drag.nFrame,
                      DragName(drag.ptFrom, drag.ptTo).c_str(), DragName(drag.ptBestFrom, drag.ptBestTo).c_str(),
                      terms(drag.fValue), terms(drag.fBestValue), terms(drag.fLost));
        text += line;
    }
    // Indices are sorted instead of the drags, so m_vecDrags stays in playing order and index + 1
    // remains the number shown in the rows above.
    std::vector<size_t> vecOrder(m_vecDrags.size());
    for (size_t i = 0; i < vecOrder.size(); ++i) {
        vecOrder[i] = i;
    }
    // Stable, so equal losses stay in playing order: losses of 0.5, 2 and 2 list drags 2, 3 and 1.
    std::stable_sort(vecOrder.begin(), vecOrder.end(),
                     [this](size_t a, size_t b) { return m_vecDrags[a].fLost > m_vecDrags[b].fLost; });
    text += "costliest drags:\n";
    // Losses descend, so the first one of 0 ends the list even before COSTLIEST is reached.
    for (size_t k = 0; k < COSTLIEST && k < vecOrder.size() && m_vecDrags[vecOrder[k]].fLost > 0.f; ++k) {
        const SAnalysedDrag& drag = m_vecDrags[vecOrder[k]];
        std::snprintf(line, sizeof line, "  drag %zu (frame %u): %s lost %.3f %s; %s was better\n", vecOrder[k] + 1,
                      drag.nFrame, DragName(drag.ptFrom, drag.ptTo).c_str(), terms(drag.fLost), szTerms,
                      DragName(drag.ptBestFrom, drag.ptBestTo).c_str());
        text += line;
    }
    // The front holds the greatest loss, so if it is 0 nothing was lost anywhere.
    if (vecOrder.empty() || m_vecDrags[vecOrder.front()].fLost <= 0.f) {
        text += "  none: every drag was as good as the built-in player's\n";
    }
    return text;
}

// Cells are written as numbers from 0, so the cell Table calls "c1" is the pair 2, 0 here. With no
// drags the array is present but empty.
std::string CDragAnalyser::Json() const {
    JsonWriter json;
    json.beginObject();
    json.key("version").value(1);
    json.key("drags");
    json.beginArray();
    for (const SAnalysedDrag& drag : m_vecDrags) {
        json.beginObject();
        json.key("frame").value(drag.nFrame);
        json.key("mode").value(static_cast<int>(drag.nMode));
        WriteCell(json, "from", drag.ptFrom);
        WriteCell(json, "to", drag.ptTo);
        WriteCell(json, "bestFrom", drag.ptBestFrom);
        WriteCell(json, "bestTo", drag.ptBestTo);
        json.key("terms").value(ModeTermsName(drag.nMode));
        json.key("worth").value(GainInModeTerms(drag.nMode, drag.fValue));
        json.key("bestWorth").value(GainInModeTerms(drag.nMode, drag.fBestValue));
        json.key("lost").value(GainInModeTerms(drag.nMode, drag.fLost));
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

bool CDragAnalyser::WriteJson(const std::string& path) const {
    // The text goes to a neighbouring file first and takes the real name only when complete, so a
    // failed write leaves an earlier analysis at path untouched.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Json() << '\n';
        // One test covers opening, writing and flushing, since a stream that failed earlier stays
        // failed.
        if (!out.flush()) {
            log("the analysis could not be written to %s", path.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("the analysis could not be written to %s", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
