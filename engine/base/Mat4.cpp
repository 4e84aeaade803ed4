/*
 * Builds and combines 4x4 matrices whose translation sits in m[12] to m[14]. Each factory starts
 * from the identity that a default Mat4 holds and writes just the elements that can differ from
 * it. transformPoint and inverse work on the six elements of the 2D affine part alone.
 */
#include "engine/base/Mat4.h"

#include <cmath>  // sinf, cosf for rotations

namespace engine {

const Mat4 Mat4::IDENTITY{};

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scaling(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r;
    r.m[0] = 2.f / (right - left);
    r.m[5] = 2.f / (top - bottom);
    r.m[10] = -2.f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

// The product applies o first, then this matrix: translation(10, 0) * scaling(2, 2) takes the
// point (1, 1) to (12, 2).
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

Vec2 Mat4::transformPoint(const Vec2& p) const {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

Mat4 Mat4::inverse() const {
    // Inverse of the 2D affine part [a c tx; b d ty].
    const float a = m[0], b = m[1], c = m[4], d = m[5], tx = m[12], ty = m[13];
    const float det = a * d - b * c;
    Mat4 r;
    // A scale of 0 on one axis flattens the plane and cannot be undone; the identity is returned
    // instead of dividing by zero.
    if (det == 0.f) return r;
    const float inv = 1.f / det;
    r.m[0] = d * inv;
    r.m[1] = -b * inv;
    r.m[4] = -c * inv;
    r.m[5] = a * inv;
    // Undoes the translation through the inverted 2x2 part: scale 2 with tx 10 gives (0 - 2 * 10)
    // / 4 = -5.
    r.m[12] = (c * ty - d * tx) * inv;
    r.m[13] = (b * tx - a * ty) * inv;
    return r;
}

bool Mat4::operator==(const Mat4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

}  // namespace engine
