// The board layer's construction and visuals: its picture layers, the board
// geometry every other part turns cells into positions with, the neon frame
// drawn around the playable cells, the inverted stencil that hides beads on
// blocked cells and outside the board, each bead's five holders, pause and
// resume, the fade at game over and the two game-end effects.
#include <cstdio>  // snprintf, for the frame piece names

#include "app/AppDataAccessHelper.h"
#include "board_layer/BeadHolders.h"
#include "board_layer/EntityHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "board_layer/TrackHUDInterface.h"
#include "board_model/BoardRandom.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Backdrop.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "ui/CustomAction.h"
#include "util/ParticleData.h"
#include "util/RescaleNode.h"
#include "util/Utility.h"

using engine::Node;
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::Vec2;

namespace {

constexpr const char* BOARD_GRID_TEXTURE = "tex_board_grid.pvr.ccz";
constexpr const char* BOARD_MISC_TEXTURE = "tex_board_misc.pvr.ccz";
constexpr const char* BEAD_TEXTURE = "tex_bead.pvr.ccz";
constexpr const char* CELL_TILE_PICTURE = "board_grid_normal_01.png";
// Design pixels, divided by the content scale factor.
constexpr float CELL_SIZE_PX = 128.f;
// Less than the 128 of the cell, so a resting bead leaves 10 design pixels free on each side.
constexpr float BEAD_SIZE_PX = 108.f;
// Gives the bead scale: 108 / 90 = 1.2. The content scale factor divides both sizes, so it cancels
// out.
constexpr float BEAD_PICTURE_SIZE_PX = 90.f;  // bead pictures are drawn for this size
// Negative, so the board sits below the middle of the layer.
constexpr float BOARD_OFFSET_PX = -98.f;
constexpr float STENCIL_TOP_GAP_PX = 16.f;
// Half a cell is 64, so the first distance stays inside a cell measured from its centre and the
// second reaches 12 past its edge.
constexpr float TOUCH_DISTANCE_PX[2] = {52.f, 76.f};
// A share of the cell's side, not pixels: 0.133 * 128 is about 17.
constexpr float CORNER_MARGIN = 0.133f;
// At a content scale factor of 1 the particle batches are scaled by 128 / 112, about 1.14.
constexpr float PARTICLE_CELL = 112.f;  // the cell width particles are made for
constexpr float GAME_OVER_FADE_WAIT = 0.5f;
constexpr float GAME_OVER_FADE_TIME = 0.1f;
// The finished board stays in sight, dimmed, under the result panel.
constexpr uint8_t GAME_OVER_BOARD_OPACITY = 72;
const engine::Color3B SURFACER_TINT(0, 0, 0);
const engine::Color3B FRAME_GLOW_TINT(0, 255, 255);
const engine::Color3B FRAME_MAIN_TINT(255, 255, 255);

float ScaleFactor() { return engine::Application::getInstance()->getContentScaleFactor(); }

// Returns null and adds nothing when the batch cannot be created, so the members filled from here
// may be null until initTrackBoardLayer has checked them. The parent holds the batch; the layer
// keeps a plain pointer.
SpriteBatchNode* AddBatch(Node* pParent, const char* szTexture, int nCapacity, int z) {
    SpriteBatchNode* pBatch = SpriteBatchNode::create(szTexture, nCapacity);
    if (pBatch != nullptr) {
        pParent->addChild(pBatch, z);
    }
    return pBatch;
}

// Both particle batches share one z, 15: above the bead batches and the clipper, just below the
// drag batch at 16, so a dragged bead stays in front of the sparks.
engine::ParticleBatchNode* AddParticleBatch(Node* pParent, PAR_ID nId) {
    engine::ParticleBatchNode* pBatch = engine::ParticleBatchNode::create(
        CParticleData::GetParticleData(nId).pszTextureFileName, CTrackBoardLayer::PARTICLE_BATCH_CAPACITY);
    if (pBatch != nullptr) {
        pParent->addChild(pBatch, CTrackBoardLayer::PARTICLE_BATCH_Z);
    }
    return pBatch;
}

// Lets null through, because a batch that could not be created is stored as null.
void RemoveAllFrom(Node* pNode) {
    if (pNode != nullptr) {
        pNode->removeAllChildren();
    }
}

// A negative height is allowed and draws the rectangle downwards from the given point; the
// stencil's lower part relies on it.
void AddRect(engine::DrawNode* pStencil, const Vec2& at, float w, float h) {
    const Vec2 points[4] = {at, at + Vec2(w, 0.f), at + Vec2(w, h), at + Vec2(0.f, h)};
    pStencil->drawSolidPolygon(points, 4, engine::Color4F(1.f, 1.f, 1.f, 1.f));
}

// Plain functions, because ForEachBeadBatchHolder takes a bare function pointer and cannot carry
// captured state.
void PauseNode(Node* pNode) { pNode->pause(); }
void ResumeNode(Node* pNode) { pNode->resume(); }

}  // namespace

// A failed init deletes the layer here, so the destructor must cope with a half-built one. On
// success the layer is autoreleased: the caller has to add it to a parent or retain it to keep it.
CTrackBoardLayer* CTrackBoardLayer::createTrackBoardLayer(const engine::Rect& rect, bool bFlag, ITrackHUD* pcHUD) {
    CTrackBoardLayer* pLayer = new CTrackBoardLayer();
    if (!pLayer->initTrackBoardLayer(rect, bFlag, pcHUD)) {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

CTrackBoardLayer::~CTrackBoardLayer() {
    // Balances the retain each touch got when its finger went down; fingers still held when the
    // layer goes would otherwise leak their touches.
    for (auto& entry : m_mapTouch) {
        entry.second->release();
    }
    // Null when init stopped at its first check. Otherwise the model is read here, so it has to
    // outlive the layer.
    if (m_pcTrackUserData != nullptr) {
        // The beads outlive this layer in the model: their holders do not.
        for (SBeadEntity* pBead : m_pcTrackUserData->m_vecBeadEntity) {
            // CreateNecessarySprite skips beads whose body holder is set, so a pointer left behind
            // would make the next layer treat a destroyed picture as its own.
            pBead->pHolderSurfacerMain = pBead->pHolderFrameGlow = pBead->pHolderFrameMain = nullptr;
            pBead->pHolderBodyGlow = pBead->pHolderBodyMain = nullptr;
        }
    }
}

// The order matters: the rules must exist and the content size must be set before SetGeometry,
// which uses both, and the picture layers must exist before DestroyContent clears them. The flag
// parameter is ignored.
bool CTrackBoardLayer::initTrackBoardLayer(const engine::Rect& rect, bool, ITrackHUD* pcHUD) {
    m_pcCommonUserData = CAppDataAccessHelper::m_pcCommonUserData;
    m_pcTrackUserData = CAppDataAccessHelper::m_pcTrackUserData;
    if (m_pcTrackUserData == nullptr) {
        engine::log("Board layer: no track data to show");
        return false;
    }
    m_pcHUD = pcHUD;
    // The rules work on the model by reference, and report back to this layer through the listener
    // set next.
    m_pcRules = std::make_unique<CTrackBoardRules>(*m_pcTrackUserData);
    m_pcRules->SetListener(this);

    scheduleUpdate();
    engine::EventListenerTouchAllAtOnce* pListener = engine::EventListenerTouchAllAtOnce::create();
    pListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& v) { OnTouchesBegan(v); };
    pListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& v) { OnTouchesMoved(v); };
    pListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& v) { OnTouchesEnded(v); };
    // A cancelled touch ends like a lifted one, so its slot and drag are not left hanging.
    pListener->onTouchesCancelled = [this](const std::vector<engine::Touch*>& v) { OnTouchesEnded(v); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListener(pListener, this);

    // Turns the centre into the lower left corner: centre (320, 480) with size 640 x 960 gives
    // position (0, 0).
    setPosition(rect.origin.x - rect.size.width / 2.f, rect.origin.y - rect.size.height / 2.f);
    setContentSize(rect.size);

    // In force until the first board is built: the tutorial reads the cell size on the title screen.
    const float s = ScaleFactor();
    SetGeometry(CELL_SIZE_PX / s, CELL_SIZE_PX / s, BEAD_SIZE_PX / s);

    CreatePictureLayers();
    // Returning false makes createTrackBoardLayer delete the layer, so its caller gets null rather
    // than a board without pictures.
    if (m_pcTileBatch == nullptr || m_apcBeadBatch[BEAD_BATCH_COUNT - 1] == nullptr ||
        m_pcPortalParticleBatch == nullptr) {
        engine::log("Board layer: the board pictures are missing");
        return false;
    }
    // Creating a layer therefore also clears the model and the HUD; a round to be shown has to be
    // put into the model afterwards.
    DestroyContent();
    return true;
}

// Each bead kind has two batches, one under the clipper and one straight on the layer. Batching by
// kind means the discs of all beads in a set lie below all their glows, lines and numbers, instead
// of each bead being stacked whole.
void CTrackBoardLayer::CreatePictureLayers() {
    m_pcHolesStencil = engine::DrawNode::create();
    m_pcHolesClipper = engine::ClippingNode::create(m_pcHolesStencil);
    // Inverted: what hangs under the clipper is hidden where the stencil is drawn and shown
    // everywhere else.
    m_pcHolesClipper->setInverted(true);
    addChild(m_pcHolesClipper, HOLES_CLIPPER_Z);
    m_pcTileBatch = AddBatch(this, BOARD_GRID_TEXTURE, BOARD_BATCH_CAPACITY, TILE_BATCH_Z);
    m_pcFrameMainBatch = AddBatch(this, BOARD_GRID_TEXTURE, BOARD_BATCH_CAPACITY, FRAME_MAIN_BATCH_Z);
    m_pcFrameGlowBatch = AddBatch(this, BOARD_GRID_TEXTURE, BOARD_BATCH_CAPACITY, FRAME_GLOW_BATCH_Z);
    m_pcArrowBatch = AddBatch(this, BOARD_MISC_TEXTURE, ARROW_BATCH_CAPACITY, ARROW_BATCH_Z);
    // Counts from 1 because n is also the z-order and matches K_BEAD_LAYER; the arrays are indexed
    // with n - 1, as in GetBeadBatch.
    for (int n = 1; n <= BEAD_BATCH_COUNT; ++n) {
        m_apcClippedBeadBatch[n - 1] = AddBatch(m_pcHolesClipper, BEAD_TEXTURE, BEAD_BATCH_CAPACITY, n);
        m_apcBeadBatch[n - 1] = AddBatch(this, BEAD_TEXTURE, BEAD_BATCH_CAPACITY, n);
    }
    m_pcDragBatch = AddBatch(this, BEAD_TEXTURE, BEAD_BATCH_CAPACITY, DRAG_BATCH_Z);
    m_pcMergeParticleBatch = AddParticleBatch(this, PAR_BASE_ACTIVATED);
    m_pcPortalParticleBatch = AddParticleBatch(this, PAR_PORTAL_PASS);
}

// Derives every measure from the cell size, the visible columns and rows and the layer's content
// size, then hands the result to the rules, so that pictures and drag logic use the same cells.
// Set the column and row counts before calling it.
void CTrackBoardLayer::SetGeometry(float fCellWidth, float fCellHeight, float fBeadSize) {
    const float s = ScaleFactor();
    // Square cells, the smaller side.
    m_fCellWidth = m_fCellHeight = fCellWidth < fCellHeight ? fCellWidth : fCellHeight;
    m_fHalfCellWidth = m_fCellWidth * 0.5f;
    m_fHalfCellHeight = m_fCellHeight * 0.5f;
    m_fCornerMarginX = m_fCellWidth * CORNER_MARGIN;
    m_fCornerMarginY = m_fCellHeight * CORNER_MARGIN;
    m_fBeadWidth = m_fBeadHeight = fBeadSize;
    const float fPicture = BEAD_PICTURE_SIZE_PX / s;
    m_fBeadScale =
        m_fBeadWidth / fPicture < m_fBeadHeight / fPicture ? m_fBeadWidth / fPicture : m_fBeadHeight / fPicture;
    m_fBoardOffset = BOARD_OFFSET_PX / s;
    // Example at scale factor 1 with 4 x 4 cells in a 640 x 960 layer: the board is 512 x 512, its
    // left edge (640 - 512) / 2 = 64, its bottom (960 - 512) / 2 - 98 = 126.
    m_fBoardWidth = m_fCellWidth * static_cast<float>(m_nVisibleColumns);
    m_fBoardHeight = m_fCellHeight * static_cast<float>(m_nVisibleRows);
    m_fBoardLeft = (getContentSize().width - m_fBoardWidth) * 0.5f;
    m_fBoardBottom = (getContentSize().height - m_fBoardHeight) * 0.5f + m_fBoardOffset;
    m_afTouchDistance[0] = TOUCH_DISTANCE_PX[0] / s;
    m_afTouchDistance[1] = TOUCH_DISTANCE_PX[1] / s;
    SBoardGeometry geometry;
    geometry.fCellWidth = m_fCellWidth;
    geometry.fCellHeight = m_fCellHeight;
    geometry.fLeft = m_fBoardLeft;
    geometry.fBottom = m_fBoardBottom;
    m_pcRules->SetGeometry(geometry);
}

// In layer coordinates, with cell (0, 0) at the bottom left and y growing upwards. With left 64,
// bottom 126 and cells of 128, cell (2, 1) has its centre at (384, 318).
Vec2 CTrackBoardLayer::GetCellCentre(int x, int y) const {
    return Vec2(m_fBoardLeft + m_fHalfCellWidth + static_cast<float>(x) * m_fCellWidth,
                m_fBoardBottom + m_fHalfCellHeight + static_cast<float>(y) * m_fCellHeight);
}

void CTrackBoardLayer::BuildBoardGridAndEstablishDimension() {
    const K_GAME_MODE nMode = m_pcTrackUserData->m_nGameMode;
    // The early return leaves the previous grid, geometry and pictures as they were.
    if (nMode > GAME_MODE_TUTORIAL || nMode == GAME_MODE_04) {
        return;  // no board in these
    }
    // Must come first: EstablishDimension reads the visible size and the cell types from the
    // model.
    m_pcTrackUserData->CreateStandardBoard();
    EstablishDimension();
}

// Can run on whatever grid the model already holds. The sizes come first, then the geometry, then
// the pictures, since the frame, the stencil and the bead positions are all computed from the
// geometry.
void CTrackBoardLayer::EstablishDimension() {
    m_nVisibleColumns = m_pcTrackUserData->m_nVisibleWidth;
    m_nVisibleRows = m_pcTrackUserData->m_nVisibleHeight;
    const float s = ScaleFactor();
    SetGeometry(CELL_SIZE_PX / s, CELL_SIZE_PX / s, BEAD_SIZE_PX / s);
    m_fParticleScale = m_fCellWidth / PARTICLE_CELL;
    // Scaling a batch also scales positions inside it, so a position on the layer has to be
    // multiplied by this inverse to land on the same spot: 128 * 0.875 = 112.
    m_fInverseParticleScale = 1.f / m_fParticleScale;
    m_pcMergeParticleBatch->setScale(m_fParticleScale);
    m_pcPortalParticleBatch->setScale(m_fParticleScale);
    // These are statics shared by all custom actions, so they have to follow each change of the
    // cell size.
    CCustomAction::s_fActiveGridWidth = m_fCellWidth;
    CCustomAction::s_fActiveGridHeight = m_fCellHeight;
    CreateBoardGridLayout();
    CreateHolesStencilForNodeClipper();
    CreateNecessarySprite();
}

// Takes coordinates outside the board and answers false, which lets CreateBoardGridLayout ask
// about neighbours without checking them. The bounds are those of the model's whole board, not of
// its visible part.
bool CTrackBoardLayer::IsPlayable(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_pcTrackUserData->m_nBoardWidth || y >= m_pcTrackUserData->m_nBoardHeight) {
        return false;
    }
    const SBoardGrid* pCell = m_pcTrackUserData->GetBoardGridMatrix(x, y);
    return pCell != nullptr && pCell->nType == BOARD_GRID_NORMAL;
}

// Adds one piece of the frame as three pictures, one per batch. Variant 0 is a straight side and
// has no number in its name; \"UL\" with variant 5 starts with board_grid_surfacer_UL_05.png. A
// layer whose picture is missing is skipped and the others are still added.
void CTrackBoardLayer::AddFramePiece(const char* szSide, int nVariant, const Vec2& anchor, const Vec2& position) {
    struct SLayer {
        const char* szName;
        SpriteBatchNode* pBatch;
        engine::Color3B tint;
    };
    // The surfacer has to stay first, because the loop takes the scale for all three layers from
    // entry 0.
    const SLayer aLayer[3] = {{"surfacer", m_pcTileBatch, SURFACER_TINT},
                              {"frame_glow", m_pcFrameGlowBatch, FRAME_GLOW_TINT},
                              {"frame_main", m_pcFrameMainBatch, FRAME_MAIN_TINT}};
    float fScale = 1.f;
    for (int i = 0; i < 3; ++i) {
        char szName[48];
        if (nVariant == 0) {
            std::snprintf(szName, sizeof(szName), "board_grid_%s_%s.png", aLayer[i].szName, szSide);
        } else {
            std::snprintf(szName, sizeof(szName), "board_grid_%s_%s_%02d.png", aLayer[i].szName, szSide, nVariant);
        }
        Sprite* pSprite = Sprite::createWithSpriteFrameName(szName);
        if (pSprite == nullptr) {
            continue;
        }
        // The surfacer is sized against a third of a cell and its scale is reused for glow and
        // line. Fitting each one by itself would pull them out of line wherever their pictures
        // differ in size.
        if (i == 0) {
            RescaleNode(pSprite, m_fCellWidth / 3.f, m_fCellHeight / 3.f);
            fScale = pSprite->getScale();
        }
        pSprite->setScale(fScale);
        pSprite->setAnchorPoint(anchor);
        pSprite->setPosition(position);
        pSprite->setColor(aLayer[i].tint);
        aLayer[i].pBatch->addChild(pSprite);
    }
}

// Runs each time a tile asks what covers it, so it reads the holders as they are at that moment.
// Index 0 is the batch of kind 1, the discs. It appends to the list and does not clear it.
void CTrackBoardLayer::CollectBeadCover(std::vector<const engine::Node*>& out) const {
    // The unclipped discs only: a clip may keep a disc from drawing.
    for (const engine::Node* pHolder : m_apcBeadBatch[0]->getChildren()) {
        for (const engine::Node* pDisc : pHolder->getChildren()) out.push_back(pDisc);
    }
}

void CTrackBoardLayer::CreateBoardGridLayout() {
    RemoveAllFrom(m_pcTileBatch);
    RemoveAllFrom(m_pcFrameMainBatch);
    RemoveAllFrom(m_pcFrameGlowBatch);
    const float w = m_fCellWidth;
    const float h = m_fCellHeight;
    // Goes one cell beyond the visible board on each side, since the frame is drawn inside the
    // cells that are not playable: a 4 x 4 board visits 6 x 6 cells.
    for (int y = -1; y <= m_nVisibleRows; ++y) {
        for (int x = -1; x <= m_nVisibleColumns; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float fLeft = m_fBoardLeft + fx * w;
            const float fRight = m_fBoardLeft + (fx + 1.f) * w;
            const float fBottom = m_fBoardBottom + fy * h;
            const float fTop = m_fBoardBottom + (fy + 1.f) * h;
            if (IsPlayable(x, y)) {
                engine::Backdrop* pTile = engine::Backdrop::createWithSpriteFrameName(CELL_TILE_PICTURE);
                if (pTile != nullptr) {
                    // A bead's dark disc hides the tile under it.
                    pTile->setOccluders([this](std::vector<const engine::Node*>& out) { CollectBeadCover(out); });
                    RescaleNode(pTile, w, h);
                    pTile->setPosition(GetCellCentre(x, y));
                    pTile->setColor(SURFACER_TINT);
                    m_pcTileBatch->addChild(pTile);
                    // The cell cannot be null here, as IsPlayable has just checked it. A new
                    // layout removes the old tiles, so the pointer is written again each time.
                    m_pcTrackUserData->GetBoardGridMatrix(x, y)->pGridNode = pTile;
                }
                continue;
            }
            // Kept as ints so that they can be summed into the corner variant below.
            const int U = IsPlayable(x, y + 1), D = IsPlayable(x, y - 1);
            const int L = IsPlayable(x - 1, y), R = IsPlayable(x + 1, y);
            const int UL = IsPlayable(x - 1, y + 1), UR = IsPlayable(x + 1, y + 1);
            const int DL = IsPlayable(x - 1, y - 1), DR = IsPlayable(x + 1, y - 1);
            const float fMidX = fLeft + m_fHalfCellWidth;
            const float fMidY = fBottom + m_fHalfCellHeight;
            // The anchor matches the side the piece touches, so it lies against the playable
            // neighbour and extends into this cell, never over the tile.
            if (U) AddFramePiece("U", 0, Vec2(0.5f, 1.f), Vec2(fMidX, fTop));
            if (D) AddFramePiece("D", 0, Vec2(0.5f, 0.f), Vec2(fMidX, fBottom));
            if (L) AddFramePiece("L", 0, Vec2(0.f, 0.5f), Vec2(fLeft, fMidY));
            if (R) AddFramePiece("R", 0, Vec2(1.f, 0.5f), Vec2(fRight, fMidY));
            // The variant says which of the three cells around the corner play:
            // 4 above or below, 2 the diagonal, 1 beside.
            if (const int n = 4 * U + 2 * UL + L) AddFramePiece("UL", n, Vec2(0.f, 1.f), Vec2(fLeft, fTop));
            if (const int n = 4 * U + 2 * UR + R) AddFramePiece("UR", n, Vec2(1.f, 1.f), Vec2(fRight, fTop));
            // Example for a full 4 x 4 board: cell (0, 4), above the left column, has a playable
            // cell below and one at the lower right. DL gets 4 and DR gets 4 + 2 = 6. Cell (-1, 4)
            // has just the diagonal, so its DR is 2. A sum of 0 means no corner piece.
            if (const int n = 4 * D + 2 * DL + L) AddFramePiece("DL", n, Vec2(0.f, 0.f), Vec2(fLeft, fBottom));
            if (const int n = 4 * D + 2 * DR + R) AddFramePiece("DR", n, Vec2(1.f, 0.f), Vec2(fRight, fBottom));
        }
    }
}

// Marks where clipped beads must not show: blocked cells and the strips above and below the board.
// It is computed from the current geometry, so it has to be rebuilt after each change of it.
void CTrackBoardLayer::CreateHolesStencilForNodeClipper() {
    m_pcHolesStencil->clear();
    for (int y = 0; y < m_nVisibleRows; ++y) {
        for (int x = 0; x < m_nVisibleColumns; ++x) {
            const SBoardGrid* pCell = m_pcTrackUserData->GetBoardGridMatrix(x, y);
            if (pCell != nullptr && pCell->nType == BOARD_GRID_BLOCKED) {
                AddRect(m_pcHolesStencil,
                        Vec2(m_fBoardLeft + static_cast<float>(x) * m_fCellWidth,
                             m_fBoardBottom + static_cast<float>(y) * m_fCellHeight),
                        m_fCellWidth, m_fCellHeight);
            }
        }
    }
    // The stencil is drawn in layer coordinates, where the bottom of the screen is at minus the
    // layer's own y.
    const float fLayerY = getPositionY();
    const float fScreenHeight = engine::Director::getInstance()->getWinSize().height;
    // With top 638, a 16 gap, layer y 0 and a screen height of 960, the upper strip runs from 654
    // to 976: the height leaves out the gap, so it ends just past the screen's edge.
    const float fTop = m_fBoardBottom + m_fBoardHeight;
    // Above the board from a small gap up, so a spawned bead slides into view as it falls.
    AddRect(m_pcHolesStencil, Vec2(m_fBoardLeft, fTop + STENCIL_TOP_GAP_PX / ScaleFactor()), m_fBoardWidth,
            fScreenHeight - fTop - fLayerY);
    // The negative height takes the strip from the board's bottom down to the screen's edge: from
    // 126, a height of -126 ends at 0.
    AddRect(m_pcHolesStencil, Vec2(m_fBoardLeft, m_fBoardBottom), m_fBoardWidth, -(m_fBoardBottom + fLayerY));
}

// Gives pictures to beads that have none; the body holder stands for all five. Beads that already
// have holders are neither rebuilt nor moved.
void CTrackBoardLayer::CreateNecessarySprite() {
    for (SBeadEntity* pBead : m_pcTrackUserData->m_vecBeadEntity) {
        if (pBead->pHolderBodyMain == nullptr) {
            BuildAllHolderForBeadEntity(pBead, false);
            BeadHolders::SetAllHolderPosition(*pBead, GetCellCentre(pBead->nX, pBead->nY));
        }
    }
}

// The factor is relative to a bead at rest: 1 gives the normal size, whatever the bead scale is.
void CTrackBoardLayer::ApplyBeadRescale(Node* pNode, float fFactor) const { pNode->setScale(fFactor * m_fBeadScale); }

// Fills the bead's own pointer through the reference. An existing holder is emptied and reused, so
// it keeps its position, scale, actions and batch, and bClipped then has no effect. Changing
// between clipped and unclipped needs the old holder gone first. Returns null when the holder
// picture is missing.
Node* CTrackBoardLayer::BuildHolder(Node*& pHolder, bool bClipped, int nBatch) {
    if (pHolder != nullptr) {
        pHolder->removeAllChildren();
        return pHolder;
    }
    Sprite* pSprite = CEntityHelper::CreateBeadHolder();
    if (pSprite == nullptr) {
        return nullptr;
    }
    ApplyBeadRescale(pSprite, 1.f);
    GetBeadBatch(bClipped, nBatch)->addChild(pSprite);
    pHolder = pSprite;
    return pHolder;
}

// The numbers 1, 3 and 5 are the K_BEAD_LAYER values of the kinds. Called again after the phase
// has changed, it redraws the bead in the same holders.
void CTrackBoardLayer::BuildMainHolderForBeadEntity(SBeadEntity* pBead, bool bClipped) {
    CEntityHelper* pHelper = CEntityHelper::getInstance();
    const int nPhase = pBead->nPhase;
    pHelper->CreateBeadSurfacerMainForHolder(nPhase, BuildHolder(pBead->pHolderSurfacerMain, bClipped, 1));
    pHelper->CreateBeadFrameMainForHolder(nPhase, BuildHolder(pBead->pHolderFrameMain, bClipped, 3));
    pHelper->CreateBeadBodyMainForHolder(nPhase, BuildHolder(pBead->pHolderBodyMain, bClipped, 5));
}

void CTrackBoardLayer::BuildGlowHolderForBeadEntity(SBeadEntity* pBead, bool bClipped) {
    CEntityHelper* pHelper = CEntityHelper::getInstance();
    const int nPhase = pBead->nPhase;
    // Glows take the even batches, which puts each glow directly below the line or number it
    // belongs to.
    pHelper->CreateBeadFrameGlowForHolder(nPhase, BuildHolder(pBead->pHolderFrameGlow, bClipped, 2));
    pHelper->CreateBeadBodyGlowForHolder(nPhase, BuildHolder(pBead->pHolderBodyGlow, bClipped, 4));
}

void CTrackBoardLayer::BuildAllHolderForBeadEntity(SBeadEntity* pBead, bool bClipped) {
    BuildMainHolderForBeadEntity(pBead, bClipped);
    BuildGlowHolderForBeadEntity(pBead, bClipped);
}

// Clears the model, the pictures and the rules together, so that none keeps pointers into another.
// Fingers still down stay in the touch map, and the pause flag and running sparks are left alone.
void CTrackBoardLayer::DestroyContent() {
    // Reseeding from the clock at each clearing makes the next board differ from the last.
    SeedBoardRandom(GetCurrentDateTime());
    if (m_pcHUD != nullptr) {
        m_pcHUD->DestroyContent();
    }
    m_pcTrackUserData->DestroyContent();
    RemoveAllFrom(m_pcTileBatch);
    RemoveAllFrom(m_pcFrameMainBatch);
    RemoveAllFrom(m_pcFrameGlowBatch);
    RemoveAllArrows();
    for (int n = 0; n < BEAD_BATCH_COUNT; ++n) {
        RemoveAllFrom(m_apcClippedBeadBatch[n]);
        RemoveAllFrom(m_apcBeadBatch[n]);
    }
    for (int nSlot = 0; nSlot < TOUCH_SLOT_COUNT; ++nSlot) {
        // The dragged beads and holders go with the model and the drag batch, so the slots must
        // not keep pointing at them.
        m_apDragBead[nSlot] = nullptr;
        m_apcDragHolder[nSlot] = nullptr;
    }
    RemoveAllFrom(m_pcDragBatch);
    m_bDiagonalStep = false;
    m_pcRules->DestroyContent();
    // The same negative value the timers start with in the header.
    m_fDropSoundTimer = -1.f;
    m_fMergeSoundTimer = -1.f;
}

// Visits the holders, not the pictures inside them. The function must not add or remove holders,
// since the child lists are being walked.
void CTrackBoardLayer::ForEachBeadBatchHolder(bool bWithDrag, void (*fn)(Node*)) {
    for (int n = 0; n < BEAD_BATCH_COUNT; ++n) {
        for (SpriteBatchNode* pBatch : {m_apcClippedBeadBatch[n], m_apcBeadBatch[n]}) {
            for (Node* pHolder : pBatch->getChildren()) {
                fn(pHolder);
            }
        }
    }
    if (bWithDrag) {
        for (Node* pHolder : m_pcDragBatch->getChildren()) {
            fn(pHolder);
        }
    }
}

void CTrackBoardLayer::BroadcastPause() {
    // A drag held at the pause lifts where it is; fingers act on nothing until the resume.
    if (m_apDragBead[0] != nullptr) {
        // Done before the flag is set and the nodes are paused, so the drag ends on a board that
        // is still running.
        PAD_ForceEndTouchesInput();
    }
    m_bPaused = true;
    FadeOutForPause();
    // Pausing one node does not reach the nodes below it, so the levels are walked by hand: the
    // layer, its children, the bead holders and the particle systems.
    pause();
    for (Node* pChild : getChildren()) {
        pChild->pause();
    }
    ForEachBeadBatchHolder(true, PauseNode);
    for (engine::ParticleBatchNode* pBatch : {m_pcMergeParticleBatch, m_pcPortalParticleBatch}) {
        for (Node* pSystem : pBatch->getChildren()) {
            pSystem->pause();
        }
    }
}

// Mirrors BroadcastPause level by level; a node paused there and not resumed here would stay
// frozen. The drag ended by the pause does not come back.
void CTrackBoardLayer::BroadcastResume() {
    m_bPaused = false;
    FadeInForResume();
    resume();
    for (Node* pChild : getChildren()) {
        pChild->resume();
    }
    ForEachBeadBatchHolder(true, ResumeNode);
    for (engine::ParticleBatchNode* pBatch : {m_pcMergeParticleBatch, m_pcPortalParticleBatch}) {
        for (Node* pSystem : pBatch->getChildren()) {
            pSystem->resume();
        }
    }
}

void CTrackBoardLayer::FadeOutForGameOver() {
    // Builds a new sequence per node, because an action runs on a single target. The dimming is
    // complete 0.5 + 0.1 = 0.6 seconds after the call. The lambda captures nothing, so it also
    // converts to the function pointer used for the holders.
    auto fade = [](Node* pNode) {
        pNode->runAction(
            engine::Sequence::create(engine::DelayTime::create(GAME_OVER_FADE_WAIT),
                                     engine::FadeTo::create(GAME_OVER_FADE_TIME, GAME_OVER_BOARD_OPACITY)));
    };
    for (SpriteBatchNode* pBatch : {m_pcTileBatch, m_pcFrameMainBatch, m_pcFrameGlowBatch}) {
        for (Node* pPicture : pBatch->getChildren()) {
            fade(pPicture);
        }
    }
    // Without the drag batch, so a holder there keeps its opacity.
    ForEachBeadBatchHolder(false, fade);
}

void CTrackBoardLayer::SetBoardStateGameEndEffectFinish() { StartGameEndEffect(false); }

void CTrackBoardLayer::SetBoardStateGameEndEffectTimeUp() { StartGameEndEffect(true); }

// The rules have set the game-end state and its timer; the effect is ours.
void CTrackBoardLayer::StartGameEndEffect(bool bTimeUp) {
    // The rules enter the effect before the sound, the flash and the HUD calls, so whatever those
    // ask of the board finds it in that state.
    m_pcRules->EnterGameEndEffect();
    PlaySfx(bTimeUp ? "se_gameover.wav" : "se_objective_success.wav");
    // Scene and HUD are both optional; without them the effect is just the rules' state and the
    // sound.
    if (m_pcTrackScene != nullptr) {
        m_pcTrackScene->PokeScreenFlash();
    }
    if (m_pcHUD != nullptr) {
        if (bTimeUp) {
            m_pcHUD->GoalContentPokeGameTimeUp();
        } else {
            m_pcHUD->GoalContentPokeGameFinish();
        }
    }
}
