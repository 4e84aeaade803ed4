#include "resume/RoundSave.h"

#include <algorithm>  // min
#include <cstdio>     // snprintf

#include <zlib.h>  // crc32, the check a save names in the log

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckInputStream.h"
#include "persistence/SaveWorker.h"
#include "resume/RoundCodec.h"

namespace {

constexpr uint32_t ROUND_CHUNK_SIZE = 256;
// A 4 x 5 board takes a few kilobytes; a length past this is no round of ours.
constexpr int32_t MAX_PAYLOAD_BYTES = 1 << 20;

bool ReadPayload(IInputStream& stream, std::string& payload) {
    int32_t nLength = 0;
    if (!ReadIntFromBinary(stream, nLength) || nLength < 0 || nLength > MAX_PAYLOAD_BYTES) return false;
    payload.clear();
    char buffer[1024];
    while (payload.size() < static_cast<size_t>(nLength)) {
        const uint32_t nWant = static_cast<uint32_t>(std::min<size_t>(sizeof buffer, nLength - payload.size()));
        const uint32_t nGot = stream.Read(buffer, nWant);
        if (nGot == 0) return false;
        payload.append(buffer, nGot);
    }
    return true;
}

uint32_t PayloadCheck(const std::string& payload) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

// How a save names its payload in the log: " (check 0123abcd)".
std::string CheckNote(const std::string& payload) {
    char note[24];
    std::snprintf(note, sizeof note, " (check %08x)", PayloadCheck(payload));
    return note;
}

}  // namespace

std::string GetRoundFilePath() { return engine::FileUtils::getInstance()->getWritablePath() + ROUND_FILE_NAME; }

bool IsRoundAtRest(const CTrackUserData& model, const CTrackBoardRules& rules) {
    if (rules.GetBoardState() != BOARD_STATE_WAIT_INPUT || rules.GetAnimationCount() != 0) return false;
    if (!model.m_vecBeadCreationQueue.empty() || !model.m_vecBeadEliminationQueue.empty() ||
        !model.m_vecBeadClusterEliminationQueue.empty()) {
        return false;
    }
    for (const SBeadEntity* pBead : model.m_vecBeadEntity) {
        if (pBead->bMoving || pBead->nActionCount != 0 || pBead->bCreating) return false;
    }
    // A claimed bead still flying to the goal panel lands only on this run's screen.
    return !model.IsGoalInFlight() && model.m_pBoardGridMatrix != nullptr;
}

uint32_t GetRoundCheck(const CTrackUserData& model, const CTrackBoardRules& rules) {
    return PayloadCheck(EncodeRoundSnapshot(TakeRoundSnapshot(model, rules)));
}

namespace {

// The payload of the round at rest and the line that names it in the log
// before it is written (a death in between leaves the file of the rest
// before); false when the board is not at rest.
bool TakeRoundPayload(const CTrackUserData& model, const CTrackBoardRules& rules, const std::string& path,
                      std::string& payload, std::string& announce) {
    if (!IsRoundAtRest(model, rules)) {
        engine::log("round not saved: the board is not at rest");
        return false;
    }
    payload = EncodeRoundSnapshot(TakeRoundSnapshot(model, rules));
    announce = "saving the round at rest to " + path + CheckNote(payload);
    return true;
}

}  // namespace

bool HandRoundToSaveWorker(const CTrackUserData& model, const CTrackBoardRules& rules, const std::string& path) {
    std::string payload, announce;
    if (!TakeRoundPayload(model, rules, path, payload, announce)) return false;
    CSaveWorker::Shared().SaveItem(path, SETTINGS_FILE_KEY, ROUND_CHUNK_SIZE, std::move(payload), std::move(announce));
    return true;
}

bool SaveRound(const CTrackUserData& model, const CTrackBoardRules& rules, const std::string& path) {
    std::string payload, announce;
    if (!TakeRoundPayload(model, rules, path, payload, announce)) return false;
    engine::log("%s", announce.c_str());
    return CSaveWorker::WriteSealedItem(path, SETTINGS_FILE_KEY, ROUND_CHUNK_SIZE, payload);
}

void HandRoundClockToSaveWorker(const SRoundSnapshot& rest, int32_t nTime, float fSecondAccumulator,
                                const std::string& path) {
    SRoundSnapshot round = rest;
    round.nTime = nTime;
    round.sRules.fSecondAccumulator = fSecondAccumulator;
    std::string payload = EncodeRoundSnapshot(round);
    std::string announce =
        "keeping the round's clock at " + std::to_string(nTime) + " s in " + path + CheckNote(payload);
    CSaveWorker::Shared().SaveItem(path, SETTINGS_FILE_KEY, ROUND_CHUNK_SIZE, std::move(payload), std::move(announce),
                                   true);
}

K_ROUND_LOAD LoadRound(CTrackUserData& model, CTrackBoardRules& rules, const std::string& path) {
    // Only this process saves rounds, and none is being saved now.
    engine::removeLeftoverTemporaries(path);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) return K_ROUND_LOAD::NO_FILE;
    SHashCheckInfo info{ROUND_CHUNK_SIZE, SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, nullptr};
    CInputHashCheckZipFileStream stream;
    std::string payload, reason;
    SRoundSnapshot snapshot;
    if (!stream.Open(path.c_str(), info) || !ReadPayload(stream, payload)) {
        reason = "its seal does not hold";
    } else if (DecodeRoundSnapshot(payload, snapshot, reason)) {
        reason = CheckRoundSnapshot(snapshot);
    }
    stream.Close();
    if (reason.empty() && ApplyRoundSnapshot(snapshot, model, rules)) return K_ROUND_LOAD::LOADED;
    if (reason.empty()) reason = "no memory to build it";
    engine::log("saved round %s refused and deleted: %s", path.c_str(), reason.c_str());
    DeleteRound(path);
    return K_ROUND_LOAD::REFUSED;
}

bool DeleteRound(const std::string& path) { return engine::removeFileDurably(path); }
