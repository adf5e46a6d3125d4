/*
 * Plain float structs and free functions with no shared state. Operations return new values, and
 * only the compound assignments change an operand. Vector3 converts implicitly to and from
 * Vector2, so 2D and 3D code can pass each other's values without a cast. Blends hold t to [0, 1]
 * first, except LerpUnclamped, which lets it run past the ends.
 */
#pragma once
// Small value types shared by every layer: 2D/3D vectors, colours and the
// float helpers the game's tuning code uses.
#include <algorithm>
#include <cmath>

namespace engine
{

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance: two results that should match can still differ by
    // rounding.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; to test against a distance d, compare this with d * d.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const
    {
        float m = magnitude();
        // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing,
        // so callers must expect length 0 as well as 1. For (3, 4), m is 5 and the result is (0.6,
        // 0.8).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }
};

constexpr Vector2 operator*(float s, Vector2 v)
{
    return v * s;
}

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: mirrors the engine's implicit 2D/3D conversion
    // Drops z without a word, so a Vector3 that passes through a Vector2 comes back with z = 0.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    // Counts z too: points with equal x and y but different depth are apart. Convert both to
    // Vector2 first for a flat distance.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

constexpr Vector3 operator*(float s, Vector3 v)
{
    return v * s;
}

struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB or 0xRRGGBBAA written the way designers give colours.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.0f)
    {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    // Blends the four channels independently. Halfway from clear() to white() is therefore half
    // grey at half alpha, not white at half alpha.
    static constexpr Color Lerp(Color a, Color b, float t)
    {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

namespace Mathf
{
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// Far below the tolerance in Approximately, so it is no use as a rounding margin: added to a value
// of ordinary size it changes nothing.
constexpr float Epsilon = 1.17549435e-38f;

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Also works for a falling range: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75. Equal ends give
// 0 rather than a division by zero.
constexpr float InverseLerp(float a, float b, float v)
{
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
// Lands exactly on the target once it is within maxDelta, so repeated calls don't overshoot: from
// 0 to 10 in steps of 3 gives 3, 6, 9, 10.
inline float MoveTowards(float cur, float target, float maxDelta)
{
    if (std::fabs(target - cur) <= maxDelta)
        return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance is a millionth of the larger magnitude: about 0.001 for values near 1000. The
// 1e-30 floor lets two zeros compare equal, as the strict < would fail against a tolerance of 0.
inline bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-30f);
}
// Uses floor, so negative t wraps upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp
// catches rounding just outside the range. The length must be above zero because t is divided by
// it.
inline float Repeat(float t, float length)
{
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Rises from 0 to length and falls back over a period of twice the length: t = 5 with length 3
// gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length)
{
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends, so motion starts and stops gently: t = 0.25
    // becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
}  // namespace Mathf

}  // namespace engine
