/*
 * Writes a board as JSON text in which objects refer to one another by index, not by address, so
 * the text does not depend on where they lie in memory. DumpBoardAsJson owns the writer, opens the
 * enclosing objects and calls the Write functions in turn. Each of them adds its keys to the
 * object that is open at that moment and closes whatever it opened itself. An index is a position
 * in one of the model's vectors, and the matching array is written in the same order, so a reader
 * can look it up directly.
 */
#include "util/BoardDump.h"

#include <algorithm>

#include "board_model/TrackBoardRules.h"
#include "board_model/TrackUserData.h"
#include "engine/base/JsonWriter.h"

using engine::JsonWriter;

namespace {

// Gives the bead's place in m_vecBeadEntity, 2 for the third one, or -1 for null. The pointer is
// only compared, never followed, so a bead that is no longer in the list also comes out as -1. The
// search is linear and runs for each reference written.
int BeadIndex(const CTrackUserData& model, const SBeadEntity* pBead) {
    if (pBead == nullptr) return -1;
    const auto& beads = model.m_vecBeadEntity;
    const auto found = std::find(beads.begin(), beads.end(), pBead);
    return found == beads.end() ? -1 : static_cast<int>(found - beads.begin());
}

// The same lookup for the other lists. Null needs no test of its own: the lists hold no null
// entries, as the writers below follow each one, so it is simply not found.
template <class T>
int IndexIn(const std::vector<T*>& list, const T* pItem) {
    const auto found = std::find(list.begin(), list.end(), pItem);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Writes null for a negative index, which keeps "no object" apart from index 0. The key is present
// either way, so entries of one array all have the same keys.
void WriteOptionalIndex(JsonWriter& json, const char* key, int index) {
    json.key(key);
    if (index < 0) {
        json.null();
    } else {
        json.value(index);
    }
}

void WritePoint(JsonWriter& json, const char* key, const SIntPoint& point) {
    json.key(key).beginInlineArray();
    json.value(point.x);
    json.value(point.y);
    json.endArray();
}

void WriteCells(JsonWriter& json, const CTrackUserData& model) {
    json.key("cells").beginArray();
    // Row by row, with x running fastest: on a board 4 wide, cell (1, 2) is entry 2 * 4 + 1 = 9.
    for (int y = 0; y < model.m_nBoardHeight; ++y) {
        for (int x = 0; x < model.m_nBoardWidth; ++x) {
            // Used without a null test, because the loops stay within the board's size and
            // DumpBoardAsJson has already made sure that the grid exists.
            const SBoardGrid* pCell = model.GetBoardGridMatrix(x, y);
            json.beginObject();
            json.key("x").value(x);
            json.key("y").value(y);
            json.key("type").value(pCell->nType);
            WriteOptionalIndex(json, "bead", BeadIndex(model, pCell->pBeadEntity));
            WriteOptionalIndex(json, "spawner", IndexIn(model.m_vecReplenishEntity, pCell->pReplenishEntity));
            json.key("fallCooldown").value(pCell->fFallCooldown);
            json.key("fillCooldown").value(pCell->fFillCooldown);
            json.key("phase").value(pCell->nPhase);
            json.key("depth").value(pCell->nDepth);
            json.endObject();
        }
    }
    json.endArray();
}

void WriteBeads(JsonWriter& json, const CTrackUserData& model) {
    json.key("beads").beginArray();
    // Beads must be written in list order with none left out, since the bead indices in the cells,
    // links and queues count on it.
    for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
        json.beginObject();
        json.key("phase").value(pBead->nPhase);
        WritePoint(json, "cell", SIntPoint{pBead->nX, pBead->nY});
        WritePoint(json, "target", SIntPoint{pBead->nTargetX, pBead->nTargetY});
        // Links are written as indices, not as nested beads, so beads that point at each other
        // cannot send the dump round in circles.
        WriteOptionalIndex(json, "linkPrev", BeadIndex(model, pBead->pLinkPrev));
        WriteOptionalIndex(json, "linkNext", BeadIndex(model, pBead->pLinkNext));
        WriteOptionalIndex(json, "lockNext", BeadIndex(model, pBead->pLockNext));
        json.key("locked").value(pBead->bLocked);
        json.key("moving").value(pBead->bMoving);
        json.key("bouncing").value(pBead->bBouncing);
        json.key("creating").value(pBead->bCreating);
        json.key("dragged").value(pBead->bDragged);
        json.key("actionCount").value(static_cast<int>(pBead->nActionCount));
        json.key("bitChain").value(pBead->nBitChain);
        json.key("settleTime").value(pBead->fSettleTime);
        // The steps are in queue order. They have no keys of their own, so WritePoint, which
        // writes a key first, does not fit here.
        json.key("moveQueue").beginArray();
        for (const SIntPoint& step : pBead->vecMoveQueue) {
            json.beginInlineArray();
            json.value(step.x);
            json.value(step.y);
            json.endArray();
        }
        json.endArray();
        WriteOptionalIndex(json, "goalBead", IndexIn(model.m_vecGoalBead, pBead->pGoalBead));
        WriteOptionalIndex(json, "goalBitChain", IndexIn(model.m_vecGoalBitChain, pBead->pGoalBitChain));
        json.endObject();
    }
    json.endArray();
}

void WriteSpawners(JsonWriter& json, const CTrackUserData& model) {
    json.key("spawners").beginArray();
    // The order has to stay that of m_vecReplenishEntity, which the cells' "spawner" indices refer
    // to.
    for (const SReplenishEntity* pSpawner : model.m_vecReplenishEntity) {
        json.beginObject();
        WritePoint(json, "cell", SIntPoint{pSpawner->nX, pSpawner->nY});
        json.key("type").value(static_cast<int>(pSpawner->nType));
        json.key("cooldown").value(pSpawner->fCooldown);
        json.endObject();
    }
    json.endArray();
    // A list of its own beside the spawners, not a part of their entries.
    json.key("pendingSpawns").beginInlineArray();
    for (int32_t nCount : model.m_vecPendingSpawnCount) json.value(nCount);
    json.endArray();
}

void WriteQueues(JsonWriter& json, const CTrackUserData& model) {
    json.key("queues").beginObject();
    json.key("creation").beginArray();
    for (const SBeadCreationQueue& record : model.m_vecBeadCreationQueue) {
        json.beginObject();
        WritePoint(json, "from", record.ptFrom);
        WritePoint(json, "to", record.ptTo);
        json.key("kind").value(record.nKind);
        json.key("phase").value(record.nPhase);
        json.endObject();
    }
    json.endArray();
    json.key("elimination").beginArray();
    for (const SBeadEliminationQueue& record : model.m_vecBeadEliminationQueue) {
        json.beginObject();
        json.key("delay").value(record.fDelay);
        // A record whose bead is not in the list is still written, with a null bead, so the queue
        // keeps its length and order.
        WriteOptionalIndex(json, "bead", BeadIndex(model, record.pBeadEntity));
        json.key("kind").value(record.nKind);
        WritePoint(json, "target", SIntPoint{record.nTargetX, record.nTargetY});
        json.endObject();
    }
    json.endArray();
    json.key("clusterElimination").beginArray();
    for (const SBeadClusterEliminationQueue& record : model.m_vecBeadClusterEliminationQueue) {
        json.beginObject();
        json.key("delay").value(record.fDelay);
        json.key("kind").value(record.nKind);
        WriteOptionalIndex(json, "bead", BeadIndex(model, record.pBeadEntity));
        json.key("phase").value(record.nPhase);
        json.key("bitChain").value(record.nBitChain);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    // The "queues" object is closed by now, so this list and the refill bag become keys of the
    // board itself. Of each pre-creation record only the phase is written.
    json.key("preCreation").beginInlineArray();
    for (const SBeadPreCreationQueue& record : model.m_vecBeadPreCreationQueue) json.value(record.nPhase);
    json.endArray();
    json.key("refillBag").beginInlineArray();
    for (int32_t nPhase : model.m_vecRefillBag) json.value(nPhase);
    json.endArray();
}

void WriteGoals(JsonWriter& json, const CTrackUserData& model) {
    json.key("goalBeads").beginArray();
    // Both goal lists keep the model's order, which the beads' "goalBead" and "goalBitChain"
    // indices rely on.
    for (const SGoalBead* pGoal : model.m_vecGoalBead) {
        json.beginObject();
        json.key("phase").value(pGoal->nPhase);
        json.key("remaining").value(pGoal->nRemaining);
        json.key("pending").value(pGoal->nPending);
        json.endObject();
    }
    json.endArray();
    json.key("goalBitChains").beginArray();
    for (const SGoalBitChain* pGoal : model.m_vecGoalBitChain) {
        json.beginObject();
        json.key("startPhase").value(pGoal->nStartPhase);
        json.key("lastPhase").value(pGoal->nLastPhase);
        json.key("slotCount").value(pGoal->nSlotCount);
        json.key("bitChain").value(pGoal->nBitChain);
        json.key("remaining").value(pGoal->nRemaining);
        json.key("pending").value(pGoal->nPending);
        json.endObject();
    }
    json.endArray();
    // The round numbers belong to the board object, not to a goal.
    json.key("round").value(model.m_nCurrentRound);
    json.key("targetRound").value(model.m_nTargetRound);
    json.key("roundVariant").value(model.m_nRoundVariant);
}

void WriteRules(JsonWriter& json, const CTrackBoardRules* pRules) {
    // The key goes out before the test, so "state" is there even without rules, with null as its
    // value.
    json.key("state");
    if (pRules == nullptr) {
        json.null();
        return;
    }
    // The state is taken once and kept, so all the values below come from the same snapshot.
    const SBoardRulesState state = pRules->TakeState();
    json.beginObject();
    json.key("boardState").value(state.nBoardState);
    json.key("playing").value(state.bPlaying);
    json.key("playTimeUp").value(state.bPlayTimeUp);
    json.key("gameOverTriggered").value(state.bGameOverTriggered);
    json.key("stateTimer").value(state.fStateTimer);
    json.key("clockFreezeTimer").value(state.fClockFreezeTimer);
    json.key("goalWaitTimer").value(state.fGoalWaitTimer);
    json.key("animationCount").value(state.nAnimationCount);
    json.endObject();
}

}  // namespace

std::string DumpBoardAsJson(const CTrackUserData* pModel, const CTrackBoardRules* pRules) {
    JsonWriter json;
    json.beginObject();
    // Written ahead of the null test, so a dump without a board carries its version too.
    json.key("version").value(BOARD_DUMP_VERSION);
    json.key("board");
    // The grid is tested along with the model because WriteCells reads every cell without
    // checking. "board" has its key already, so null completes it and only the outer object is
    // left to close.
    if (pModel == nullptr || pModel->m_pBoardGridMatrix == nullptr) {
        json.null();
        json.endObject();
        return json.text();
    }
    const CTrackUserData& model = *pModel;
    // Opens the board object that the Write functions fill. They share nothing but the writer, so
    // their order decides only the order of the keys, but all of them must run before this object
    // is closed.
    json.beginObject();
    json.key("mode").value(static_cast<int>(model.m_nGameMode));
    json.key("width").value(model.m_nBoardWidth);
    json.key("height").value(model.m_nBoardHeight);
    WriteRules(json, pRules);
    WriteCells(json, model);
    WriteBeads(json, model);
    WriteSpawners(json, model);
    WriteQueues(json, model);
    WriteGoals(json, model);
    json.key("score").value(model.m_sActiveData.GetScore());
    json.key("time").value(model.m_sActiveData.GetTime());
    json.key("bonusPoints").value(model.m_sActiveData.GetBonusPoints());
    json.key("bonusLevel").value(model.m_sActiveData.GetBonusLevel());
    // Closes the board first, then the outer object that holds the version.
    json.endObject();
    json.endObject();
    return json.text();
}
