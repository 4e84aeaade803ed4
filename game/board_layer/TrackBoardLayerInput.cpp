// The board layer's fingers: up to five touch slots in arrival order, the
// pick of the bead under the first finger, the copy of it that floats above
// the finger, the target cell (through a corner zone for a diagonal step)
// handed to the rules' drag, the link arrows, and the lift that hands the
// drag over to the merge states.
#include <cmath>  // floorf: a touch left of or below the board is outside it

#include "board_layer/BeadHolders.h"
#include "board_layer/EntityHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_layer/TrackTutorialInterface.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using engine::Node;
using engine::Sprite;
using engine::Touch;
using engine::Vec2;

namespace {

// Opacities run from 0 to 255, so the held bead fades to about 31 percent on the board while its
// floating copy, at 176, shows at about 69 percent and stands out from it.
constexpr uint8_t DIMMED_BEAD_OPACITY = 80;
constexpr float DIM_TIME = 0.25f;
constexpr uint8_t DRAG_HOLDER_OPACITY = 176;
constexpr float DRAG_HOLDER_SCALE = 1.1f;
// The dragged copy's blend: plain premultiplied alpha, no additive speckle.
const engine::BlendFunc BLEND_FUNC_NO_NOISE = engine::BlendFunc::ALPHA_PREMULTIPLIED;

// Both ends are valid results: ClampInto(-1, 0, 5) gives 0 and ClampInto(6, 0, 5) gives 5, so
// callers pass the last index and not the count.
int ClampInto(int n, int nLow, int nHigh) { return n < nLow ? nLow : (n > nHigh ? nHigh : n); }

// This is a range test on the enum, so the modes that take input must stay contiguous from
// GAME_MODE_01 to GAME_MODE_TUTORIAL.
bool IsInputMode(K_GAME_MODE nMode) { return nMode >= GAME_MODE_01 && nMode <= GAME_MODE_TUTORIAL; }

}  // namespace

// --- touch slots ----------------------------------------------------------------------------

void CTrackBoardLayer::OnTouchesBegan(const std::vector<Touch*>& vecTouches) {
    for (Touch* pTouch : vecTouches) {
        // A touch beyond the fifth, or one whose id is already held, is dropped here. The map and
        // the slot array must always name the same ids.
        if (m_mapTouch.size() >= static_cast<size_t>(TOUCH_SLOT_COUNT) || m_mapTouch.count(pTouch->getId()) != 0) {
            continue;
        }
        // Lifts close their gaps, so the free slots lie at the tail and the first free one keeps
        // the arrival order.
        for (int32_t& nId : m_anTouchId) {
            if (nId == FREE_TOUCH_SLOT) {
                nId = pTouch->getId();
                break;
            }
        }
        m_mapTouch[pTouch->getId()] = pTouch;
        // The map owns one reference to each touch. OnTouchesEnded gives it back for a normal lift
        // and PAD_ForceEndTouchesInput for a forced one.
        pTouch->retain();
    }
    // Paused, or between the title screen and the round's preparation (the
    // mode is chosen but no grid is built yet): a touch must not start play.
    if (m_bPaused || !HasBoard()) {
        // The touch has been recorded by now, so its later end still finds its slot.
        return;
    }
    CTrackBoardRules& rules = *m_pcRules;
    // A touch that starts play picks no bead, because the pick sits in the other branch.
    if (!rules.IsPlaying() && !rules.IsGameOverTriggered() && !m_pcTrackUserData->m_bTitleScreen) {
        PerformPlaying();
    } else if (rules.IsPlaying() && !rules.IsGameOverTriggered() && IsInputMode(m_pcTrackUserData->m_nGameMode)) {
        PAD_TouchesBegan();
    }
}

void CTrackBoardLayer::OnTouchesMoved(const std::vector<Touch*>&) {
    // Positions come from the touches held in the map, so the event's own list is not needed.
    const CTrackBoardRules& rules = *m_pcRules;
    if (!m_bPaused && HasBoard() && !m_mapTouch.empty() && rules.IsPlaying() && !rules.IsGameOverTriggered() &&
        IsInputMode(m_pcTrackUserData->m_nGameMode)) {
        PAD_TouchesMoved();
    }
}

void CTrackBoardLayer::OnTouchesEnded(const std::vector<Touch*>& vecTouches) {
    // With at least one touch held, slot 0 is occupied. Without this check the lookup below would
    // insert a null entry for the free id and then retain it.
    if (m_mapTouch.empty()) {
        return;
    }
    // Held across the event: the lift is placed where the first finger was.
    Touch* pFirstTouch = m_mapTouch[m_anTouchId[0]];
    pFirstTouch->retain();
    m_vecEndedSlots.clear();
    for (Touch* pTouch : vecTouches) {
        const auto it = m_mapTouch.find(pTouch->getId());
        if (it == m_mapTouch.end()) {
            continue;
        }
        it->second->release();
        m_mapTouch.erase(it);
        for (int i = 0; i < TOUCH_SLOT_COUNT; ++i) {
            if (m_anTouchId[i] != pTouch->getId()) {
                continue;
            }
            m_vecEndedSlots.push_back(i);
            // Closing the gap keeps slot 0 for the oldest finger still down: ids 7, 9, free become
            // 9, free, free when 7 lifts.
            for (int j = i; j + 1 < TOUCH_SLOT_COUNT; ++j) {
                m_anTouchId[j] = m_anTouchId[j + 1];
            }
            m_anTouchId[TOUCH_SLOT_COUNT - 1] = FREE_TOUCH_SLOT;
            break;
        }
    }
    // Unlike a move, a lift does not ask whether the rules are still playing, so a bead held when
    // play stops is still let go.
    if (!m_bPaused && HasBoard() && IsInputMode(m_pcTrackUserData->m_nGameMode)) {
        PAD_TouchesEnded(m_vecEndedSlots, pFirstTouch);
    }
    pFirstTouch->release();
}

// --- geometry of a finger ---------------------------------------------------------------------

Vec2 CTrackBoardLayer::BoardLocal(const Touch* pTouch) const {
    // The result is measured from the board's lower left corner, so dividing it by the cell size
    // gives the column and row.
    return pTouch->getLocation() - getPosition() - Vec2(m_fBoardLeft, m_fBoardBottom);
}

bool CTrackBoardLayer::HasBoard() const { return m_pcTrackUserData->m_pBoardGridMatrix != nullptr; }

bool CTrackBoardLayer::IsTutorialRefusing(const Touch* pTouch) const {
    // Outside the tutorial mode, or with no tutorial attached, no touch is refused.
    return m_pcTrackUserData->m_nGameMode == GAME_MODE_TUTORIAL && m_pcTutorial != nullptr &&
           !m_pcTutorial->IsTouchable(pTouch);
}

// --- picking and following ----------------------------------------------------------------------

void CTrackBoardLayer::PAD_TouchesBegan() {
    // The new touch is already in the map, so a size of two means another finger is down. A second
    // finger therefore neither picks a bead nor disturbs the first one's drag.
    if (m_mapTouch.size() >= 2 || !m_pcRules->CanDrag()) {
        return;
    }
    for (int nSlot = 0; nSlot < TOUCH_SLOT_COUNT; ++nSlot) {
        if (m_anTouchId[nSlot] == FREE_TOUCH_SLOT || m_apDragBead[nSlot] != nullptr) {
            continue;
        }
        const Touch* pTouch = m_mapTouch[m_anTouchId[nSlot]];
        if (IsTutorialRefusing(pTouch)) {
            return;
        }
        const Vec2 local = BoardLocal(pTouch);
        const int x = static_cast<int>(std::floor(local.x / m_fCellWidth));
        const int y = static_cast<int>(std::floor(local.y / m_fCellHeight));
        if (x < 0 || y < 0 || x >= m_nVisibleColumns || y >= m_nVisibleRows) {
            continue;
        }
        const SBoardGrid* pCell = m_pcTrackUserData->GetBoardGridMatrix(x, y);
        SBeadEntity* pBead = pCell != nullptr ? pCell->pBeadEntity : nullptr;
        if (pBead == nullptr) {
            continue;
        }
        m_apDragBead[nSlot] = pBead;
        pBead->bDragged = true;
        BeadHolders::FadeAllHolder(*pBead, DIM_TIME, DIMMED_BEAD_OPACITY);
        // The copy is drawn shifted by m_afTouchDistance[0], while the cell is worked out from the
        // finger itself. A null copy is allowed: the bead still drags, and later uses check for
        // it.
        m_apcDragHolder[nSlot] =
            CreateBeadBodyHolderToDrag(pBead, local + Vec2(m_fBoardLeft, m_fBoardBottom + m_afTouchDistance[0]));
        m_bDiagonalStep = false;
    }
}

// All the pictures hang on one holder, so moving that node moves the whole copy. The drag batch
// keeps it as a child until ReleaseDragSlot removes it.
Node* CTrackBoardLayer::CreateBeadBodyHolderToDrag(SBeadEntity* pBead, const Vec2& position) {
    Sprite* pHolder = Sprite::createWithSpriteFrameName(CEntityHelper::BEAD_HOLDER_PICTURE);
    if (pHolder == nullptr) {
        return nullptr;
    }
    ApplyBeadRescale(pHolder, DRAG_HOLDER_SCALE);
    CEntityHelper* pHelper = CEntityHelper::getInstance();
    pHelper->CreateBeadSurfacerMainForHolder(pBead->nPhase, pHolder);
    pHelper->CreateBeadFrameMainForHolder(pBead->nPhase, pHolder);
    pHelper->CreateBeadBodyMainForHolder(pBead->nPhase, pHolder);
    pHelper->CreateBeadFrameGlowForHolder(pBead->nPhase, pHolder);
    pHelper->CreateBeadBodyGlowForHolder(pBead->nPhase, pHolder);
    // Without the cascade flags the holder's opacity would not reach the pictures attached to it.
    pHolder->setCascadeColorEnabled(true);
    pHolder->setCascadeOpacityEnabled(true);
    pHolder->setOpacity(DRAG_HOLDER_OPACITY);
    pHolder->setBlendFunc(BLEND_FUNC_NO_NOISE);
    pHolder->setPosition(position);
    m_pcDragBatch->addChild(pHolder);
    return pHolder;
}

void CTrackBoardLayer::PAD_TouchesMoved() {
    if (!m_pcRules->CanDrag()) {
        return;
    }
    for (int nSlot = 0; nSlot < TOUCH_SLOT_COUNT; ++nSlot) {
        SBeadEntity* pBead = m_apDragBead[nSlot];
        if (pBead == nullptr) {
            continue;
        }
        // A bead's slot index must also be its finger's index in m_anTouchId, which is why both
        // are shifted in the same way on a lift.
        const Touch* pTouch = m_mapTouch[m_anTouchId[nSlot]];
        if (IsTutorialRefusing(pTouch)) {
            return;
        }
        const Vec2 local = BoardLocal(pTouch);
        if (m_apcDragHolder[nSlot] != nullptr) {
            m_apcDragHolder[nSlot]->setPosition(local + Vec2(m_fBoardLeft, m_fBoardBottom + m_afTouchDistance[0]));
        }
        int x = static_cast<int>(std::floor(local.x / m_fCellWidth));
        int y = static_cast<int>(std::floor(local.y / m_fCellHeight));
        if (x < 0 || y < 0 || x >= m_nVisibleColumns || y >= m_nVisibleRows) {
            // Off the board the copy still follows the finger, but the bead keeps its last target.
            continue;
        }
        // The finger's place inside its cell: a corner zone steps diagonally.
        const float ix = static_cast<float>(static_cast<int>(local.x) % static_cast<int>(m_fCellWidth));
        const float iy = static_cast<float>(static_cast<int>(local.y) % static_cast<int>(m_fCellHeight));
        const bool bLeft = ix < m_fCornerMarginX;
        const bool bRight = ix > m_fCellWidth - m_fCornerMarginX;
        const bool bDown = iy < m_fCornerMarginY;
        const bool bUp = iy > m_fCellHeight - m_fCornerMarginY;
        const bool bInCorner = (bLeft || bRight) && (bDown || bUp);
        // The step is taken once, on entering a corner. From the upper right corner of (2,3) the
        // target becomes (3,4). Crossing over, the finger lands in the lower left corner of (3,4),
        // where a fresh step would aim back at (2,3), so the flag holds the target until the
        // finger is out of the corners.
        if (!m_bDiagonalStep) {
            if (bInCorner) {
                x += bLeft ? -1 : 1;
                y += bDown ? -1 : 1;
                m_bDiagonalStep = true;
            }
        } else if (bInCorner) {
            continue;  // stay on the diagonal until the finger leaves the corner
        } else {
            m_bDiagonalStep = false;
        }
        // A corner at the board's edge points outside it. In (0,3) the upper left corner gives
        // (-1,4), which becomes (0,4), a straight step up.
        x = ClampInto(x, 0, m_nVisibleColumns - 1);
        y = ClampInto(y, 0, m_nVisibleRows - 1);
        // The rules hear of a drag only when the cell differs from the bead's present target, not
        // on each small movement of the finger.
        if (x != pBead->nTargetX || y != pBead->nTargetY) {
            m_pcRules->PAD_DragBead(pBead->nTargetX, pBead->nTargetY, x, y);
        }
    }
}

// --- lifting ------------------------------------------------------------------------------------

void CTrackBoardLayer::ReleaseDragSlot(int nSlot) {
    if (SBeadEntity* pBead = m_apDragBead[nSlot]) {
        pBead->bDragged = false;
        BeadHolders::IncreaseOpacity(*pBead, DIM_TIME);
    }
    if (m_apcDragHolder[nSlot] != nullptr) {
        m_apcDragHolder[nSlot]->removeFromParent();
    }
    // This mirrors the shift of the touch ids, so that one index means the same finger in all
    // three arrays.
    for (int j = nSlot; j + 1 < TOUCH_SLOT_COUNT; ++j) {
        m_apDragBead[j] = m_apDragBead[j + 1];
        m_apcDragHolder[j] = m_apcDragHolder[j + 1];
    }
    m_apDragBead[TOUCH_SLOT_COUNT - 1] = nullptr;
    m_apcDragHolder[TOUCH_SLOT_COUNT - 1] = nullptr;
}

// A lift outside the board counts for the nearest edge cell: column -2 becomes 0. The flag picks
// the forced release over the ordinary one.
void CTrackBoardLayer::SetReleasedCellFrom(const Touch* pTouch, bool bAnyState) {
    const Vec2 local = BoardLocal(pTouch);
    const int x = ClampInto(static_cast<int>(std::floor(local.x / m_fCellWidth)), 0, m_nVisibleColumns - 1);
    const int y = ClampInto(static_cast<int>(std::floor(local.y / m_fCellHeight)), 0, m_nVisibleRows - 1);
    if (bAnyState) {
        m_pcRules->ForceReleaseDrag(x, y);
    } else {
        m_pcRules->PAD_ReleaseDrag(x, y);
    }
}

void CTrackBoardLayer::PAD_TouchesEnded(const std::vector<int>& vecIndices, Touch* pFirstTouch) {
    for (size_t k = vecIndices.size(); k-- > 0;) {
        ReleaseDragSlot(vecIndices[k]);
    }
    // If the first slot still holds a bead after the releases, its finger is still down and the
    // drag goes on.
    if (m_apDragBead[0] != nullptr || m_pcRules->GetBoardState() != BOARD_STATE_PROCESS_TOUCHES_INPUT) {
        return;  // a lift without a swap leaves the board waiting
    }
    SetReleasedCellFrom(pFirstTouch, false);
    RemoveAllArrows();
    m_bDiagonalStep = false;
}

void CTrackBoardLayer::PAD_ForceEndTouchesInput() {
    if (m_mapTouch.empty()) {
        return;
    }
    // Going from the last slot down matters because each release shifts the later slots left.
    // Going up, clearing slot 0 would move slot 1 into it and the loop would pass it by.
    for (int nSlot = TOUCH_SLOT_COUNT; nSlot-- > 0;) {
        ReleaseDragSlot(nSlot);
    }
    // This must come before the touches are released and the map is cleared, since it reads the
    // first finger's position.
    SetReleasedCellFrom(m_mapTouch[m_anTouchId[0]], true);
    for (auto& entry : m_mapTouch) {
        entry.second->release();
    }
    m_mapTouch.clear();
    // With map and slots empty, a later end event for these fingers finds no entry and does
    // nothing.
    for (int32_t& nId : m_anTouchId) {
        nId = FREE_TOUCH_SLOT;
    }
    RemoveAllArrows();
    m_bDiagonalStep = false;
}

// --- arrows -------------------------------------------------------------------------------------

void CTrackBoardLayer::RemoveAllArrows() {
    if (m_pcArrowBatch != nullptr) {
        m_pcArrowBatch->removeAllChildren();
    }
}

// The cells are expected to be neighbours. Columns are compared first, so a diagonal link from
// (2,3) to (3,4) gets a right arrow, placed three cell widths from the board's left edge at the
// middle of row 3. Equal cells draw nothing.
void CTrackBoardLayer::DrawDirectionArrow(int& x1, int& y1, int& x2, int& y2, int& phase) {
    const char* szGlow = nullptr;
    const char* szMain = nullptr;
    Vec2 position;
    const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
    const float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
    // Each arrow sits on the border between the two cells.
    if (x2 < x1) {
        szGlow = "tex_board_misc_arrow_l_glow.png";
        szMain = "tex_board_misc_arrow_l_main.png";
        position = Vec2(m_fBoardLeft + fx1 * m_fCellWidth, m_fBoardBottom + m_fHalfCellHeight + fy1 * m_fCellHeight);
    } else if (x2 > x1) {
        szGlow = "tex_board_misc_arrow_r_glow.png";
        szMain = "tex_board_misc_arrow_r_main.png";
        position = Vec2(m_fBoardLeft + fx2 * m_fCellWidth, m_fBoardBottom + m_fHalfCellHeight + fy1 * m_fCellHeight);
    } else if (y2 < y1) {
        szGlow = "tex_board_misc_arrow_d_glow.png";
        szMain = "tex_board_misc_arrow_d_main.png";
        position = Vec2(m_fBoardLeft + m_fHalfCellWidth + fx1 * m_fCellWidth, m_fBoardBottom + fy1 * m_fCellHeight);
    } else if (y2 > y1) {
        szGlow = "tex_board_misc_arrow_u_glow.png";
        szMain = "tex_board_misc_arrow_u_main.png";
        position = Vec2(m_fBoardLeft + m_fHalfCellWidth + fx1 * m_fCellWidth, m_fBoardBottom + fy2 * m_fCellHeight);
    } else {
        return;
    }
    Sprite* pGlow = Sprite::createWithSpriteFrameName(szGlow);
    Sprite* pMain = Sprite::createWithSpriteFrameName(szMain);
    // Glow and main are drawn as a pair or not at all.
    if (pGlow == nullptr || pMain == nullptr) {
        return;
    }
    pGlow->setColor(PHASE_COLOR[ClampPhase(phase)]);
    pGlow->setPosition(position);
    pMain->setOpacity(BEAD_MAIN_OPACITY);
    pMain->setPosition(position);
    m_pcArrowBatch->addChild(pGlow);
    m_pcArrowBatch->addChild(pMain);
}

// Arrows from every bead with a link, walking the list from its end.
void CTrackBoardLayer::DrawPreviewArrows(bool bOnlyResting) {
    // The old arrows go first, so each call redraws the full set.
    RemoveAllArrows();
    const std::vector<SBeadEntity*>& vecBead = m_pcTrackUserData->m_vecBeadEntity;
    for (size_t i = vecBead.size(); i-- > 0;) {
        const SBeadEntity* pBead = vecBead[i];
        // With bOnlyResting set, a bead that still has actions counted gives no arrow.
        if (pBead->pLinkNext == nullptr || (bOnlyResting && pBead->nActionCount != 0)) {
            continue;
        }
        // Targets are used, not present cells, so the arrows fit where moving beads will end. The
        // colour comes from the bead the link points to.
        int x1 = pBead->nTargetX, y1 = pBead->nTargetY;
        int x2 = pBead->pLinkNext->nTargetX, y2 = pBead->pLinkNext->nTargetY;
        int nPhase = pBead->pLinkNext->nPhase;
        DrawDirectionArrow(x1, y1, x2, y2, nPhase);
    }
}
