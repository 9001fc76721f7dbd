/*
 * Supplies the matrices that place things in the room and the mapping between room and window
 * pixels. Points are columns and matrices are stored by rows, so in a product the right factor
 * acts first and a translation sits in the last column. Angles are in degrees. A Projection uses
 * its view matrix and then its perspective matrix to reach the screen, and ray undoes both for a
 * pixel.
 */
#include "engine/visualizer/SceneMaths.h"

namespace brillor {

// Only the diagonal is written, so this and the other builders need a new Mat4 to start as all
// zeros.
Mat4 Mat4::identity()
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1;
    return r;
}

Mat4 Mat4::translation(const Vec3& t)
{
    Mat4 r = identity();
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Mat4 Mat4::scale(const Vec3& s)
{
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    r.m[3][3] = 1;
    return r;
}

Mat4 Mat4::rotationX(float degrees)
{
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat4 r = identity();
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::rotationY(float degrees)
{
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat4 r = identity();
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

Mat4 Mat4::rotationZ(float degrees)
{
    const float c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    Mat4 r = identity();
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up)
{
    const Vec3 f = normalised(target - eye);
    Vec3 s = normalised(cross(f, up));
    // Looking straight along `up`, as from above with y up, leaves no sideways direction; the z
    // axis then takes its place.
    if (length(s) == 0)
        s = normalised(cross(f, Vec3{0, 0, 1}));
    const Vec3 u = cross(s, f);
    Mat4 r = identity();
    r.m[0] = {s.x, s.y, s.z, -dot(s, eye)};
    r.m[1] = {u.x, u.y, u.z, -dot(u, eye)};
    // The forward direction is negated, so the camera looks along -z, as perspective, toScreen and
    // ray expect.
    r.m[2] = {-f.x, -f.y, -f.z, dot(f, eye)};
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane)
{
    const float f = 1.0f / std::tan(radians(fovYDegrees) / 2);
    Mat4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // These two terms map the near plane to -1 and the far plane to 1 after the division by w,
    // which is -z.
    r.m[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.m[2][3] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    r.m[3][2] = -1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k)
                v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

std::array<float, 4> Mat4::apply(const Vec3& p) const
{
    std::array<float, 4> r{};
    for (int i = 0; i < 4; ++i)
        r[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
    return r;
}

// Drops w without dividing, so it suits moves, turns and scales but not a perspective matrix.
Vec3 Mat4::point(const Vec3& p) const
{
    const auto r = apply(p);
    return {r[0], r[1], r[2]};
}

// Leaves out the translation but keeps any scale, so the result may need normalising.
Vec3 Mat4::direction(const Vec3& d) const
{
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

std::array<float, 16> Mat4::columnMajor() const
{
    std::array<float, 16> r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r[static_cast<std::size_t>(c * 4 + row)] = m[row][c];
    return r;
}

// Swapping rows and columns undoes a pure rotation only; a matrix that scales would come out
// wrong.
Mat4 Mat4::rigidInverse() const
{
    Mat4 r = identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[j][i];
    for (int i = 0; i < 3; ++i)
        r.m[i][3] = -(r.m[i][0] * m[0][3] + r.m[i][1] * m[1][3] + r.m[i][2] * m[2][3]);
    return r;
}

bool Projection::toScreen(const Vec3& world, float& px, float& py, float& depth) const
{
    const Vec3 v = view.point(world);
    depth = -v.z;
    const auto c = projection.apply(v);
    // A point at or behind the eye has no pixel: px and py stay unwritten, though depth is already
    // set.
    if (c[3] <= 1e-4f)
        return false;
    px = (c[0] / c[3] + 1) * 0.5f * width;
    py = (1 - c[1] / c[3]) * 0.5f * height;
    return true;
}

void Projection::ray(float px, float py, Vec3& origin, Vec3& direction) const
{
    // Reverses toScreen, including the flip that makes pixel rows grow downwards: in an 800 wide
    // window, px 400 gives 0.
    const float nx = px / width * 2 - 1;
    const float ny = 1 - py / height * 2;
    // View-space direction through the pixel, from the projection's scale terms.
    const Vec3 d{nx / projection.m[0][0], ny / projection.m[1][1], -1};
    const Mat4 toWorld = view.rigidInverse();
    origin = eye;
    direction = normalised(toWorld.direction(d));
}

} // namespace brillor
