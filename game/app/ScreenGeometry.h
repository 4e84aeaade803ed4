// The screen geometry every layout uses: the 640 x 960 design scaled by one
// content scale factor and centred on the screen. Computed once at launch;
// until then the design lengths hold their design-pixel values.
#pragma once

#include "engine/platform/Application.h"

extern float DESIGN_WIDTH;
extern float DESIGN_HEIGHT;
extern float ADMOB_BANNER_HEIGHT;
extern float HUD_MAINMENU_HEIGHT;
extern float SCREEN_SIZE_WIDTH;
extern float SCREEN_SIZE_HEIGHT;
extern float DESIGN_PIVOT_LEFT;
extern float DESIGN_PIVOT_RIGHT;
extern float DESIGN_PIVOT_BOTTOM;
extern float DESIGN_PIVOT_TOP;
extern bool APPLY_CONTENT_SCALE_FACTOR;

// The geometry of one frame size, in the globals' terms.
struct SScreenGeometry {
    float fDesignWidth;
    float fDesignHeight;
    float fAdMobBannerHeight;
    float fHudMainMenuHeight;
    float fPivotLeft;
    float fPivotRight;
    float fPivotBottom;
    float fPivotTop;
};

// The larger of design width / frame width and design height / frame height:
// the art then fills the screen's width or its height.
float ComputeContentScaleFactor(float frameWidth, float frameHeight);

// The design lengths divided by the factor, and the design area centred on a
// frame of that size.
SScreenGeometry ComputeScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor);

// Launch: stores the frame size and, the first time in the process only,
// sets APPLY_CONTENT_SCALE_FACTOR and the geometry globals. The factor is
// the one the engine took (normally ComputeContentScaleFactor's).
void EstablishScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor);

// n design pixels in points (n / the content scale factor).
inline float Px(float n) { return n / engine::Application::getInstance()->getContentScaleFactor(); }
