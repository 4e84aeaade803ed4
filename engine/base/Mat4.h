// 4x4 column-major matrix, as GL wants it. Nodes only need affine 2D
// transforms, but the renderer's projection is a full 4x4.
#pragma once

#include "engine/base/Types.h"

namespace engine {

struct Mat4 {
    // m[column * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    static Mat4 translation(float x, float y, float z = 0.f);
    static Mat4 scaling(float sx, float sy, float sz = 1.f);
    // Rotation about z by radians, counter-clockwise.
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);

    Mat4 operator*(const Mat4& o) const;
    Vec2 transformPoint(const Vec2& p) const;
    Mat4 inverse() const;  // of the affine part; nodes never hold projections
    bool operator==(const Mat4& o) const;
};

}  // namespace engine
