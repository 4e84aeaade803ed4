/*
 * Checks how a design area of 640 x 960 units is fitted to screens of different shapes, first
 * through the two pure compute functions and then through the global g_sScreen. The first test
 * feeds each computed factor's expected value into ComputeScreenGeometry. The second needs a
 * process in which EstablishScreenGeometry has not run yet.
 */
#include "app/ScreenGeometry.h"

#include <gtest/gtest.h>

namespace {

struct GeometryCase {
    float width, height;
    float factor;
    // Filled by position in the table below, so the order of SScreenGeometry's members matters
    // here.
    SScreenGeometry expected;
};

}  // namespace

// The larger of 640 / width and 960 / height is the factor, and design lengths are divided by it.
// For 768 x 1024 that is 0.9375 over 0.8333, so the width becomes 640 / 0.9375 = 682.6667 and each
// side bar (768 - 682.6667) / 2 = 42.6667.
TEST(ScreenGeometry, DesignAreaIsScaledAndCentred) {
    const GeometryCase cases[] = {
        // width governs: the design fills the screen's width
        {720, 1280, 640.f / 720, {720, 1280, 720, 1080, 112.5f, 855, 0, 720, 100, 1180, true}},
        {1080, 1920, 640.f / 1080, {1080, 1920, 1080, 1620, 168.75f, 1282.5f, 0, 1080, 150, 1770, true}},
        // height governs: bars left and right
        {768,
         1024,
         960.f / 1024,
         {768, 1024, 682.6667f, 1024, 106.6667f, 810.6667f, 42.6667f, 725.3333f, 0, 1024, true}},
        {640, 960, 1, {640, 960, 640, 960, 100, 760, 0, 640, 0, 960, true}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_FLOAT_EQ(ComputeContentScaleFactor(c.width, c.height), c.factor);
        const SScreenGeometry g = ComputeScreenGeometry(c.width, c.height, c.factor);
        EXPECT_FLOAT_EQ(g.fScreenWidth, c.expected.fScreenWidth);
        EXPECT_FLOAT_EQ(g.fScreenHeight, c.expected.fScreenHeight);
        // The table rounds repeating fractions to four decimals, hence a tolerance from here on.
        EXPECT_NEAR(g.fDesignWidth, c.expected.fDesignWidth, 1e-3);
        EXPECT_NEAR(g.fDesignHeight, c.expected.fDesignHeight, 1e-3);
        EXPECT_NEAR(g.fAdMobBannerHeight, c.expected.fAdMobBannerHeight, 1e-3);
        EXPECT_NEAR(g.fHudMainMenuHeight, c.expected.fHudMainMenuHeight, 1e-3);
        EXPECT_NEAR(g.fPivotLeft, c.expected.fPivotLeft, 1e-3);
        EXPECT_NEAR(g.fPivotRight, c.expected.fPivotRight, 1e-3);
        EXPECT_NEAR(g.fPivotBottom, c.expected.fPivotBottom, 1e-3);
        EXPECT_NEAR(g.fPivotTop, c.expected.fPivotTop, 1e-3);
        EXPECT_EQ(g.bContentScaleApplied, c.expected.bContentScaleApplied);
    }
}

TEST(ScreenGeometry, GlobalsAreComputedOncePerProcess) {
    ASSERT_FALSE(g_sScreen.bContentScaleApplied);
    EXPECT_FLOAT_EQ(g_sScreen.fAdMobBannerHeight, 100);

    EstablishScreenGeometry(720, 1280, ComputeContentScaleFactor(720, 1280));
    EXPECT_TRUE(g_sScreen.bContentScaleApplied);
    EXPECT_FLOAT_EQ(g_sScreen.fDesignHeight, 1080);
    EXPECT_FLOAT_EQ(g_sScreen.fPivotBottom, 100);

    // A second launch reads the new frame but keeps the geometry.
    EstablishScreenGeometry(1080, 1920, ComputeContentScaleFactor(1080, 1920));
    EXPECT_FLOAT_EQ(g_sScreen.fScreenWidth, 1080);
    // Still the first frame's value: computed anew, 1080 x 1920 would give 1620 here, 150 for the
    // bottom pivot and 168.75 for the banner.
    EXPECT_FLOAT_EQ(g_sScreen.fDesignHeight, 1080);
    EXPECT_FLOAT_EQ(g_sScreen.fPivotBottom, 100);
    EXPECT_FLOAT_EQ(g_sScreen.fAdMobBannerHeight, 112.5f);
}
