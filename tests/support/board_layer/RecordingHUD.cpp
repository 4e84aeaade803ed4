/*
 * Logs the board's calls as text lines that tests search by prefix, and passes a panel refresh on
 * to the model so that goals are shown.
 */
#include "support/board_layer/RecordingHUD.h"

#include "board_model/TrackUserData.h"

// A plain prefix match: "PokeGoalBonus" also finds the "PokeGoalBonusDouble" lines.
std::vector<std::string> CRecordingHUD::Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : m_vecCalls) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

void CRecordingHUD::Record(const char* name) { m_vecCalls.emplace_back(name); }

void CRecordingHUD::Record(const char* name, int value) {
    m_vecCalls.push_back(std::string(name) + " " + std::to_string(value));
}

void CRecordingHUD::DestroyContent() {
    Record("DestroyContent");
    m_vecFlyingBead.clear();
    m_vecFlyingChain.clear();
}

// False means no flight was kept. When flights are held, the two lists grow together, so equal
// indexes belong to the same bead.
bool CRecordingHUD::PokeGoalOrder(SBeadEntity* bead, CTrackBoardLayer*) {
    Record("PokeGoalOrder", bead->nPhase);
    if (!m_bHoldFlights) {
        return false;
    }
    m_vecFlyingBead.push_back(bead->pGoalBead);
    m_vecFlyingChain.push_back(bead->pGoalBitChain);
    return true;
}

void CRecordingHUD::GoalContentPokeRound(int round, bool final) {
    Record(final ? "GoalContentPokeRound final" : "GoalContentPokeRound", round);
}

void CRecordingHUD::GoalContentPanelRefresh(bool immediate) {
    Record("GoalContentPanelRefresh", immediate ? 1 : 0);
    // Without a model from SetModel the refresh is only logged.
    if (m_pcModel == nullptr) {
        return;
    }
    m_pcModel->ShowGoals();
}
