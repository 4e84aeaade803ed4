// CTrackBoardLayer: the board on screen. The rules of the drag, the bead
// timings and the per-frame state machine are the model's CTrackBoardRules;
// this layer drives them once a frame and plays what they report: bead
// pictures and their motion, arrows, sounds, sparks, and the HUD's pokes.
// It also owns the fingers (touch slots, picking, corner zones) and turns
// them into the rules' drag steps.
//
// One class, one file per job:
//   TrackBoardLayerBuild.cpp   creation, geometry, frame pieces, holes stencil,
//                              bead holders, pause, game-over fade, end effects
//   TrackBoardLayerInput.cpp   touch slots, picking, drag holder, arrows
//   TrackBoardLayerMotion.cpp  the pictures of the rules' bead events
//   TrackBoardLayerUpdate.cpp  the frame, rounds and HUD events, game over,
//                              the tutorial's board actions
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board_model/TrackBoardRules.h"
#include "engine/scene/Layer.h"

namespace engine {
class ClippingNode;
class DrawNode;
class ParticleBatchNode;
class SpriteBatchNode;
class Touch;
}  // namespace engine
class CCommonUserData;
class CRoundKeeper;
class ITrackHUD;
class ITrackScene;
class ITrackTutorial;

class CTrackBoardLayer : public engine::Layer, private IBoardListener {
public:
    static constexpr int TOUCH_SLOT_COUNT = 5;
    static constexpr int32_t FREE_TOUCH_SLOT = INT32_MIN;
    static constexpr int BEAD_BATCH_COUNT = 5;
    static constexpr int BEAD_BATCH_CAPACITY = 32;
    static constexpr int BOARD_BATCH_CAPACITY = 128;
    static constexpr int ARROW_BATCH_CAPACITY = 29;
    static constexpr int PARTICLE_BATCH_CAPACITY = 500;
    // Z-orders of the picture layers on the board layer.
    static constexpr int HOLES_CLIPPER_Z = 5;
    static constexpr int TILE_BATCH_Z = -10000;
    static constexpr int FRAME_MAIN_BATCH_Z = -9999;
    static constexpr int FRAME_GLOW_BATCH_Z = -9998;
    static constexpr int ARROW_BATCH_Z = -9997;
    static constexpr int DRAG_BATCH_Z = 16;
    static constexpr int PARTICLE_BATCH_Z = 15;
    // An action with this tag on a bead's body keeps it off its rest position.
    static constexpr int BEAD_HOLD_ACTION_TAG = 400;

    // rect.origin is the layer's centre, rect.size its size; null when the
    // data holders are not there. The HUD may be null (no pokes).
    static CTrackBoardLayer* createTrackBoardLayer(const engine::Rect& rect, bool bFlag, ITrackHUD* pcHUD);
    ~CTrackBoardLayer() override;

    void SetTrackScene(ITrackScene* pcScene) { m_pcTrackScene = pcScene; }
    void SetTutorial(ITrackTutorial* pcTutorial) { m_pcTutorial = pcTutorial; }
    // Told about every frame of play and the round's end; none keeps nothing.
    void SetRoundKeeper(CRoundKeeper* pcKeeper) { m_pcRoundKeeper = pcKeeper; }

    // --- screen steps (TrackBoardLayerUpdate.cpp)
    // A fresh board of the model's current mode, waiting for its first touch.
    void PrepareToPlay();
    void PerformToPlay() {}
    // The keeper's saved round with its pictures, at rest waiting for a drag;
    // false (an empty board) when there is none or it is refused.
    bool PrepareSavedRound();
    // Going to the background: the keeper saves a resting board's clock.
    void KeepRoundForBackground();
    // The first touch: play starts and the board settles and fills itself.
    void PerformPlaying();
    void PrepareTitleScreen() { DestroyContent(); }
    void PerformTitleScreen(int) {}
    void ResetPlayTimeUp() { m_pcRules->ResetPlayTimeUp(); }
    void TriggerGameOver() { m_pcRules->TriggerGameOver(); }
    // A goal flight started by the HUD's PokeGoalOrder landed.
    void GoalBeadArrived(SGoalBead* pGoal) { m_pcRules->GoalBeadArrived(pGoal); }
    void GoalBitChainArrived(SGoalBitChain* pGoal) { m_pcRules->GoalBitChainArrived(pGoal); }
    void update(float dt) override;

    // --- construction and visuals (TrackBoardLayerBuild.cpp)
    void BuildBoardGridAndEstablishDimension();
    // The geometry and the board's pictures for the grid the model holds.
    void EstablishDimension();
    void CreateBoardGridLayout();
    void CreateHolesStencilForNodeClipper();
    void CreateNecessarySprite();
    void BuildMainHolderForBeadEntity(SBeadEntity* pBead, bool bClipped);
    void BuildGlowHolderForBeadEntity(SBeadEntity* pBead, bool bClipped);
    void BuildAllHolderForBeadEntity(SBeadEntity* pBead, bool bClipped);
    void ApplyBeadRescale(engine::Node* pNode, float fFactor) const;
    void DestroyContent();
    void BroadcastPause();
    void BroadcastResume();
    void FadeOutForPause() {}
    void FadeInForResume() {}
    void FadeOutForGameOver();
    void SetBoardStateGameEndEffectFinish();
    void SetBoardStateGameEndEffectTimeUp();

    // --- input and drag (TrackBoardLayerInput.cpp)
    void PAD_TouchesBegan();
    void PAD_TouchesMoved();
    void PAD_TouchesEnded(const std::vector<int>& vecIndices, engine::Touch* pFirstTouch);
    void PAD_ForceEndTouchesInput();
    engine::Node* CreateBeadBodyHolderToDrag(SBeadEntity* pBead, const engine::Vec2& position);
    bool TryToSlideBead(int fromX, int fromY, int toX, int toY, unsigned char layer) {
        return m_pcRules->TryToSlideBead(fromX, fromY, toX, toY, layer);
    }
    void SwapBead(int x1, int y1, int x2, int y2) { m_pcRules->SwapBead(x1, y1, x2, y2); }
    void SlideBead(SBeadEntity* pBead, int dx, int dy, bool b) { m_pcRules->SlideBead(pBead, dx, dy, b); }
    void DrawDirectionArrow(int& x1, int& y1, int& x2, int& y2, int& phase);
    void RemoveAllArrows();

    // --- bead motion (TrackBoardLayerMotion.cpp)
    void AssignBeadMoveTimeDuration(int n, float& out) const { m_pcRules->AssignBeadMoveTimeDuration(n, out); }
    void AssignBeadMoveTimeCooldown(int i, int n, float& out) const {
        m_pcRules->AssignBeadMoveTimeCooldown(i, n, out);
    }
    // A new phase and chain for the bead, with new pictures on its cell.
    void TransformBeadEntity(SBeadEntity* pBead, int nPhase, int nBitChain);

    // --- the tutorial's board actions (TrackBoardLayerUpdate.cpp)
    void TutorialActionSetBoardStateNone() { m_pcRules->HoldBoard(); }
    void TutorialActionSetBoardStateMerge() { m_pcRules->StartMerge(); }
    void TutorialActionSetBoardStateReplenish() { m_pcRules->StartReplenish(); }
    void TutorialActionClearBeads();
    void TutorialActionBoardArrowDisplay();
    void TutorialActionBoardArrowClear() { RemoveAllArrows(); }
    void TutorialActionBoardBlockDefragEnabled() { m_bTutorialDefragBlocked = true; }
    void TutorialActionBoardBlockDefragDisabled() { m_bTutorialDefragBlocked = false; }
    void TutorialActionBoardPlayingRelax1();
    void TutorialActionBoardPlayingRelax2();
    void TutorialActionBoardPlayingLinker();

    // --- read by the HUD, the scene, the tutorial and tests
    CTrackBoardRules& Rules() { return *m_pcRules; }
    const CTrackBoardRules& Rules() const { return *m_pcRules; }
    CTrackUserData* GetTrackUserData() const { return m_pcTrackUserData; }
    int32_t GetBoardState() const { return m_pcRules->GetBoardState(); }
    float GetCellWidth() const { return m_fCellWidth; }
    float GetCellHeight() const { return m_fCellHeight; }
    float GetBoardLeft() const { return m_fBoardLeft; }
    float GetBoardBottom() const { return m_fBoardBottom; }
    float GetBoardWidth() const { return m_fBoardWidth; }
    float GetBoardHeight() const { return m_fBoardHeight; }
    float GetBeadScale() const { return m_fBeadScale; }
    engine::Vec2 GetCellCentre(int x, int y) const;
    engine::SpriteBatchNode* GetTileBatch() const { return m_pcTileBatch; }
    // The beads' dark discs, which hide the tiles under them.
    void CollectBeadCover(std::vector<const engine::Node*>& out) const;
    engine::SpriteBatchNode* GetFrameMainBatch() const { return m_pcFrameMainBatch; }
    engine::SpriteBatchNode* GetFrameGlowBatch() const { return m_pcFrameGlowBatch; }
    engine::SpriteBatchNode* GetArrowBatch() const { return m_pcArrowBatch; }
    engine::SpriteBatchNode* GetBeadBatch(bool bClipped, int n) const {
        return bClipped ? m_apcClippedBeadBatch[n - 1] : m_apcBeadBatch[n - 1];
    }
    engine::SpriteBatchNode* GetDragBatch() const { return m_pcDragBatch; }
    engine::DrawNode* GetHolesStencil() const { return m_pcHolesStencil; }
    int GetHeldTouchCount() const { return static_cast<int>(m_mapTouch.size()); }
    SBeadEntity* GetDraggedBead(int nSlot) const { return m_apDragBead[nSlot]; }

private:
    CTrackBoardLayer() = default;
    bool initTrackBoardLayer(const engine::Rect& rect, bool bFlag, ITrackHUD* pcHUD);

    // construction
    void CreatePictureLayers();
    void SetGeometry(float fCellWidth, float fCellHeight, float fBeadSize);
    bool IsPlayable(int x, int y) const;
    void AddFramePiece(const char* szSide, int nVariant, const engine::Vec2& anchor, const engine::Vec2& position);
    engine::Node* BuildHolder(engine::Node*& pHolder, bool bClipped, int nBatch);
    void ForEachBeadBatchHolder(bool bWithDrag, void (*fn)(engine::Node*));

    // input
    void OnTouchesBegan(const std::vector<engine::Touch*>& vecTouches);
    void OnTouchesMoved(const std::vector<engine::Touch*>& vecTouches);
    void OnTouchesEnded(const std::vector<engine::Touch*>& vecTouches);
    engine::Vec2 BoardLocal(const engine::Touch* pTouch) const;
    bool HasBoard() const;
    bool IsTutorialRefusing(const engine::Touch* pTouch) const;
    void ReleaseDragSlot(int nSlot);
    void SetReleasedCellFrom(const engine::Touch* pTouch, bool bAnyState);
    void DrawPreviewArrows(bool bOnlyResting);

    // frames and events
    void OnBoardEvent(const SBoardEvent& event) override;
    bool TakeGoalFlight(const SBoardEvent& event) override;
    void PlaceSlidingBeads();
    void SyncFollowingHolders();
    void OnGameOver(int32_t nScore);
    void StartGameEndEffect(bool bTimeUp);
    bool IsTutorialTracking() const;

    // bead pictures
    void OnBeadCreation(const SBoardEvent& event);
    void OnBeadCreationFinish(SBeadEntity* pBead);
    void OnBeadMove(const SBoardEvent& event);
    void OnBeadBounce(SBeadEntity* pBead);
    void OnBeadElimination(const SBoardEvent& event);
    void OnUpPhase(SBeadEntity* pBead);
    void OnPokeGoal(SBeadEntity* pBead);
    void OnBonusDouble();
    void RecordPhase(int nPhase);
    void StartSparks(engine::ParticleBatchNode* pBatch, int nParticle, const engine::Vec2& position);
    void PlaySfx(const char* szName);

    // data holders
    CCommonUserData* m_pcCommonUserData = nullptr;
    CTrackUserData* m_pcTrackUserData = nullptr;
    std::unique_ptr<CTrackBoardRules> m_pcRules;
    ITrackHUD* m_pcHUD = nullptr;
    ITrackScene* m_pcTrackScene = nullptr;
    ITrackTutorial* m_pcTutorial = nullptr;
    CRoundKeeper* m_pcRoundKeeper = nullptr;

    // geometry
    int32_t m_nVisibleColumns = 4;
    int32_t m_nVisibleRows = 4;
    float m_fCellWidth = 0.f;
    float m_fCellHeight = 0.f;
    float m_fHalfCellWidth = 0.f;
    float m_fHalfCellHeight = 0.f;
    float m_fCornerMarginX = 0.f;
    float m_fCornerMarginY = 0.f;
    float m_fBoardWidth = 0.f;
    float m_fBoardHeight = 0.f;
    float m_fBoardLeft = 0.f;
    float m_fBoardBottom = 0.f;
    float m_fBoardOffset = 0.f;
    float m_fBeadWidth = 0.f;
    float m_fBeadHeight = 0.f;
    float m_fBeadScale = 1.f;
    float m_fParticleScale = 1.f;
    float m_fInverseParticleScale = 1.f;
    float m_afTouchDistance[2] = {0.f, 0.f};

    // picture layers
    engine::ClippingNode* m_pcHolesClipper = nullptr;
    engine::DrawNode* m_pcHolesStencil = nullptr;
    engine::SpriteBatchNode* m_pcTileBatch = nullptr;
    engine::SpriteBatchNode* m_pcFrameMainBatch = nullptr;
    engine::SpriteBatchNode* m_pcFrameGlowBatch = nullptr;
    engine::SpriteBatchNode* m_pcArrowBatch = nullptr;
    engine::SpriteBatchNode* m_apcClippedBeadBatch[BEAD_BATCH_COUNT] = {};
    engine::SpriteBatchNode* m_apcBeadBatch[BEAD_BATCH_COUNT] = {};
    engine::SpriteBatchNode* m_pcDragBatch = nullptr;
    engine::ParticleBatchNode* m_pcMergeParticleBatch = nullptr;
    engine::ParticleBatchNode* m_pcPortalParticleBatch = nullptr;

    // fingers
    int32_t m_anTouchId[TOUCH_SLOT_COUNT] = {FREE_TOUCH_SLOT, FREE_TOUCH_SLOT, FREE_TOUCH_SLOT, FREE_TOUCH_SLOT,
                                             FREE_TOUCH_SLOT};
    std::map<int32_t, engine::Touch*> m_mapTouch;  // each held (retained) while down
    SBeadEntity* m_apDragBead[TOUCH_SLOT_COUNT] = {};
    engine::Node* m_apcDragHolder[TOUCH_SLOT_COUNT] = {};
    bool m_bDiagonalStep = false;
    bool m_bPaused = false;            // between BroadcastPause and BroadcastResume: fingers act on nothing
    std::vector<int> m_vecEndedSlots;  // scratch of one end event

    // sounds and the tutorial
    float m_fDropSoundTimer = -1.f;
    float m_fMergeSoundTimer = -1.f;
    bool m_bTutorialDefragBlocked = false;
};
