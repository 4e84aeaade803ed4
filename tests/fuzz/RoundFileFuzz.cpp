// "round.bin", the round kept across the application's death, through the
// launch's reader and on into the rules: a round that loads is played for
// a few seconds of frames, a drag and its settling. The seal's key ships
// with the game, so whatever the payload holds must neither crash the
// rules nor make them overflow or loop.
//
// The first byte picks the form: even writes the rest as the file itself,
// odd seals the rest as the round's payload, so damaged payloads get past
// the tag and the zlib stream to the decoder and the checks.
#include <cstdint>
#include <string>

#include "config/PersistenceKeys.h"
#include "engine/base/Log.h"
#include "persistence/BinaryIO.h"
#include "persistence/HashCheckOutputStream.h"
#include "persistence/HmacSha256.h"
#include "resume/RoundSave.h"
#include "support/ScratchDirectory.h"
#include "support/board_model/BoardDriver.h"

namespace {

bool sealPayload(const std::string& path, const uint8_t* data, size_t size) {
    COutputHashCheckZipFileStreamT<CHmacSha256> stream;
    if (!stream.Open(path.c_str(), SETTINGS_FILE_KEY, PERSISTENCE_KEY_LENGTH, 256, ZIP_COMPRESS_DEFAULT)) return false;
    if (!WriteIntToBinary(stream, static_cast<int32_t>(size))) return false;
    if (stream.Write(data, static_cast<uint32_t>(size)) != size) return false;
    return stream.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::string path = fuzzing::scratchFolder() + ROUND_FILE_NAME;
    const bool written =
        data[0] % 2 == 0 ? fuzzing::writeWhole(path, data + 1, size - 1) : sealPayload(path, data + 1, size - 1);
    if (!written) return 0;
    CTrackUserData model;
    CBoardDriver driver(model);
    CTrackBoardRules& rules = driver.Rules();
    if (LoadRound(model, rules, path) != K_ROUND_LOAD::LOADED) return 0;
    for (int i = 0; i < 120; ++i) rules.Update(FIXED_FRAME_TIME);
    if (rules.GetBoardState() == BOARD_STATE_WAIT_INPUT) {
        // Any first swap of the board, then the finger lifted.
        bool bDragged = false;
        for (int x = 0; x < BOARD_MATRIX_WIDTH - 1 && !bDragged; ++x) {
            for (int y = 0; y < BOARD_MATRIX_HEIGHT - 1 && !bDragged; ++y) bDragged = driver.Drag(x, y, x + 1, y);
        }
        if (bDragged) driver.Release();
    }
    rules.SettleStepped(FIXED_FRAME_TIME, 600);
    static volatile size_t sink = 0;
    sink = sink + driver.CheckConsistency().size();
    return 0;
}
