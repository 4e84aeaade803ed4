// A round in progress kept across the application's death: saved in the
// sealed envelope (the settings file's key) to "round.bin" whenever the
// board rests waiting for a drag, read back on the next launch. It holds
// everything the model and the board rules keep at rest: cells, beads with
// phases and links, spawners, the queues, the refill bag and pre-creation
// list, goals and rounds, the running values and clock, the mode, the
// highest bead made and the seconds the goals gave back, and lrand48's
// 48-bit state, so that a loaded round plays on, and ends, exactly as the
// saved one would have. Pictures are not kept: the board layer builds them
// from the loaded model.
#pragma once

#include <cstdint>
#include <string>

class CTrackUserData;
class CTrackBoardRules;
struct SRoundSnapshot;

constexpr const char* ROUND_FILE_NAME = "round.bin";
constexpr int ROUND_FILE_VERSION = 1;

// The writable path's "round.bin".
std::string GetRoundFilePath();

// At rest: waiting for a drag, nothing animating and no bead work queued.
bool IsRoundAtRest(const CTrackUserData& model, const CTrackBoardRules& rules);

// The CRC-32 of the round's payload, which each save names in the log
// ("saving the round at rest to PATH (check 0123abcd)") before it writes.
uint32_t GetRoundCheck(const CTrackUserData& model, const CTrackBoardRules& rules);

// False, with a log line and the previous file kept, when the round is not
// at rest or the file cannot be written.
bool SaveRound(const CTrackUserData& model, const CTrackBoardRules& rules, const std::string& path);

// The same off the frame: the snapshot is taken now and the save worker
// (CSaveWorker) writes it; false, saving nothing, when not at rest.
bool HandRoundToSaveWorker(const CTrackUserData& model, const CTrackBoardRules& rules, const std::string& path);

// The last rest's round again with the clock as it stands now (seconds
// and the part of a second run): while the board is busy, or rests with
// the clock running, a death must not give the seconds back. Handed to the
// save worker, sealed and replaced whole like every save; named at the
// debug level ("keeping the round's clock at N s in PATH (check 0123abcd)")
// before it is handed over.
void HandRoundClockToSaveWorker(const SRoundSnapshot& rest, int32_t nTime, float fSecondAccumulator,
                                const std::string& path);

enum class K_ROUND_LOAD { LOADED, NO_FILE, REFUSED };
// Replaces the model's round and the rules' state with the file's. A file
// that fails its seal, comes from another version or does not describe a
// sound board is refused and deleted, with a log line, leaving the model
// and the rules as they were.
K_ROUND_LOAD LoadRound(CTrackUserData& model, CTrackBoardRules& rules, const std::string& path);

// Finishing, retrying or leaving a round ends it for good: the deletion is
// made durable (its folder synced), so a power cut cannot bring the round
// back. False when it cannot be.
bool DeleteRound(const std::string& path);
