/*
 * Checks that an affine inverse brings a point back to within rounding, and that a rectangle
 * includes its far edges.
 */
#include <gtest/gtest.h>

#include "engine/base/Mat4.h"

namespace engine {
namespace {

TEST(Mat4, AffineInverseUndoesTransform) {
    // Uneven scaling under a rotation, so a transposed rotation alone would not undo it.
    const Mat4 t = Mat4::translation(10.f, -4.f) * Mat4::rotationZ(0.7f) * Mat4::scaling(2.f, 0.5f);
    const Vec2 p(3.f, 8.f);
    const Vec2 back = t.inverse().transformPoint(t.transformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
}

TEST(Rect, EdgesCountAsInside) {
    const Rect r(0.f, 0.f, 10.f, 20.f);
    EXPECT_TRUE(r.containsPoint({10.f, 20.f}));
    EXPECT_FALSE(r.containsPoint({10.1f, 5.f}));
}

}  // namespace
}  // namespace engine
