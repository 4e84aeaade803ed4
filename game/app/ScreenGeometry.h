// The screen geometry every layout uses: the 640 x 960 design scaled by one
// content scale factor and centred on the screen. Computed once at launch;
// until then the design lengths hold their design-pixel values.
#pragma once

#include "engine/platform/Application.h"

// The geometry of one frame size.
struct SScreenGeometry {
    float fScreenWidth;  // the frame, in points
    float fScreenHeight;
    float fDesignWidth;  // the design's lengths divided by the content scale factor
    float fDesignHeight;
    float fAdMobBannerHeight;
    float fHudMainMenuHeight;
    float fPivotLeft;  // the design area's edges, centred on the frame
    float fPivotRight;
    float fPivotBottom;
    float fPivotTop;
    bool bContentScaleApplied;  // the factor divides the lengths
};

// What every layout reads: design-pixel lengths until the first launch of
// the process sets them (EstablishScreenGeometry).
extern SScreenGeometry g_sScreen;

// The larger of design width / frame width and design height / frame height:
// the art then fills the screen's width or its height.
float ComputeContentScaleFactor(float frameWidth, float frameHeight);

// The frame, the design lengths divided by the factor, and the design area
// centred on the frame.
SScreenGeometry ComputeScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor);

// Launch: stores the frame size and, the first time in the process only,
// the rest of g_sScreen. The factor is the one the engine took (normally
// ComputeContentScaleFactor's).
void EstablishScreenGeometry(float frameWidth, float frameHeight, float contentScaleFactor);

// n design pixels in points (n / the content scale factor).
inline float Px(float n) { return n / engine::Application::getInstance()->getContentScaleFactor(); }
