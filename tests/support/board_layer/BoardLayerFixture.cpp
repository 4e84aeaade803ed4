/*
 * Puts a whole board layer under test, steps it frame by frame with injected touches, and adds two
 * helpers that read the model alone: one prints the visible board, the other picks a swap. SetUp
 * installs the fixed clock, data holders and transition helper before it creates the layer, and
 * TearDown undoes them. A test calls Prepare and StartPlay, or PlaceRestingBoard, before it drags.
 * Beads are placed in the model first, and the layer then makes its sprites.
 */
#include "support/board_layer/BoardLayerFixture.h"

#include "app/AppDataAccessHelper.h"
#include "engine/base/Clock.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "shell/TransitionHelper.h"
#include "support/RenderTestContext.h"
#include "support/SdlAudio.h"

namespace board_layer_test {

using engine::Director;

void BoardLayerFixture::SetUp() {
    engine_test::useSdlAudioDevice();  // as the host chooses it
    RenderedAssets::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before more is built on it.
    if (HasFatalFailure()) return;
    engine::FileUtils::getInstance()->setWritablePath(m_dir.path());
    engine::setFixedWallClock({PINNED_SECONDS, 0});
    CAppDataAccessHelper::Establish(nullptr, nullptr, &m_userData, nullptr);
    CTransitionHelper::getInstance()->Establish();  // the sheets, and sounds behind the settings
    m_hud.SetModel(&Model());
    m_pcBoard =
        CTrackBoardLayer::createTrackBoardLayer(engine::Rect(WIDTH / 2, HEIGHT / 2, WIDTH, HEIGHT), false, &m_hud);
    ASSERT_NE(m_pcBoard, nullptr);
    scene()->addChild(m_pcBoard);
}

void BoardLayerFixture::TearDown() {
    RenderedAssets::TearDown();
    CTransitionHelper::purgeInstance();
    CAppDataAccessHelper::Establish(nullptr, nullptr, nullptr, nullptr);
    engine::clearFixedWallClock();
    m_userData.GetTrackUserData()->DestroyContent();
}

void BoardLayerFixture::EnableDrawing() { engine_test::drawFrames(); }

void BoardLayerFixture::Prepare(K_GAME_MODE nMode, int64_t nSeconds) {
    engine::setFixedWallClock({nSeconds, 0});
    Model().m_nGameMode = nMode;
    Model().m_bTitleScreen = false;
    m_pcBoard->PrepareToPlay();
}

// Rows come top first while y grows upwards: with three rows, row 0 lands at y = 2 and row 2 at y
// = 0. The queue is cleared after Prepare, so nothing that Prepare leaves there can fall in.
void BoardLayerFixture::PlaceRestingBoard(K_GAME_MODE nMode, const std::vector<std::vector<int>>& vecRowsTopDown) {
    Prepare(nMode);
    Model().m_vecBeadPreCreationQueue.clear();
    const int nRows = static_cast<int>(vecRowsTopDown.size());
    for (int r = 0; r < nRows; ++r) {
        for (size_t x = 0; x < vecRowsTopDown[r].size(); ++x) {
            int nPhase = vecRowsTopDown[r][x];
            if (nPhase <= 0) {
                continue;
            }
            SIntPoint cell = {static_cast<int>(x), nRows - 1 - r};
            SBeadEntity* pBead = Model().CreateBeadEntity(cell, cell, nPhase);
            ASSERT_NE(pBead, nullptr);
            pBead->ptHolderCell = cell;
        }
    }
    m_pcBoard->CreateNecessarySprite();
    Rules().PlayFromRest();
}

// The touch and its release each get a frame of their own. Finger 9 differs from Drag's default
// finger 0.
void BoardLayerFixture::StartPlay() {
    const engine::Vec2 offBoard(20.f, 20.f);
    touchBegan(9, offBoard);
    step();
    touchEnded(9, offBoard);
    step();
    StepUntilRest();
}

// The state is read before each step, so a board already outside the busy range returns 0 without
// running a frame.
int BoardLayerFixture::StepUntilRest(int nMaxFrames) {
    for (int nFrame = 0; nFrame < nMaxFrames; ++nFrame) {
        const int32_t nState = m_pcBoard->GetBoardState();
        if (nState < BOARD_STATE_PROCESS_TOUCHES_INPUT || nState > BOARD_STATE_REPLENISH) {
            return nFrame;
        }
        step();
    }
    return -1;
}

engine::Vec2 BoardLayerFixture::CellCentre(int x, int y) const {
    return m_pcBoard->getPosition() + m_pcBoard->GetCellCentre(x, y);
}

void BoardLayerFixture::Drag(int fromX, int fromY, int toX, int toY, int nId) {
    touchBegan(nId, CellCentre(fromX, fromY));
    step();
    touchMoved(nId, CellCentre(toX, toY));
    step();
    touchEnded(nId, CellCentre(toX, toY));
    step();
}

std::string PictureOf(const CTrackUserData& model) {
    std::string s;
    for (int y = model.m_nVisibleHeight - 1; y >= 0; --y) {
        for (int x = 0; x < model.m_nVisibleWidth; ++x) {
            const SBeadEntity* pBead = model.GetBoardGridMatrix(x, y)->pBeadEntity;
            s += pBead == nullptr ? std::string(".") : std::to_string(pBead->nPhase);
            s += x + 1 < model.m_nVisibleWidth ? " " : "";
        }
        s += y > 0 ? "/" : "";
    }
    return s;
}

// Pairs are numbered two to a cell, even for the right-hand neighbour and odd for the one above. A
// board 4 wide and 5 high has 40; move 1 starts at 7, which pairs (3, 0) with (3, 1).
SDrag ChooseDrag(const CTrackUserData& model, int nMove) {
    const int w = model.m_nVisibleWidth, h = model.m_nVisibleHeight;
    auto phase = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return -1;
        const SBeadEntity* pBead = model.GetBoardGridMatrix(x, y)->pBeadEntity;
        return pBead == nullptr ? -1 : pBead->nPhase;
    };
    // The cell the bead would leave is skipped: the model is not swapped yet, so that cell still
    // shows the bead's own phase and would match every time.
    auto linksAt = [&](int nPhase, int x, int y, int skipX, int skipY) {
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : d) {
            if ((x + s[0] != skipX || y + s[1] != skipY) && phase(x + s[0], y + s[1]) == nPhase) return true;
        }
        return false;
    };
    const int nPairs = w * h * 2;
    // Returned unchanged when no two neighbouring beads differ in phase.
    SDrag any = {0, 0, 1, 0};
    for (int k = 0; k < nPairs; ++k) {
        const int i = (k + nMove * 7) % nPairs;
        const int x = (i / 2) % w, y = (i / 2) / w;
        const int tx = x + (i % 2 == 0 ? 1 : 0), ty = y + (i % 2 == 0 ? 0 : 1);
        const int a = phase(x, y), b = phase(tx, ty);
        if (a < 0 || b < 0 || a == b) continue;
        any = {x, y, tx, ty};
        if (linksAt(a, tx, ty, x, y) || linksAt(b, x, y, tx, ty)) return any;
    }
    return any;
}

}  // namespace board_layer_test
