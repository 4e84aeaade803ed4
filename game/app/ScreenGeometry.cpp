/*
 * Scales the 640 x 960 design by one factor and centres it on the frame. ComputeContentScaleFactor
 * gives the factor, ComputeScreenGeometry derives the lengths and edges from the factor it is
 * passed, and EstablishScreenGeometry stores them in g_sScreen once per process.
 */
#include "app/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "bridges/BridgeQueries.h"

namespace {

constexpr float DESIGN_PIXELS_WIDTH = 640.f;
constexpr float DESIGN_PIXELS_HEIGHT = 960.f;
constexpr float DESIGN_PIXELS_ADMOB_BANNER_HEIGHT = 100.f;
constexpr float DESIGN_PIXELS_HUD_MAINMENU_HEIGHT = 760.f;

}  // namespace

// Positional values: their order must follow the fields of SScreenGeometry.
SScreenGeometry g_sScreen = {0.f,
                             0.f,
                             DESIGN_PIXELS_WIDTH,
                             DESIGN_PIXELS_HEIGHT,
                             DESIGN_PIXELS_ADMOB_BANNER_HEIGHT,
                             DESIGN_PIXELS_HUD_MAINMENU_HEIGHT,
                             0.f,
                             0.f,
                             0.f,
                             0.f,
                             false};

float ComputeContentScaleFactor(float frameWidth, float frameHeight) {
    // The larger ratio keeps the whole design inside the frame: 768 x 1024 gives max(0.833,
    // 0.9375) = 0.9375. Both frame sides must be above zero.
    return std::max(DESIGN_PIXELS_WIDTH / frameWidth, DESIGN_PIXELS_HEIGHT / frameHeight);
}

SScreenGeometry ComputeScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor) {
    SScreenGeometry geometry;
    geometry.fScreenWidth = frameWidth;
    geometry.fScreenHeight = frameHeight;
    geometry.fDesignWidth = DESIGN_PIXELS_WIDTH / contentScaleFactor;
    geometry.fDesignHeight = DESIGN_PIXELS_HEIGHT / contentScaleFactor;
    geometry.fAdMobBannerHeight = DESIGN_PIXELS_ADMOB_BANNER_HEIGHT / contentScaleFactor;
    geometry.fHudMainMenuHeight = DESIGN_PIXELS_HUD_MAINMENU_HEIGHT / contentScaleFactor;
    // At 768 x 1024 and 0.9375 the design is 682.67 x 1024, so left is 42.67, right 725.33, bottom
    // 0 and top 1024.
    geometry.fPivotLeft = std::fabs(geometry.fDesignWidth - frameWidth) * 0.5f;
    geometry.fPivotRight = frameWidth - geometry.fPivotLeft;
    geometry.fPivotBottom = std::fabs(geometry.fDesignHeight - frameHeight) * 0.5f;
    geometry.fPivotTop = frameHeight - geometry.fPivotBottom;
    geometry.bContentScaleApplied = true;
    return geometry;
}

void EstablishScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor) {
    // A later call changes only the frame size below; design lengths and pivots keep the first
    // call's values, and the ad layout is not published again.
    if (!g_sScreen.bContentScaleApplied) {
        g_sScreen = ComputeScreenGeometry(frameWidth, frameHeight, contentScaleFactor);
        CBridgeQueries::PublishAdLayout(g_sScreen.fPivotBottom, g_sScreen.fAdMobBannerHeight);
    }
    g_sScreen.fScreenWidth = frameWidth;
    g_sScreen.fScreenHeight = frameHeight;
}
