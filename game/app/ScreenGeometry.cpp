/*
 * Fits the fixed design area into the real frame and publishes the result as globals.
 * ComputeContentScaleFactor picks the factor, ComputeScreenGeometry derives lengths and edges from
 * it without touching the globals, and EstablishScreenGeometry copies them over once. Layout code
 * that reads the pivots before that call sees zeros.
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

float DESIGN_WIDTH = DESIGN_PIXELS_WIDTH;
float DESIGN_HEIGHT = DESIGN_PIXELS_HEIGHT;
float ADMOB_BANNER_HEIGHT = DESIGN_PIXELS_ADMOB_BANNER_HEIGHT;
float HUD_MAINMENU_HEIGHT = DESIGN_PIXELS_HUD_MAINMENU_HEIGHT;
float SCREEN_SIZE_WIDTH = 0.f;
float SCREEN_SIZE_HEIGHT = 0.f;
float DESIGN_PIVOT_LEFT = 0.f;
float DESIGN_PIVOT_RIGHT = 0.f;
float DESIGN_PIVOT_BOTTOM = 0.f;
float DESIGN_PIVOT_TOP = 0.f;
bool APPLY_CONTENT_SCALE_FACTOR = false;

float ComputeContentScaleFactor(float frameWidth, float frameHeight) {
    // For a 1080 x 1920 frame the ratios are 0.593 and 0.5. Taking the larger, 0.593, keeps the
    // design area within the frame on both axes.
    return std::max(DESIGN_PIXELS_WIDTH / frameWidth, DESIGN_PIXELS_HEIGHT / frameHeight);
}

SScreenGeometry ComputeScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor) {
    SScreenGeometry geometry;
    geometry.fDesignWidth = DESIGN_PIXELS_WIDTH / contentScaleFactor;
    geometry.fDesignHeight = DESIGN_PIXELS_HEIGHT / contentScaleFactor;
    geometry.fAdMobBannerHeight = DESIGN_PIXELS_ADMOB_BANNER_HEIGHT / contentScaleFactor;
    geometry.fHudMainMenuHeight = DESIGN_PIXELS_HUD_MAINMENU_HEIGHT / contentScaleFactor;
    // Half the leftover space is the margin on each side. At 1080 x 1920 the design becomes 1080 x
    // 1620, so left is 0, right 1080, bottom 150 and top 1770.
    geometry.fPivotLeft = std::fabs(geometry.fDesignWidth - frameWidth) * 0.5f;
    geometry.fPivotRight = frameWidth - geometry.fPivotLeft;
    geometry.fPivotBottom = std::fabs(geometry.fDesignHeight - frameHeight) * 0.5f;
    geometry.fPivotTop = frameHeight - geometry.fPivotBottom;
    return geometry;
}

void EstablishScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor) {
    SCREEN_SIZE_WIDTH = frameWidth;
    SCREEN_SIZE_HEIGHT = frameHeight;
    // Later calls still refresh the frame size above, but leave the pivots and lengths as first
    // computed.
    if (APPLY_CONTENT_SCALE_FACTOR) {
        return;
    }
    APPLY_CONTENT_SCALE_FACTOR = true;
    const SScreenGeometry geometry = ComputeScreenGeometry(frameWidth, frameHeight, contentScaleFactor);
    DESIGN_WIDTH = geometry.fDesignWidth;
    DESIGN_HEIGHT = geometry.fDesignHeight;
    ADMOB_BANNER_HEIGHT = geometry.fAdMobBannerHeight;
    HUD_MAINMENU_HEIGHT = geometry.fHudMainMenuHeight;
    DESIGN_PIVOT_LEFT = geometry.fPivotLeft;
    DESIGN_PIVOT_RIGHT = geometry.fPivotRight;
    DESIGN_PIVOT_BOTTOM = geometry.fPivotBottom;
    DESIGN_PIVOT_TOP = geometry.fPivotTop;
    // Comes last because it passes on globals assigned just above.
    CBridgeQueries::PublishAdLayout(DESIGN_PIVOT_BOTTOM, ADMOB_BANNER_HEIGHT);
}
