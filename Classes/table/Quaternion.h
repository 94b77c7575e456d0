#pragma once
// Unit quaternions for turning the ball pictures on their spheres.
//
// The balls' rotation frame is the picture's own: x right, y down (as the
// texture's rows run), z towards the viewer. Products read left to right as
// written: a * b turns by b first, then by a.

#include <cmath>

#include "engine/Math.h"

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion fromAxisAngle(const engine::Vec3& unitAxis, float radians)
    {
        const float h = radians * 0.5f;
        const float s = std::sin(h);
        return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(h)};
    }

    // Q(y, yaw) * Q(x, pitch) * Q(z, roll): the picture turned about the
    // view axis, then its horizontal axis, then its vertical axis.
    static Quaternion fromYawPitchRoll(float yaw, float pitch, float roll)
    {
        return fromAxisAngle(engine::Vec3(0, 1, 0), yaw) * fromAxisAngle(engine::Vec3(1, 0, 0), pitch) *
               fromAxisAngle(engine::Vec3(0, 0, 1), roll);
    }

    Quaternion operator*(const Quaternion& q) const
    {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    // The rotation as a column-major 4x4 matrix.
    engine::Mat4 toMatrix() const
    {
        engine::Mat4 m;
        const float xx = x * x, yy = y * y, zz = z * z;
        const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
        m.m[0] = 1 - 2 * (yy + zz);
        m.m[1] = 2 * (xy + wz);
        m.m[2] = 2 * (xz - wy);
        m.m[4] = 2 * (xy - wz);
        m.m[5] = 1 - 2 * (xx + zz);
        m.m[6] = 2 * (yz + wx);
        m.m[8] = 2 * (xz + wy);
        m.m[9] = 2 * (yz - wx);
        m.m[10] = 1 - 2 * (xx + yy);
        return m;
    }
};
