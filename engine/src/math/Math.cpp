/*
 * Defines the shared constants and the arithmetic of the engine's vectors, rectangles, colours and
 * 4x4 matrices. Matrices are stored by column, entry (row, column) at m[column * 4 + row], and
 * multiply column vectors: in a * b, b acts first, and a translation sits in m[12] to m[14]. The
 * create functions start from a default Mat4 and set only the entries that differ, so the default
 * has to be the identity.
 */
#include "engine/Math.h"

#include <algorithm>

namespace engine {

const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ONE{1, 1};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};
const Mat4 Mat4::IDENTITY{};

// Color3B and Color4B channels run from 0 to 255, those of Color4F from 0 to 1.
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};
const Color4F Color4F::WHITE{1, 1, 1, 1};
const Color4F Color4F::BLACK{0, 0, 0, 1};
const Color4F Color4F::RED{1, 0, 0, 1};
const Color4F Color4F::GREEN{0, 1, 0, 1};
const Color4F Color4F::BLUE{0, 0, 1, 1};
const Color4F Color4F::YELLOW{1, 1, 0, 1};
const Color4F Color4F::MAGENTA{1, 0, 1, 1};

// Source factor first, then destination factor: result = source * first + destination * second.
// ONE and ZERO simply overwrite.
const BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};
// For colours already multiplied by their alpha. Using the next one for them would apply alpha
// twice and darken soft edges.
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
// Sums both colours and ignores alpha, so overlapping quads get brighter.
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::ONE, BlendFactor::ONE};

// Translation by (10, 0, 0) times a scale of 2 takes the point (1, 0) to (12, 0): scaled first,
// then moved. The swapped product gives (22, 0). The result is built in r, so an operand may also
// be the target.
Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

// Exact comparison without tolerance: matrices that differ only by rounding are unequal, and one
// holding a NaN does not even equal itself.
bool Mat4::operator==(const Mat4& o) const { return std::equal(m, m + 16, o.m); }

// The translation is multiplied by w, so a vector with w = 0 is turned and scaled but not moved.
Vec4 Mat4::transform(const Vec4& v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec2 Mat4::transformPoint(const Vec2& p) const
{
    Vec4 r = transform({p.x, p.y, 0, 1});
    // Divides only for a projecting matrix. Affine ones give w = 1 and skip it, and w = 0 is
    // returned undivided rather than as infinities.
    if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w};
    return {r.x, r.y};
}

Vec3 Mat4::transformPoint(const Vec3& p) const
{
    Vec4 r = transform({p.x, p.y, p.z, 1});
    if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Mat4 Mat4::getInversed() const
{
    // Cofactor expansion, in double for a stable 2D chain of many nodes.
    double a[16], inv[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // First column of the matrix times first row of the cofactors. For a scale of (2, 2, 1),
    // inv[0] is 2 and the determinant 4, so m[0] becomes 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A matrix that cannot be inverted, such as one with a scale of 0, gives the identity, which
    // the caller cannot tell from a real result.
    if (det == 0) return IDENTITY;
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Mat4 Mat4::createTranslation(float x, float y, float z)
{
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::createScale(float sx, float sy, float sz)
{
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

// Turns counterclockwise with y up: a quarter turn takes (1, 0) to (0, 1).
Mat4 Mat4::createRotationZ(float radians)
{
    Mat4 r;
    float c = std::cos(radians), s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

// Maps l..r, b..t and the depths n..f in front of the viewer (z from -n to -f) to -1..1. With l =
// 0 and r = 800, x = 400 becomes 400 * 0.0025 - 1 = 0. Opposite bounds must differ, or the
// divisions have a zero divisor.
Mat4 Mat4::createOrthographic(float l, float r, float b, float t, float n, float f)
{
    Mat4 o;
    o.m[0] = 2 / (r - l);
    o.m[5] = 2 / (t - b);
    o.m[10] = -2 / (f - n);
    o.m[12] = -(r + l) / (r - l);
    o.m[13] = -(t + b) / (t - b);
    o.m[14] = -(f + n) / (f - n);
    return o;
}

// The smallest rectangle around both, including any gap between them. An empty one still counts as
// a point: Rect::ZERO with (10, 10, 5, 5) gives (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& o) const
{
    float x0 = std::min(getMinX(), o.getMinX()), y0 = std::min(getMinY(), o.getMinY());
    float x1 = std::max(getMaxX(), o.getMaxX()), y1 = std::max(getMaxY(), o.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
