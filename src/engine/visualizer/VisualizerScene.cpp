/*
 * Keeps the scene that the views draw: fixtures in a vector indexed by their own number, objects
 * in a map, textures numbered in load order, plus room, walls and camera angles. A fixture must be
 * added before anything is set on it, because the setters look it up through find and drop the
 * call when the slot is not present. Changes move revision_, from which a view learns that it has
 * to repaint; changes to objects also move objectsRevision_, which lets copyDrawnState skip
 * copying the meshes.
 */
#include "engine/visualizer/VisualizerScene.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace brillor {

namespace {
// Bounds the growth of fixtures_, which is sized by the highest number in use: at the limit it
// holds 32768 slots, slot 0 included.
constexpr int32_t kMaxFixtureNumber = 32767;
// Upper end of the range pan and tilt are clamped to; the centred default of 32640 in Fixture is
// half of it.
constexpr int32_t kPanTiltFull = 65280;
} // namespace

VisualizerScene::VisualizerScene(ScenePictures* pictures, SceneModels* models) : pictures_(pictures), models_(models)
{
    resetView();
}

void VisualizerScene::touch() { ++revision_; }

// The gate for the setters: null below 1, past the end of the vector, or for a slot that was only
// created as a gap. The pointer goes into fixtures_, so it must not be held across an addFixture,
// which can resize the vector.
VisualizerScene::Fixture* VisualizerScene::find(int32_t number)
{
    if (number < 1 || static_cast<std::size_t>(number) >= fixtures_.size())
        return nullptr;
    Fixture& f = fixtures_[static_cast<std::size_t>(number)];
    return f.present ? &f : nullptr;
}

const VisualizerScene::Fixture* VisualizerScene::fixture(int32_t number) const
{
    // find changes nothing, so the cast only lets the const accessor share its checks.
    return const_cast<VisualizerScene*>(this)->find(number);
}

std::vector<int32_t> VisualizerScene::fixtureNumbers() const
{
    std::vector<int32_t> numbers;
    // Slot 0 is never filled, and walking the slots upwards gives the numbers in ascending order.
    for (std::size_t i = 1; i < fixtures_.size(); ++i)
        if (fixtures_[i].present)
            numbers.push_back(static_cast<int32_t>(i));
    return numbers;
}

VisualizerScene::Object* VisualizerScene::findObject(int32_t number)
{
    const auto it = objects_.find(number);
    return it == objects_.end() ? nullptr : &it->second;
}

// Adding a number that is already present replaces the whole fixture, so its rotation, beam angle,
// levels, gobo and completion go back to the defaults. The two unnamed floats and the bool have no
// effect here.
std::string VisualizerScene::addFixture(float x, float y, float z, float, float, int32_t fixture,
                                        const std::string& name, int32_t panRange, int32_t tiltRange, float sx,
                                        float sy, float sz, bool, int32_t modelKind)
{
    if (fixture < 1 || fixture > kMaxFixtureNumber)
        return "Invalid fixture number";
    // Growing may leave gaps: fixture 5 added to an empty scene makes slots 0 to 5, of which only
    // 5 is present.
    if (static_cast<std::size_t>(fixture) >= fixtures_.size())
        fixtures_.resize(static_cast<std::size_t>(fixture) + 1);
    Fixture f;
    f.present = true;
    f.name = name;
    f.position = {x, y, z};
    f.panRange = panRange;
    f.tiltRange = tiltRange;
    f.scale = {sx, sy, sz};
    f.modelKind = modelKind;
    fixtures_[static_cast<std::size_t>(fixture)] = std::move(f);
    touch();
    return "Fixture Added";
}

void VisualizerScene::setFixtureScale(int32_t fixture, float sx, float sy, float sz)
{
    if (Fixture* f = find(fixture)) {
        f->scale = {sx, sy, sz};
        touch();
    }
}

void VisualizerScene::setFixtureBeamAngle(int32_t fixture, float degrees)
{
    if (Fixture* f = find(fixture)) {
        // Out-of-range angles are pulled to the nearest limit, so 180 is kept as 170.
        f->beamAngle = std::clamp(degrees, 0.5f, 170.0f);
        touch();
    }
}

std::string VisualizerScene::completeFixture(int32_t fixture)
{
    Fixture* f = find(fixture);
    if (!f)
        return "No such fixture";
    f->complete = true;
    touch();
    return "Fixture Complete";
}

// The live setters run for every changed channel on every feed tick: a store and a count.
// A value that did not change leaves the revision where it was, so an idle rig draws no
// frame (a gobo rotation is told on every tick whether it moved or not).
namespace {
// The comparison is exact, also for floats, so the smallest difference in a rotation counts as a
// change.
template <typename T>
bool store(T& into, T value)
{
    if (into == value)
        return false;
    into = value;
    return true;
}
} // namespace

void VisualizerScene::setFixturePan(int32_t fixture, int32_t value)
{
    // The value is clamped before it is compared: 70000 followed by 66000 stores 65280 once, and
    // the second call leaves the revision alone. store runs only when the fixture was found.
    if (Fixture* f = find(fixture); f && store(f->pan, std::clamp(value, 0, kPanTiltFull)))
        ++revision_;
}

void VisualizerScene::setFixtureTilt(int32_t fixture, int32_t value)
{
    if (Fixture* f = find(fixture); f && store(f->tilt, std::clamp(value, 0, kPanTiltFull)))
        ++revision_;
}

void VisualizerScene::setFixtureIntensity(int32_t fixture, int32_t value)
{
    if (Fixture* f = find(fixture); f && store(f->intensity, std::clamp(value, 0, 255)))
        ++revision_;
}

void VisualizerScene::setFixtureShutter(int32_t fixture, int32_t value)
{
    if (Fixture* f = find(fixture); f && store(f->shutter, std::clamp(value, 0, 255)))
        ++revision_;
}

void VisualizerScene::setFixtureColor(int32_t fixture, int32_t rgb)
{
    // Only the low 24 bits count, so 0xFF112233 and 0x112233 are the same colour and the second
    // one causes no repaint.
    if (Fixture* f = find(fixture); f && store(f->colour, rgb & 0xFFFFFF))
        ++revision_;
}

void VisualizerScene::setFixtureGobo(int32_t fixture, int32_t texture)
{
    if (Fixture* f = find(fixture); f && store(f->gobo, texture))
        ++revision_;
}

void VisualizerScene::setFixtureGoboRotation(int32_t fixture, float degrees)
{
    if (Fixture* f = find(fixture); f && store(f->goboRotation, degrees))
        ++revision_;
}

void VisualizerScene::setFixtureBeamQuality(int32_t fixture, int32_t segments)
{
    if (Fixture* f = find(fixture)) {
        f->beamQuality = std::clamp(segments, 3, 64);
        touch();
    }
}

void VisualizerScene::highlightFixture(int32_t fixture, int32_t on)
{
    if (Fixture* f = find(fixture)) {
        f->highlighted = on != 0;
        touch();
    }
}

// Stamps out six setters that differ only in the member written. Unlike the live setters they move
// the revision even when the value stays the same.
#define BRILLOR_SCENE_SETTER(Name, member)                                                                             \
    void VisualizerScene::Name(int32_t fixture, float value)                                                           \
    {                                                                                                                  \
        if (Fixture* f = find(fixture)) {                                                                              \
            f->member = value;                                                                                         \
            touch();                                                                                                   \
        }                                                                                                              \
    }
BRILLOR_SCENE_SETTER(setFixturePositionX, position.x)
BRILLOR_SCENE_SETTER(setFixturePositionY, position.y)
BRILLOR_SCENE_SETTER(setFixturePositionZ, position.z)
BRILLOR_SCENE_SETTER(setFixtureRotationX, rotation.x)
BRILLOR_SCENE_SETTER(setFixtureRotationY, rotation.y)
BRILLOR_SCENE_SETTER(setFixtureRotationZ, rotation.z)
#undef BRILLOR_SCENE_SETTER

float VisualizerScene::getFixturePositionX(int32_t fixture) { return find(fixture) ? find(fixture)->position.x : 0; }
// The getters answer 0 for a fixture that is not present, which reads the same as a real position
// or angle of 0.
float VisualizerScene::getFixturePositionY(int32_t fixture) { return find(fixture) ? find(fixture)->position.y : 0; }
float VisualizerScene::getFixturePositionZ(int32_t fixture) { return find(fixture) ? find(fixture)->position.z : 0; }
float VisualizerScene::getFixtureRotationX(int32_t fixture) { return find(fixture) ? find(fixture)->rotation.x : 0; }
float VisualizerScene::getFixtureRotationY(int32_t fixture) { return find(fixture) ? find(fixture)->rotation.y : 0; }
float VisualizerScene::getFixtureRotationZ(int32_t fixture) { return find(fixture) ? find(fixture)->rotation.z : 0; }

void VisualizerScene::resetView()
{
    // Zeroes all three angles. The rotateView calls add to what is there, so a caller who wants an
    // absolute view has to come through here first.
    view_ = {};
    touch();
}

void VisualizerScene::rotateViewX(float degrees)
{
    // Angles add up without wrapping: four turns of 90 leave 360.
    view_.x += degrees;
    touch();
}

void VisualizerScene::rotateViewY(float degrees)
{
    view_.y += degrees;
    touch();
}

void VisualizerScene::rotateViewZ(float degrees)
{
    view_.z += degrees;
    touch();
}

void VisualizerScene::toggleVirtualView()
{
    virtualView_ = !virtualView_;
    touch();
}

void VisualizerScene::setRoomWidth(float size)
{
    // NaN, infinity, zero and negative sizes leave the old width in place, though the revision
    // still moves; height and depth follow the same rule.
    if (std::isfinite(size) && size > 0)
        room_.x = size;
    touch();
}

void VisualizerScene::setRoomHeight(float size)
{
    if (std::isfinite(size) && size > 0)
        room_.y = size;
    touch();
}

void VisualizerScene::setRoomDepth(float size)
{
    if (std::isfinite(size) && size > 0)
        room_.z = size;
    touch();
}

int32_t VisualizerScene::loadTexture(const std::filesystem::path& picture)
{
    // Numbers start at 1, which leaves 0 free to mean no texture on a wall. A failed load throws
    // before the list grows, so the next attempt gets the same number.
    const auto number = static_cast<int32_t>(textures_.size()) + 1;
    std::string error;
    if (pictures_) {
        error = pictures_->load(number, picture);
    } else {
        // Without a picture store the file only has to exist. The error_code overload turns a file
        // system error into the same "not found" text instead of an exception of its own.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(picture, ec))
            error = "File not found: " + picture.string();
    }
    if (!error.empty())
        throw SceneLoadError(error);
    textures_.push_back(picture);
    touch();
    return number;
}

int32_t VisualizerScene::setWallTexture(int32_t surface, int32_t texture)
{
    if (surface < 0 || surface > 5)
        return 0;
    // A number that was never loaded clears the surface and still returns 1: with three textures
    // loaded, 3 is kept and 4 becomes 0. Only a surface outside 0 to 5 is refused with 0.
    walls_[static_cast<std::size_t>(surface)] =
        texture >= 1 && texture <= static_cast<int32_t>(textures_.size()) ? texture : 0;
    touch();
    return 1;
}

int32_t VisualizerScene::wallTexture(int32_t surface) const
{
    return surface >= 0 && surface <= 5 ? walls_[static_cast<std::size_t>(surface)] : 0;
}

void VisualizerScene::setShadows(int32_t on)
{
    shadows_ = on != 0;
    touch();
}

std::string VisualizerScene::addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy,
                                       float sz, float red, float green, float blue,
                                       const std::filesystem::path& model, const std::string& name, int32_t object,
                                       bool)
{
    // Everything is built in a local object, so when the model fails to load, an object already
    // held under this number stays as it was.
    Object o;
    if (!models_)
        return "No model reader";
    if (std::string error = models_->load(model, o.mesh); !error.empty())
        return error;
    o.name = name;
    o.model = model;
    o.position = {x, y, z};
    o.rotation = {rx, ry, rz};
    o.scale = {sx, sy, sz};
    o.red = red;
    o.green = green;
    o.blue = blue;
    // The bounds start inverted, so the first point of the mesh replaces both corners.
    Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
    for (const auto& t : o.mesh.triangles)
        for (const Vec3& p : t) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
    // An empty mesh skips this and keeps centre and radius at zero, since its bounds are still
    // inverted. The sphere encloses the bounding box: corners (0,0,0) and (2,4,4) give centre
    // (1,2,2), a diagonal of 6 and radius 3.
    if (!o.mesh.triangles.empty()) {
        o.centre = (low + high) * 0.5f;
        o.radius = length(high - low) * 0.5f;
    }
    // An object already under this number is replaced.
    objects_[object] = std::move(o);
    ++objectsRevision_;
    touch();
    return kAddObjectSuccess;
}

std::string VisualizerScene::removeObject(int32_t object)
{
    if (objects_.erase(object) == 0)
        return "No such object";
    ++objectsRevision_;
    touch();
    return "Object Removed";
}

void VisualizerScene::setObjectColor(int32_t object, float red, float green, float blue)
{
    if (Object* o = findObject(object)) {
        o->red = red;
        o->green = green;
        o->blue = blue;
        // Needed besides touch: with the number of objects unchanged, copyDrawnState would
        // otherwise keep the old colour.
        ++objectsRevision_;
        touch();
    }
}

void VisualizerScene::setObjectTransform(int32_t object, float x, float y, float z, float rx, float ry, float rz)
{
    if (Object* o = findObject(object)) {
        o->position = {x, y, z};
        o->rotation = {rx, ry, rz};
        ++objectsRevision_;
        touch();
    }
}

void VisualizerScene::copyDrawnState(const VisualizerScene& from)
{
    if (&from == this)
        return;
    fixtures_ = from.fixtures_;
    // Equal counters are taken to mean equal objects, which holds as long as the copy takes its
    // objects from one source and edits none itself.
    if (objectsRevision_ != from.objectsRevision_ || objects_.size() != from.objects_.size()) {
        objects_ = from.objects_;
        objectsRevision_ = from.objectsRevision_;
    }
    textures_ = from.textures_;
    walls_ = from.walls_;
    room_ = from.room_;
    view_ = from.view_;
    shadows_ = from.shadows_;
    virtualView_ = from.virtualView_;
    // The source's count is taken over rather than moved on, so comparing the two revisions tells
    // whether the copy is behind.
    revision_ = from.revision_;
}

void VisualizerScene::refresh()
{
    // The revision moves before the notice goes out, so a handler that compares revisions already
    // sees a change.
    touch();
    refreshed.raise();
}

} // namespace brillor
