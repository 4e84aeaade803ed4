// The board layer's test fixture: fixed 1/60 s frames on the offscreen GL
// view (drawing only when a test asks), the generated assets and sheets,
// the data holders, a pinned clock (so lrand48 is seeded the same way each
// time), a fresh writable path, and a board layer on the full 640 x 960
// screen whose HUD is a recording stand-in. Fingers go through the
// director's input queue as the window's would.
#pragma once

#include <string>
#include <vector>

#include "app/UserData.h"
#include "board_layer/TrackBoardLayer.h"
#include "support/RenderedAssets.h"
#include "support/ScratchDirectory.h"
#include "support/board_layer/RecordingHUD.h"

namespace board_layer_test {

// A pinned date and time: the layer seeds lrand48 from it.
constexpr int64_t PINNED_SECONDS = 1800000000;

struct SDrag {
    int fromX, fromY, toX, toY;
};

// Phases, top visible row first, '.' for an empty cell.
std::string PictureOf(const CTrackUserData& model);
// A swap of two neighbours that makes equal numbers meet, looked for from a
// place that moves with the move count; any swap when none links.
SDrag ChooseDrag(const CTrackUserData& model, int nMove);

class BoardLayerFixture : public engine_test::RenderedAssets {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draw every frame from now on (for pixel reads).
    void EnableDrawing();
    // A prepared board of the mode on the pinned clock, not yet touched.
    void Prepare(K_GAME_MODE nMode, int64_t nSeconds = PINNED_SECONDS);
    // A board at rest waiting for a drag, with these beads only (rows from
    // the top visible row down, 0 for none) and nothing queued to fall in.
    void PlaceRestingBoard(K_GAME_MODE nMode, const std::vector<std::vector<int>>& vecRowsTopDown);
    // The first touch of a board, then frames until it waits for a drag.
    void StartPlay();
    // Frames while the board settles; the frames run, or -1 past nMaxFrames.
    int StepUntilRest(int nMaxFrames = 3000);

    engine::Vec2 CellCentre(int x, int y) const;
    // A finger from one cell to another in one move event, then lifted.
    void Drag(int fromX, int fromY, int toX, int toY, int nId = 0);
    std::string Picture() { return PictureOf(Model()); }

    CTrackUserData& Model() { return *m_userData.GetTrackUserData(); }
    CCommonUserData& Common() { return *m_userData.GetCommonUserData(); }
    CTrackBoardRules& Rules() { return m_pcBoard->Rules(); }

    ScratchDirectory m_dir;
    CUserData m_userData;
    CRecordingHUD m_hud;
    CTrackBoardLayer* m_pcBoard = nullptr;
};

}  // namespace board_layer_test
