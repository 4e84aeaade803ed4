/*
 * Writes the running scene and the board's state to JSON files, at the end of a run or on a key
 * press. The writers collect the current state, leave the formatting to dumpSceneAsJson and
 * DumpBoardAsJson, and hand the text to writeText, which logs a failure and passes it on as false.
 */
#include "Inspector.h"

#include <ctime>  // gmtime_r, strftime

#include "app/AppDataAccessHelper.h"
#include "board_layer/TrackBoardLayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"
#include "util/BoardDump.h"

using namespace engine;

namespace {

bool writeText(const std::string& path, const std::string& text) {
    if (writeFileAtomically(path, text.data(), text.size())) return true;
    log("dump not written to %s", path.c_str());
    return false;
}

SceneDumpScales currentScales() {
    SceneDumpScales scales;
    scales.designPerPoint = Application::getInstance()->getContentScaleFactor();
    const Director* director = Director::getInstance();
    const float points = director->getWinSize().width;
    // With no view or no width the default scale stays, which also avoids a division by zero. A
    // view 1280 pixels wide over 640 points gives 2.
    if (const GLView* view = director->getOpenGLView(); view && points > 0.f) {
        scales.pixelsPerPoint = static_cast<float>(view->getWidthPixels()) / points;
    }
    return scales;
}

// The board layer of the running scene, if a round's board is up.
const CTrackBoardLayer* findBoardLayer(const Node* node) {
    if (!node) return nullptr;
    if (const auto* layer = dynamic_cast<const CTrackBoardLayer*>(node)) return layer;
    for (const Node* child : node->getChildren()) {
        if (const CTrackBoardLayer* layer = findBoardLayer(child)) return layer;
    }
    return nullptr;
}

}  // namespace

bool writeSceneDump(const std::string& path) {
    return writeText(path, dumpSceneAsJson(Director::getInstance()->getRunningScene(), currentScales()));
}

bool writeBoardDump(const std::string& path) {
    const CTrackBoardLayer* layer = findBoardLayer(Director::getInstance()->getRunningScene());
    // With no board up the rules go in as null, and the file is still written.
    return writeText(path, DumpBoardAsJson(CAppDataAccessHelper::m_pcTrackUserData, layer ? &layer->Rules() : nullptr));
}

void writeTimeStampedDumps() {
    // Taken from the engine's clock and written as UTC, so a pinned clock also pins the file name:
    // with seed 0 it begins dump-19700101-000000.
    const std::time_t seconds = static_cast<std::time_t>(wallClockNow().seconds);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = FileUtils::getInstance()->getWritablePath() + "dump-" + stamp;
    // Both results are stored before they are combined, so a failed scene dump does not keep the
    // board from being written.
    const bool scene = writeSceneDump(base + "-scene.json");
    const bool board = writeBoardDump(base + "-board.json");
    if (scene && board) log("dumps written to %s-scene.json and %s-board.json", base.c_str(), base.c_str());
}
