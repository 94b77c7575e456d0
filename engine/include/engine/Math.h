/*
 * Supplies the small value types in which positions, transforms, tints and blending are passed
 * around; scene nodes and recorded draws hold them by value. Default construction gives a neutral
 * value: zero vectors and sizes, the identity matrix, white colours and premultiplied blending.
 * Operators return new values, while the compound assignments and normalize change a vector in
 * place. Equality defined here compares member by member with no tolerance, so results of rounding
 * may differ from the value expected. Angles are in radians, and the two conversion functions near
 * the end bridge to the degrees that nodes use.
 */
#pragma once
// Value types in single precision: vectors, a column-major 4x4 matrix,
// sizes, rectangles, colours and blend functions.

#include <cmath>
#include <cstdint>

namespace engine {

// The gap between 1 and the next larger float. As an absolute tolerance it suits values around 1;
// from 2 upwards neighbouring floats are already further apart than this.
constexpr float kFloatEpsilon = 1.1920929e-7f;
// Pi and the degree factors in single precision, defined here once.
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kRadiansPerDegree = 0.017453292519943295f;
constexpr float kDegreesPerRadian = 57.29577951308232f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: zero gives infinities, or NaN for a component that is itself
    // zero.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The z part of the 3D cross product. It is positive when o lies counter-clockwise from this
    // vector with y up, and zero when the two are parallel: (1, 0) with (0, 1) gives 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Saves the square root when only comparing; the limit must then be squared too, so a reach of
    // 5 is tested against 25.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    // Angle of the vector in radians, atan2(y, x).
    float getAngle() const { return std::atan2(y, x); }
    // A zero vector stays zero.
    Vec2 getNormalized() const
    {
        // The division runs only for a positive length, which keeps NaN out of the result for a
        // zero vector. Components so small that their squares underflow to 0 take the same path
        // and come back unchanged, not at unit length.
        float l = length();
        return l > 0 ? Vec2(x / l, y / l) : *this;
    }
    void normalize() { *this = getNormalized(); }
    // Moves the pivot to the origin, turns, and moves back. Positive angles are counter-clockwise
    // with y up, the opposite sense to a node's rotation. Turning (2, 1) about (1, 1) by half of
    // pi makes d (1, 0), which turns to (0, 1) and lands on about (1, 2).
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const
    {
        float c = std::cos(radians), s = std::sin(radians);
        Vec2 d = *this - pivot;
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // The unit vector pointing along the angle; getAngle undoes it up to whole turns, as atan2
    // answers between -pi and pi.
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }

    // Only declared here, because Vec2 is still incomplete inside its own body. Code including
    // this header therefore cannot use these in constant expressions; the same goes for the named
    // values of the other types.
    static const Vec2 ZERO;
    static const Vec2 ONE;
    static const Vec2 ANCHOR_MIDDLE;
};
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Right-handed: x cross y gives z. Swapping the operands flips the sign.
    constexpr Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(dot(*this)); }
};

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

// Column-major 4x4 matrix, as OpenGL takes it: m[col * 4 + row].
struct Mat4 {
    // Starts as the identity. By the column-major layout each group of four is a column, so a
    // translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 IDENTITY;

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    Vec4 transform(const Vec4& v) const;
    // The point (x, y, 0, 1) through the matrix, divided by w.
    Vec2 transformPoint(const Vec2& p) const;
    Vec3 transformPoint(const Vec3& p) const;
    // The inverse; the identity when the matrix is singular.
    Mat4 getInversed() const;
    bool isIdentity() const { return *this == IDENTITY; }

    static Mat4 createTranslation(float x, float y, float z = 0);
    // sz defaults to 1 so that a 2D scale leaves depth alone; a factor of 0 would make the matrix
    // singular, and getInversed would then answer with the identity.
    static Mat4 createScale(float sx, float sy, float sz = 1);
    // Rotation about z, counter-clockwise for positive radians.
    static Mat4 createRotationZ(float radians);
    static Mat4 createOrthographic(float left, float right, float bottom, float top, float zNear, float zFar);
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    static const Size ZERO;
};

// An origin at the minimum corner plus a size: Rect(10, 20, 30, 40) spans x 10 to 40 and y 20 to
// 60. Sizes are expected to be non-negative; with a negative width the maximum falls below the
// minimum and containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles miss each other only if one ends before the other begins on some axis. The
    // comparisons are strict, so a shared edge counts as touching, in line with containsPoint: x
    // ranges 0 to 10 and 10 to 15 meet, since 10 < 10 is false.
    constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    static const Rect ZERO;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Not explicit, so a Color3B can be passed wherever a Color4B is expected and becomes fully
    // opaque.
    constexpr Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE, BLACK, TRANSPARENT;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Dividing by 255.f keeps the arithmetic in floating point; an integer division would turn
    // every channel below 255 into 0. A byte of 51 becomes 0.2.
    constexpr explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    // Here a_ is already on the 0 to 1 scale, unlike the byte channels, and is stored without
    // scaling or clamping.
    constexpr explicit Color4F(const Color3B& c, float a_ = 1) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(a_) {}
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW, MAGENTA;
};

// Blend factors use the GL enum values, so the GL backend passes them through.
namespace BlendFactor {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace BlendFactor

// The default expects colours already multiplied by their alpha: the source is added as it is and
// the destination is scaled by what the source leaves uncovered. White at half alpha arrives as
// 0.5, and over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
struct BlendFunc {
    uint32_t src = BlendFactor::ONE;
    uint32_t dst = BlendFactor::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc DISABLE;               // {ONE, ZERO}
    static const BlendFunc ALPHA_PREMULTIPLIED;   // {ONE, ONE_MINUS_SRC_ALPHA}
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // {SRC_ALPHA, ONE_MINUS_SRC_ALPHA}
    static const BlendFunc ADDITIVE;              // {ONE, ONE}
};

constexpr float degreesToRadians(float d) { return d * kRadiansPerDegree; }
constexpr float radiansToDegrees(float r) { return r * kDegreesPerRadian; }
template <class T>
constexpr T clampf(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace engine
