#pragma once
// The small vector and matrix arithmetic of the 3D view: points, directions, 4 x 4
// transforms (column vectors, m[row][col]) and the projection onto a viewport.

#include <array>
#include <cmath>

namespace brillor {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    bool operator==(const Vec3&) const = default;
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }
inline Vec3 normalised(const Vec3& v)
{
    const float l = length(v);
    return l > 0 ? v * (1.0f / l) : Vec3{};
}

inline constexpr float kPi = 3.14159265358979f;
inline float radians(float degrees) { return degrees * kPi / 180.0f; }

struct Mat4 {
    std::array<std::array<float, 4>, 4> m{};

    static Mat4 identity();
    static Mat4 translation(const Vec3& t);
    static Mat4 scale(const Vec3& s);
    static Mat4 rotationX(float degrees);
    static Mat4 rotationY(float degrees);
    static Mat4 rotationZ(float degrees);
    // Right-handed camera at eye looking at target; the camera looks down its -z.
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    // OpenGL-style perspective: clip-space w = -z of the view space.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

    Mat4 operator*(const Mat4& o) const;
    Vec3 point(const Vec3& p) const;     // w = 1, the result not divided
    Vec3 direction(const Vec3& d) const; // w = 0
    // The homogeneous product of the point (x, y, z, 1).
    std::array<float, 4> apply(const Vec3& p) const;
    // Column-major copy for OpenGL.
    std::array<float, 16> columnMajor() const;
    // The inverse of a rigid transform (rotation and translation only).
    Mat4 rigidInverse() const;
};

// A camera's view, projection and viewport, and where a point lands on the viewport.
struct Projection {
    Mat4 view;
    Mat4 projection;
    float width = 1, height = 1; // viewport in pixels
    Vec3 eye;

    // Pixel position (x right, y down) and depth (the view-space distance); false when the
    // point lies behind the near plane.
    bool toScreen(const Vec3& world, float& px, float& py, float& depth) const;
    // The world-space ray through a pixel: origin at the eye, unit direction.
    void ray(float px, float py, Vec3& origin, Vec3& direction) const;
};

} // namespace brillor
