// The scene as triangles, its camera and the pick ray.
#include "engine/visualizer/VisualizerScene.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

constexpr float kFieldOfView = 45.0f;
// The light that shades solid faces: from above, a little from the front left.
const Vec3 kLight = normalised(Vec3{-0.3f, 1.0f, -0.4f});
// Head half-extents at scale 1.
const Vec3 kHeadHalf{0.6f, 0.7f, 0.6f};

// The absolute value makes the shade independent of the winding: a face square to the light gets
// 1.0, one edge-on to it 0.45.
float shadeOf(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 n = normalised(cross(b - a, c - a));
    return 0.45f + 0.55f * std::fabs(dot(n, kLight));
}

void addSolid(std::vector<SceneTriangle>& out, const Vec3& a, const Vec3& b, const Vec3& c, float r, float g, float bl,
              bool twoSided)
{
    SceneTriangle t;
    t.v = {SceneVertex{a}, SceneVertex{b}, SceneVertex{c}};
    const float s = shadeOf(a, b, c);
    t.r = r * s;
    t.g = g * s;
    t.b = bl * s;
    t.twoSided = twoSided;
    out.push_back(t);
}

// A box of half-extents h around centre c in the frame m, faces wound outwards.
void addBox(std::vector<SceneTriangle>& out, const Mat4& m, const Vec3& c, const Vec3& h, float r, float g, float b)
{
    // The bits of a corner's index choose its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner
    // 5 is therefore +x, -y, +z, and the face table below depends on this numbering.
    Vec3 p[8];
    for (int i = 0; i < 8; ++i)
        p[i] = m.point({c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    static constexpr int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        addSolid(out, p[f[0]], p[f[1]], p[f[2]], r, g, b, false);
        addSolid(out, p[f[0]], p[f[2]], p[f[3]], r, g, b, false);
    }
}

} // namespace

// Sizes below 1 are raised to 1, so a collapsed window still gives a finite aspect ratio. Drawing
// and picking must pass the same size, or a click would not meet what is seen under it.
Projection VisualizerScene::projection(float width, float height) const
{
    Projection pr;
    pr.width = std::max(width, 1.0f);
    pr.height = std::max(height, 1.0f);
    const Vec3 target{0, room_.y / 2, 0};
    const Mat4 turn = Mat4::rotationY(view_.y) * Mat4::rotationX(view_.x) * Mat4::rotationZ(view_.z);
    if (virtualView_) {
        // An operator standing at the front of the room, looking in.
        pr.eye = {0, 1.7f, -room_.z / 2 + 0.5f};
        // Only the y turn of the view counts for the operator; the x and z turns are ignored. The
        // look rises by 0.25 for each unit forward.
        const Vec3 look = Mat4::rotationY(view_.y).direction({0, 0.25f, 1});
        pr.view = Mat4::lookAt(pr.eye, pr.eye + look, {0, 1, 0});
    } else {
        const float extent = std::max({room_.x, room_.y, room_.z});
        // The first term fits the largest side into the field of view at the room's centre; the
        // second backs off by a little over half the floor's longer side, because the near wall is
        // closer than the centre. A 20 by 20 by 20 room gives about 24.1 + 11 = 35.1.
        const float distance = 0.5f * extent / std::tan(radians(kFieldOfView / 2)) + 0.55f * std::max(room_.x, room_.z);
        pr.eye = target + turn.direction({0, 0, -distance});
        pr.view = Mat4::lookAt(pr.eye, target, turn.direction({0, 1, 0}));
    }
    pr.projection = Mat4::perspective(kFieldOfView, pr.width / pr.height, 0.1f, 2000.0f);
    return pr;
}

// Pan and tilt run from 0 to 65280 with the middle at rest: with a range of 540 degrees, 0 gives
// -270, 32640 gives 0 and 65280 gives 270. The rightmost matrix acts first, so the head is scaled,
// tilted, panned, then turned by its mounting rotation and moved into place. Changing that order
// would make the tilt axis stop following the pan.
Mat4 VisualizerScene::headTransform(const Fixture& f) const
{
    const float pan = (static_cast<float>(f.pan) / 65280.0f - 0.5f) * static_cast<float>(f.panRange);
    const float tilt = (static_cast<float>(f.tilt) / 65280.0f - 0.5f) * static_cast<float>(f.tiltRange);
    return Mat4::translation(f.position) * Mat4::rotationX(f.rotation.x) * Mat4::rotationY(f.rotation.y) *
           Mat4::rotationZ(f.rotation.z) * Mat4::rotationY(pan) * Mat4::rotationX(tilt) * Mat4::scale(f.scale);
}

void VisualizerScene::beamAxis(const Fixture& f, Vec3& origin, Vec3& direction) const
{
    // At rest the beam leaves the middle of the head's underside and points straight down. The
    // direction is normalised because the transform carries the fixture's scale, and beamLength
    // needs a unit vector to give a true distance.
    const Mat4 head = headTransform(f);
    origin = head.point({0, -kHeadHalf.y, 0});
    direction = normalised(head.direction({0, -1, 0}));
}

float VisualizerScene::beamLength(const Vec3& origin, const Vec3& d) const
{
    // Where the beam leaves the room box, seen from inside; a head outside reaches as far.
    const Vec3 low{-room_.x / 2, 0, -room_.z / 2}, high{room_.x / 2, room_.y, room_.z / 2};
    float t = 4 * std::max({room_.x, room_.y, room_.z});
    const float o[3] = {origin.x, origin.y, origin.z}, dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
    for (int i = 0; i < 3; ++i) {
        // An axis the beam hardly moves along cannot limit it, and dividing by its tiny component
        // would give a useless distance.
        if (std::fabs(dir[i]) < 1e-6f)
            continue;
        // Only the wall the beam heads towards matters on each axis, and the nearest of the three
        // wins. From height 15 straight down, the floor gives (0 - 15) / -1 = 15. Hits at or
        // behind the origin are dropped, so a lamp resting on a wall does not get a beam of no
        // length.
        const float wall = dir[i] > 0 ? hi[i] : lo[i];
        const float hit = (wall - o[i]) / dir[i];
        if (hit > 0.01f)
            t = std::min(t, hit);
    }
    return t;
}

// Gathers the values by which fixtureTriangles decides whether kept triangles still hold. Colour,
// intensity and shutter stay out, as they are applied afresh on each call and would force needless
// rebuilds. A new input to the body or light geometry must be added here too, or old triangles
// would go on being drawn.
VisualizerScene::FixtureShape VisualizerScene::shapeOf(const Fixture& f, const Vec3& room, std::size_t textureCount,
                                                       bool shadows, const SceneDetail& detail)
{
    FixtureShape s;
    s.position = f.position;
    s.rotation = f.rotation;
    s.scale = f.scale;
    s.room = room;
    s.panRange = f.panRange;
    s.tiltRange = f.tiltRange;
    s.modelKind = f.modelKind;
    s.pan = f.pan;
    s.tilt = f.tilt;
    s.gobo = f.gobo;
    // A limit of 0 or less means no limit: quality 16 gives 8 segments under a limit of 8, and 16
    // under a limit of 0.
    s.beamSegments = detail.maxBeamSegments > 0 ? std::min(f.beamQuality, detail.maxBeamSegments) : f.beamQuality;
    s.beamAngle = f.beamAngle;
    s.goboRotation = f.goboRotation;
    s.textureCount = textureCount;
    s.highlighted = f.highlighted;
    s.shadows = shadows;
    s.yokes = detail.yokes;
    return s;
}

void VisualizerScene::fixtureTriangles(const Fixture& f, const SceneDetail& detail, FixtureTriangles& kept,
                                       std::vector<SceneTriangle>& out) const
{
    const FixtureShape shape = shapeOf(f, room_, textures_.size(), shadows_, detail);
    // A changed shape drops both halves at once, but each is rebuilt only when needed. A dark
    // fixture thus gets its body now and its light on the first call that finds it lit.
    if (!(kept.bodyBuilt || kept.lightBuilt) || !(kept.shape == shape)) {
        kept.shape = shape;
        kept.bodyBuilt = kept.lightBuilt = false;
    }
    if (!kept.bodyBuilt) {
        kept.body.clear();
        bodyTriangles(f, shape.yokes, kept.body);
        kept.bodyBuilt = true;
    }
    out.insert(out.end(), kept.body.begin(), kept.body.end());

    // Both levels must be above zero for any light: intensity 255 with shutter 128 gives about
    // 0.5. The body is already in the output by this point, so a dark fixture still shows.
    const float brightness = static_cast<float>(f.intensity) / 255.0f * static_cast<float>(f.shutter) / 255.0f;
    if (brightness <= 0)
        return;
    if (!kept.lightBuilt) {
        kept.light.clear();
        lightTriangles(f, shape.beamSegments, kept.light);
        kept.lightBuilt = true;
    }
    // The colour and level change with every tick: tinted here, never kept.
    const float cr = static_cast<float>(f.colour & 0xFF) / 255.0f;
    const float cg = static_cast<float>((f.colour >> 8) & 0xFF) / 255.0f;
    const float cb = static_cast<float>((f.colour >> 16) & 0xFF) / 255.0f;
    // Each triangle is taken by copy, so the kept ones stay untinted for the next call. At
    // brightness 0.5 a beam gets alpha 0.225 and a gobo 0.5.
    for (SceneTriangle t : kept.light) {
        t.r = cr;
        t.g = cg;
        t.b = cb;
        t.a = (t.kind == SurfaceKind::Beam ? 0.45f : 1.0f) * brightness;
        out.push_back(t);
    }
}

void VisualizerScene::bodyTriangles(const Fixture& f, bool yokes, std::vector<SceneTriangle>& out) const
{
    const Mat4 head = headTransform(f);
    const float grey = 0.35f;
    const float hr = f.highlighted ? 1.0f : grey, hg = f.highlighted ? 0.0f : grey, hb = f.highlighted ? 0.0f : grey;
    addBox(out, head, {}, kHeadHalf, hr, hg, hb);
    // Yokes and bases: above the head, turning with the pan (yokes) or standing (mirrors).
    if (yokes && (f.modelKind == 1 || f.modelKind == 2 || f.modelKind == 5)) {
        // The base leaves out the tilt, so the head swings inside its yoke. For kind 5 the pan is
        // zero as well, and the base stands still while the head turns.
        const float pan = f.modelKind == 5 ? 0 : (static_cast<float>(f.pan) / 65280.0f - 0.5f) * f.panRange;
        const Mat4 base = Mat4::translation(f.position) * Mat4::rotationX(f.rotation.x) *
                          Mat4::rotationY(f.rotation.y) * Mat4::rotationZ(f.rotation.z) * Mat4::rotationY(pan) *
                          Mat4::scale(f.scale);
        const float w = f.modelKind == 2 ? 0.6f : 0.8f;
        // The plate's underside is at 1.05, above the 0.92 that a head corner reaches while
        // tilting, so the two do not cut into each other.
        addBox(out, base, {0, 1.2f, 0}, {w, 0.15f, 0.6f}, 0.25f, 0.25f, 0.25f);
        if (f.modelKind != 5) {
            addBox(out, base, {-0.75f, 0.55f, 0}, {0.1f, 0.55f, 0.25f}, 0.25f, 0.25f, 0.25f);
            addBox(out, base, {0.75f, 0.55f, 0}, {0.1f, 0.55f, 0.25f}, 0.25f, 0.25f, 0.25f);
        }
    }

    if (shadows_) {
        // A soft ellipse on the floor under the fixture.
        const int n = 16;
        // The ellipse follows the fixture's position and scale but not its rotation. It lies 0.01
        // above the floor so that the two surfaces do not share a plane and flicker.
        const float rx = 1.1f * f.scale.x, rz = 1.1f * f.scale.z;
        for (int i = 0; i < n; ++i) {
            const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
            SceneTriangle t;
            t.kind = SurfaceKind::Shadow;
            t.twoSided = true;
            t.r = t.g = t.b = 0;
            t.a = 0.5f;
            t.v = {SceneVertex{{f.position.x, 0.01f, f.position.z}},
                   SceneVertex{{f.position.x + rx * std::cos(a0), 0.01f, f.position.z + rz * std::sin(a0)}},
                   SceneVertex{{f.position.x + rx * std::cos(a1), 0.01f, f.position.z + rz * std::sin(a1)}}};
            out.push_back(t);
        }
    }
}

void VisualizerScene::lightTriangles(const Fixture& f, int32_t segments, std::vector<SceneTriangle>& out) const
{
    Vec3 origin, dir;
    beamAxis(f, origin, dir);
    const float len = beamLength(origin, dir);
    const float r0 = 0.25f * f.scale.x;
    // The radius grows with the distance by the tangent of half the beam angle. At scale 1, an
    // angle of 10 degrees over a length of 15 gives 0.25 + 15 * 0.0875, about 1.56.
    const float r1 = r0 + len * std::tan(radians(f.beamAngle / 2));
    const Vec3 end = origin + dir * len;
    // Two directions across the beam.
    Vec3 side = cross(dir, Vec3{0, 0, 1});
    // A beam along z has no usable cross product with the z axis, so the x axis stands in;
    // otherwise the ring would collapse to a line or a point.
    if (length(side) < 1e-3f)
        side = cross(dir, Vec3{1, 0, 0});
    side = normalised(side);
    const Vec3 up = normalised(cross(side, dir));
    const int n = segments;
    auto ring = [&](float radius, const Vec3& centre, float a) {
        return centre + side * (radius * std::cos(a)) + up * (radius * std::sin(a));
    };
    for (int i = 0; i < n; ++i) {
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const Vec3 p0 = ring(r0, origin, a0), p1 = ring(r0, origin, a1);
        const Vec3 q0 = ring(r1, end, a0), q1 = ring(r1, end, a1);
        // Each segment is a four-sided strip from the lamp ring to the landing ring, cut into two
        // triangles along p0 to q1.
        for (const auto& tri : {std::array<Vec3, 3>{p0, q0, q1}, std::array<Vec3, 3>{p0, q1, p1}}) {
            SceneTriangle t;
            t.kind = SurfaceKind::Beam;
            t.twoSided = true;
            t.v = {SceneVertex{tri[0]}, SceneVertex{tri[1]}, SceneVertex{tri[2]}};
            out.push_back(t);
        }
    }
    // The gobo's picture where the beam lands, turned by the gobo rotation.
    if (f.gobo >= 1 && f.gobo <= static_cast<int32_t>(textures_.size())) {
        // The picture is pulled back a little along the beam so that it does not lie in the same
        // plane as the wall it lands on.
        const Vec3 disc = end - dir * 0.02f;
        const float turn = radians(f.goboRotation);
        // Fewer pieces where the beam itself has fewer than its fixture asks for.
        const int m = std::max(n, segments < f.beamQuality ? 6 : 12);
        for (int i = 0; i < m; ++i) {
            const float a0 = 2 * kPi * i / m, a1 = 2 * kPi * (i + 1) / m;
            SceneTriangle t;
            t.kind = SurfaceKind::Gobo;
            t.twoSided = true;
            t.texture = f.gobo;
            auto vertex = [&](float a, float radius) {
                SceneVertex v{ring(radius, disc, a)};
                // The picture's centre is at (0.5, 0.5) and the rim traces a circle of radius 0.5.
                // With no turn, angle 0 reads (1, 0.5) and a quarter circle reads (0.5, 0), v
                // growing downwards as on the walls. The gobo rotation shifts only the picture
                // coordinates; the disc's corners stay put.
                v.u = 0.5f + 0.5f * (radius / r1) * std::cos(a + turn);
                v.v = 0.5f - 0.5f * (radius / r1) * std::sin(a + turn);
                return v;
            };
            t.v = {vertex(0, 0), vertex(a0, r1), vertex(a1, r1)};
            out.push_back(t);
        }
    }
}

void VisualizerScene::wallTriangles(std::vector<SceneTriangle>& out) const
{
    const float w = room_.x / 2, h = room_.y, d = room_.z / 2;
    // Surface corners (origin, along u, along v), wound so that cross(u, v) looks into the room,
    // and the light each surface takes.
    struct Surface {
        Vec3 o, u, v;
        float light;
    };
    const Surface surfaces[6] = {
        {{-w, h, -d}, {0, 0, 2 * d}, {0, -h, 0}, 0.75f},     // 0 left (x = -w)
        {{w, h, d}, {0, 0, -2 * d}, {0, -h, 0}, 0.75f},      // 1 right (x = w)
        {{-w, h, -d}, {2 * w, 0, 0}, {0, 0, 2 * d}, 0.55f},  // 2 ceiling (y = h)
        {{-w, 0, d}, {2 * w, 0, 0}, {0, 0, -2 * d}, 1.0f},   // 3 floor (y = 0)
        {{w, h, -d}, {-2 * w, 0, 0}, {0, -h, 0}, 0.85f},     // 4 front (z = -d)
        {{-w, h, d}, {2 * w, 0, 0}, {0, -h, 0}, 0.9f},       // 5 back (z = d)
    };
    constexpr int cells = 6; // pieces per side, so a flat-mapped picture follows the perspective
    for (int s = 0; s < 6; ++s) {
        const Surface& f = surfaces[s];
        // Entries of walls_ follow the order of the surfaces above, and 0 means no picture. A bare
        // surface is drawn at half strength: the ceiling gets 0.5 * 0.55 = 0.275, against 0.55
        // with a picture.
        const int32_t texture = walls_[static_cast<std::size_t>(s)];
        const float base = texture ? 1.0f : 0.5f;
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                auto at = [&](int a, int b) {
                    const float fu = static_cast<float>(a) / cells, fv = static_cast<float>(b) / cells;
                    SceneVertex v{f.o + f.u * fu + f.v * fv};
                    v.u = fu;
                    v.v = fv;
                    return v;
                };
                const SceneVertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), e = at(i, j + 1);
                for (const auto& tri : {std::array<SceneVertex, 3>{a, b, c}, std::array<SceneVertex, 3>{a, c, e}}) {
                    SceneTriangle t;
                    t.v = tri;
                    t.texture = texture;
                    t.r = t.g = t.b = base * f.light;
                    out.push_back(t);
                }
            }
    }
}

Mat4 VisualizerScene::objectTransform(const Object& o) const
{
    // A scale of 33.3 draws the model at its own size.
    const Vec3 s = o.scale * (1.0f / 33.3f);
    return Mat4::translation(o.position) * Mat4::rotationX(o.rotation.x) * Mat4::rotationY(o.rotation.y) *
           Mat4::rotationZ(o.rotation.z) * Mat4::scale(s);
}

// Corners are moved into the room before shading, so the light on a face follows the object's
// rotation. The faces are two-sided, so a model's winding does not decide what is seen.
void VisualizerScene::objectTriangles(const Object& o, std::vector<SceneTriangle>& out) const
{
    const Mat4 m = objectTransform(o);
    for (const auto& t : o.mesh.triangles)
        addSolid(out, m.point(t[0]), m.point(t[1]), m.point(t[2]), o.red, o.green, o.blue, true);
}

void VisualizerScene::triangles(std::vector<SceneTriangle>& out, const SceneDetail& detail) const
{
    out.clear();
    // Reserving the previous call's count spares most regrowth when the scene changes little
    // between calls.
    out.reserve(lastTriangleCount_);
    wallTriangles(out);
    for (const auto& [number, o] : objects_)
        objectTriangles(o, out);
    // Kept triangles share the index of their fixture, so the list must match in size before the
    // loop. Although const, this method writes kept_ and lastTriangleCount_; calls on one scene
    // must not overlap.
    kept_.resize(fixtures_.size());
    for (std::size_t i = 0; i < fixtures_.size(); ++i)
        if (fixtures_[i].present)
            fixtureTriangles(fixtures_[i], detail, kept_[i], out);
    lastTriangleCount_ = out.size();
}

namespace {
// Distance along a unit ray to a sphere, or a negative number when it misses.
float hitSphere(const Vec3& origin, const Vec3& dir, const Vec3& centre, float radius)
{
    // Solves t * t + 2 * b * t + c = 0, which holds only for a unit direction. A sphere of radius
    // 1 whose centre is 10 ahead gives b = -10, c = 99 and a root of 1, so the near hit is at 9.
    const Vec3 oc = origin - centre;
    const float b = dot(oc, dir);
    const float c = dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0)
        return -1;
    const float root = std::sqrt(disc);
    const float t = -b - root;
    // From inside the sphere the near hit lies behind the origin and the far one is used. With the
    // sphere wholly behind, both are negative and the caller drops the result.
    return t > 0 ? t : -b + root;
}
} // namespace

bool VisualizerScene::pick(float px, float py, float width, float height)
{
    const Projection pr = projection(width, height);
    Vec3 origin, dir;
    pr.ray(px, py, origin, dir);
    float best = 1e30f;
    int32_t fixture = 0, object = 0;
    // Counting starts at 1 because 0 stands for nothing picked in the two results.
    for (std::size_t i = 1; i < fixtures_.size(); ++i) {
        const Fixture& f = fixtures_[i];
        if (!f.present)
            continue;
        // The sphere reaches the corners of the scaled head box, about 1.1 at scale 1, so a click
        // slightly beside the head still counts.
        const float radius = length(Vec3{kHeadHalf.x * f.scale.x, kHeadHalf.y * f.scale.y, kHeadHalf.z * f.scale.z});
        const float t = hitSphere(origin, dir, headTransform(f).point({}), radius);
        if (t > 0 && t < best) {
            best = t;
            fixture = static_cast<int32_t>(i);
            object = 0;
        }
    }
    for (const auto& [number, o] : objects_) {
        if (o.radius <= 0)
            continue;
        const Mat4 m = objectTransform(o);
        // The largest of the three scales keeps the sphere around an unevenly stretched model:
        // scales of 66.6, 33.3 and 33.3 double the radius. The divisor must match the one in
        // objectTransform.
        const float scale = std::max({std::fabs(o.scale.x), std::fabs(o.scale.y), std::fabs(o.scale.z)}) / 33.3f;
        const float t = hitSphere(origin, dir, m.point(o.centre), o.radius * scale);
        if (t > 0 && t < best) {
            best = t;
            object = number;
            // A nearer object replaces the fixture found before, so at most one of the two numbers
            // is set when the result is reported. At equal distance the fixture stays.
            fixture = 0;
        }
    }
    if (fixture) {
        const Fixture& f = fixtures_[static_cast<std::size_t>(fixture)];
        fixturePicked(ScenePick{f.position.x, f.position.y, f.position.z, f.rotation.x, f.rotation.y,
                                    f.rotation.z, fixture});
        return true;
    }
    if (object) {
        const Object& o = objects_.at(object);
        objectPicked(ScenePick{o.position.x, o.position.y, o.position.z, o.rotation.x, o.rotation.y,
                                   o.rotation.z, object});
        return true;
    }
    return false;
}

} // namespace brillor
