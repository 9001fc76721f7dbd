/*
 * Turns the show's patch, objects and wall pictures into calls on the 3D control, and carries
 * positions and turns back into the show after editing. Textures are known to the control only by
 * load order, so the open beam is loaded first and the six walls last, and later steps count from
 * those two ends. The same tests decide which fixtures are built, where their place is stored and
 * which are read back, so both directions must keep using them.
 */
#include "engine/visualizer/SceneBuild.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/visualizer/SceneCoordinates.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brillor {

namespace {

std::string lower(std::string_view text)
{
    std::string s(text);
    // Going through unsigned char matters, because tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool endsWith(std::string_view text, std::string_view tail)
{
    // Only the text is lowered, so the tail must be given in lower case. The length test comes
    // first because the subtraction would wrap around for a short text.
    return text.size() >= tail.size() && lower(text.substr(text.size() - tail.size())) == tail;
}

// Stands in for a type slot that is empty or out of range, so such a fixture is still drawn with
// default values. It lives as long as the program, which makes the returned reference lasting.
const ClsFixture& emptyProfile()
{
    static const ClsFixture empty;
    return empty;
}

} // namespace

// Names are compared exactly, including case: "Par 64" gives 3, while "par 64" falls through to 5
// like an unknown name.
int32_t modelKindForType(std::string_view typeName)
{
    if (typeName == "Moving Yoke")
        return 1;
    if (typeName == "Mini Mac")
        return 2;
    for (std::string_view kind : {"Par 64", "Strobe", "Color Changer", "Fog Machine", "Other", "LED", "Laser"})
        if (typeName == kind)
            return 3;
    return 5;
}

// Reduces the stored name to a part below 3dObjects, accepting it with or without that folder in
// front: "\3dObjects\Truss\a.3ds" and "Truss\a.3ds" give the same file. An empty result means
// there is no usable model, and callers must test for it.
std::filesystem::path resolveObjectModel(const std::filesystem::path& programFolder, std::string_view fileNamePath)
{
    std::string_view rest = fileNamePath;
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/'))
        rest.remove_prefix(1);
    const auto cut = rest.find_first_of("\\/");
    if (cut != std::string_view::npos && lower(rest.substr(0, cut)) == "3dobjects")
        rest.remove_prefix(cut + 1);
    if (rest.empty())
        return {};
    return resolveStoredPath(resolveStoredPath(programFolder, "3dObjects"), rest);
}

// This path and the two defaults below must match the table in writeMissingScenePictures, which
// supplies these files when they are absent.
std::filesystem::path openBeamPicture(const std::filesystem::path& programFolder)
{
    return resolveStoredPath(resolveStoredPath(programFolder, "images"), "circle.bmp");
}

std::filesystem::path defaultWallPicture(const std::filesystem::path& programFolder)
{
    return resolveStoredPath(programFolder, "3dObjects\\Wall Textures\\Generic.bmp");
}

std::filesystem::path defaultFloorPicture(const std::filesystem::path& programFolder)
{
    return resolveStoredPath(programFolder, "3dObjects\\Wall Textures\\floor.bmp");
}

// The show, the control and the window are kept as references and must outlive this object.
SceneBuild::SceneBuild(ShowState& show, OrvixVisualizer& control, std::filesystem::path programFolder,
                       int32_t screenWidth, bool detachedFromLayout, SceneBuildPort& window)
    : show_(show), control_(control), programFolder_(std::move(programFolder)), screenWidth_(screenWidth),
      detached_(detachedFromLayout), window_(window)
{
}

void SceneBuild::say(const std::string& text) const
{
    window_.message(text);
}

void SceneBuild::note(const std::string& text) const
{
    window_.log(text);
}

void SceneBuild::load()
{
    // Textures come first because each fixture is given texture 1, and the walls are numbered from
    // the end of the collection. A texture loaded between this step and applyWallTextures would
    // shift the walls.
    loadTextures();
    buildScene();
    loadSceneObjects();
    applyWallTextures();
}

void SceneBuild::addTexture(const std::filesystem::path& picture)
{
    // Loading comes before recording: if it throws, the collection does not grow and its size
    // still equals the last texture number.
    control_.loadTexture(picture);
    myTextureCollection.push_back(picture);
}

void SceneBuild::loadTextures()
{
    try {
        addTexture(openBeamPicture(programFolder_));
        const std::filesystem::path images = resolveStoredPath(programFolder_, "images");
        // Slot 0 is not used, so the highest index is one less than the size. An empty list gives
        // -1 and the loop does not run.
        const int32_t slots = std::min<int32_t>(show_.fixtureTypeCount, static_cast<int32_t>(show_.fixtureTypes.size()) - 1);
        for (int32_t j = 1; j <= slots; ++j) {
            const auto& slot = show_.fixtureTypes[static_cast<std::size_t>(j)];
            if (!slot)
                continue;
            const ClsFixture& p = *slot;
            const int32_t channels = std::min<int32_t>(p.ChannelsUsed, ClsFixture::maxChannels - 1);
            for (int32_t c = 1; c <= channels; ++c) {
                if (trimBlanks(p.Channel_prop(c)) != "gobo")
                    continue;
                // Each matching range gets a texture of its own, even when a picture is repeated.
                // A refused one takes no number, so the pictures after it move up by one.
                for (int32_t r = 1; r <= ClsFixture::maxRanges; ++r) {
                    const std::string& t = p.properties(r, rangeColumnOf(c));
                    if (!endsWith(t, "ico") && !endsWith(t, "bmp"))
                        continue;
                    const std::filesystem::path picture = resolveStoredPath(images, t);
                    if (picture.empty()) {
                        note("3D visualizer: gobo picture outside the images folder refused: " + t);
                        continue;
                    }
                    addTexture(picture);
                }
            }
        }
        const WallTextures& walls = show_.extras.myClsWallImages;
        // applyWallTextures depends on this order and on one texture per surface, which is why a
        // refused or unset picture is replaced by a default instead of skipped.
        for (const std::string* name : {&walls.ceiling, &walls.rightWall, &walls.leftWall, &walls.backWall,
                                        &walls.frontWall, &walls.floor}) {
            std::filesystem::path picture;
            if (endsWith(*name, ".bmp")) {
                picture = resolveWallPicture(programFolder_, *name);
                if (picture.empty())
                    note("3D visualizer: wall picture refused: " + *name);
            }
            if (picture.empty())
                picture = name == &walls.floor ? defaultFloorPicture(programFolder_) : defaultWallPicture(programFolder_);
            addTexture(picture);
        }
    } catch (const std::exception& e) {
        // One message; what was loaded stays and the build goes on.
        say(e.what());
    }
}

void SceneBuild::applyWallTextures()
{
    // With nine textures loaded, the walls are 4 to 9: ceiling 4, right 5, left 6, back 7, front
    // 8, floor 9. The first argument is the control's surface number, which runs in another order.
    const auto n = static_cast<int32_t>(myTextureCollection.size());
    control_.setWallTexture(0, n - 3);
    control_.setWallTexture(1, n - 4);
    control_.setWallTexture(2, n - 5);
    control_.setWallTexture(3, n);
    control_.setWallTexture(4, n - 1);
    control_.setWallTexture(5, n - 2);
}

// Index 0 holds no fixture, matrix fixtures are left out and a type of 0 or less means none is
// assigned. Placing and reading back share this test, so the control is not asked about a fixture
// the build skipped.
bool SceneBuild::builds(int32_t fixture) const
{
    if (fixture < 1 || static_cast<std::size_t>(fixture) >= show_.fixtures.size())
        return false;
    const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(fixture)];
    return p.fixtureMatrixFlag != "YesMatrix" && p.fixtureType > 0;
}

// Chooses between the detached tables and the stage icon. Building and reading back must agree on
// it, or a move would be stored in one place and loaded from the other.
bool SceneBuild::placedDetached(int32_t fixture) const
{
    // The tables hold fixtures 1..256; higher numbers always follow the stage layout.
    return detached_ && fixture >= 1 && fixture <= kVizDetachedFixtures;
}

std::vector<SceneBuild::Place> SceneBuild::places(int32_t count) const
{
    std::vector<Place> all;
    for (int32_t i = 1; i <= count; ++i) {
        if (!builds(i))
            continue;
        const PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(i);
        // The show's fixtureBeamAngle holds the height here, in both modes; the lamp's real beam
        // angle comes from the type's profile in buildScene. The icon's top becomes depth, not
        // height.
        all.push_back({i, placedDetached(i) ? roomXFromDetached(show_.extras.vizDetachedX[index])
                                            : roomXFromIcon(f.fixtureIconLeft, screenWidth_),
                       roomYFromHeight(f.fixtureBeamAngle),
                       placedDetached(i) ? roomZFromDetached(show_.extras.vizDetachedY[index])
                                         : roomZFromIcon(f.fixtureIconTop)});
    }
    // A fixture with no stored height has never been placed in the room: fresh from the
    // patch, its stage place (far left and above the stage's top) maps beyond the walls.
    // The fresh ones are brought inside together, keeping their layout; the first read-back
    // stores where they stand.
    std::vector<Place*> fresh;
    // These pointers lead into the list itself, so nothing may be added to it from here on.
    for (Place& place : all)
        if (show_.fixtures[static_cast<std::size_t>(place.fixture)].fixtureBeamAngle == 0)
            fresh.push_back(&place);
    const auto& room = show_.extras.roomDimensions;
    // Handles one axis at a time: the values are collected, adjusted as a group and written back
    // in the same order.
    const auto keep = [&fresh](double Place::*axis, RoomSpan span) {
        std::vector<double> values;
        for (const Place* place : fresh)
            values.push_back(place->*axis);
        keepWithin(values, span);
        for (std::size_t k = 0; k < fresh.size(); ++k)
            fresh[k]->*axis = values[k];
    };
    keep(&Place::x, centredSpan(room[0]));
    keep(&Place::y, heightSpan(room[1]));
    keep(&Place::z, centredSpan(room[2]));
    return all;
}

void SceneBuild::buildScene()
{
    // The feed is off while fixtures are only partly set up, and goes on again after the last one.
    window_.runFeed(false);
    for (const Place& place : places(show_.fixtureCount)) {
        const int32_t i = place.fixture;
        const PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(i)];
        const auto slot = static_cast<std::size_t>(f.fixtureType);
        const ClsFixture& p = slot < show_.fixtureTypes.size() && show_.fixtureTypes[slot] ? *show_.fixtureTypes[slot]
                                                                                          : emptyProfile();
        const double x = place.x, y = place.y, z = place.z;
        // A profile without a beam angle gets 16 degrees.
        const float beam = p.beamAngle == 0 ? 16.0f : static_cast<float>(p.beamAngle);
        control_.addFixture(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 0, 0, i,
                            "fixture" + std::to_string(i), p.panRange, p.tiltRange, 1.0f, 0.5f, 1.0f, true,
                            modelKindForType(p.fixtureType));
        // This replaces the scales passed to addFixture: a Par 64 is drawn at full size,
        // everything else at half.
        const float scale = p.fixtureType == "Par 64" ? 1.0f : 0.5f;
        control_.setFixtureScale(i, scale, scale, scale);
        control_.setFixtureBeamAngle(i, beam);
        // Texture 1 is the open beam, which loadTextures loads before anything else.
        control_.setFixtureGobo(i, 1);
        control_.setFixtureRotationX(i, static_cast<float>(controlRotationX(f.fixtureRotationX)));
        control_.setFixtureRotationY(i, static_cast<float>(controlRotation(f.fixtureRotationY)));
        control_.setFixtureRotationZ(i, static_cast<float>(controlRotation(f.fixtureRotationZ)));
        control_.completeFixture(i);
        // Channel 0 means the fixture has no dimmer. Otherwise it starts at the current DMX level,
        // so the view opens with the present look; the shutter follows the same rule.
        if (f.fixtureDimmerChannel != 0 && show_.validChannel(f.fixtureDimmerChannel))
            control_.setFixtureIntensity(i, show_.dmxLevels[static_cast<std::size_t>(f.fixtureDimmerChannel)]);
        if (f.fixtureShutterChannel != 0 && show_.validChannel(f.fixtureShutterChannel))
            control_.setFixtureShutter(i, show_.dmxLevels[static_cast<std::size_t>(f.fixtureShutterChannel)]);
        // The stored order is width, height, depth, but changeRoomSize takes the height first,
        // hence 1, 0, 2. These are references, so corrected sizes land in the show at once.
        auto& room = show_.extras.roomDimensions;
        changeRoomSize(room[1], room[0], room[2]);
    }
    window_.runFeed(true);
}

void SceneBuild::loadSceneObjects()
{
    const auto& list = show_.extras.objectList;
    for (std::size_t k = 0; k < list.size(); ++k) {
        const ThreeDObject& o = list[k];
        // Numbers follow the place in the list, so a skipped object leaves a gap and the others
        // keep their numbers.
        const auto n = static_cast<int32_t>(k + 1);
        const std::filesystem::path model = resolveObjectModel(programFolder_, o.fileNamePath);
        if (model.empty()) {
            note("3D visualizer: model outside the 3dObjects folder refused: " + o.fileNamePath);
            continue;
        }
        auto scale = [&](float stored) {
            // Zero would divide by zero, and a value that is not finite would spoil the model's
            // size, so both count as 100.
            if (stored == 0 || !std::isfinite(stored)) {
                note("3D visualizer: object " + std::to_string(n) + " has a scale of 0, drawn at 100 %");
                stored = 100;
            }
            // The stored value works inversely: 100 gives 33.3, 50 gives 66.6 and 200 gives 16.65.
            return static_cast<float>(33.3 / static_cast<double>(stored) * 100);
        };
        const float sx = scale(o.ScaleX), sy = scale(o.ScaleY), sz = scale(o.Scalez);
        // Red is the low byte, then green, then blue: 0x0080FF becomes red 1.0, green about 0.5
        // and blue 0. The unsigned type keeps the shifts free of sign bits.
        const auto c = static_cast<uint32_t>(o.ObjectColor);
        control_.addObject(static_cast<float>(o.X), static_cast<float>(o.Y), static_cast<float>(o.z),
                           static_cast<float>(o.xRotation), static_cast<float>(o.yRotation),
                           static_cast<float>(o.zRotation), sx, sy, sz, static_cast<float>(c & 0xFF) / 255.0f,
                           static_cast<float>((c >> 8) & 0xFF) / 255.0f, static_cast<float>((c >> 16) & 0xFF) / 255.0f,
                           model, o.fileNamePath + numberText(n), n, true);
    }
}

void SceneBuild::changeRoomSize(float& height, float& width, float& length)
{
    // Corrects the caller's own variables, so the control, the show and the caller end up with the
    // same sizes.
    for (float* v : {&height, &width, &length})
        *v = usableRoomSize(*v);
    control_.setRoomHeight(height);
    control_.setRoomWidth(width);
    control_.setRoomDepth(length);
    // The arguments may refer to this very array; the list copies all three values before the
    // assignment starts.
    show_.extras.roomDimensions = {width, height, length};
    control_.refresh();
}

// Undoes the conversions buildScene applied. The X turn has its own pair, controlRotationX and
// storedRotationX, while Y and Z share the other; mixing them would change a turn on every round
// trip.
void SceneBuild::readBackFixtureRotations()
{
    for (int32_t i = 1; i <= show_.fixtureCount; ++i) {
        if (!builds(i))
            continue;
        PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(i)];
        f.fixtureRotationX = storedRotationX(control_.getFixtureRotationX(i), f.fixtureRotationX);
        f.fixtureRotationY = storedRotation(control_.getFixtureRotationY(i), f.fixtureRotationY);
        f.fixtureRotationZ = storedRotation(control_.getFixtureRotationZ(i), f.fixtureRotationZ);
    }
}

void SceneBuild::readBackFixturePositions()
{
    auto& extras = show_.extras;
    for (int32_t i = 1; i <= show_.fixtureCount; ++i) {
        if (!builds(i))
            continue;
        PlacedFixture& f = show_.fixtures[static_cast<std::size_t>(i)];
        const auto index = static_cast<std::size_t>(i);
        // A detached fixture leaves its stage icon untouched, so moving it in 3D does not disturb
        // the stage layout. Room z goes to the Y table and room x to the X table.
        if (placedDetached(i)) {
            extras.vizDetachedY[index] = detachedTopFromRoom(control_.getFixturePositionZ(i), extras.vizDetachedY[index]);
            extras.vizDetachedX[index] =
                detachedLeftFromRoom(control_.getFixturePositionX(i), extras.vizDetachedX[index]);
            extras.vizDetachedBeamAngle[index] =
                heightFromRoom(control_.getFixturePositionY(i), extras.vizDetachedBeamAngle[index]);
        } else {
            f.fixtureIconLeft = iconLeftFromRoom(control_.getFixturePositionX(i), screenWidth_, f.fixtureIconLeft);
            f.fixtureIconTop = iconTopFromRoom(control_.getFixturePositionZ(i), f.fixtureIconTop);
        }
        // Done in both modes, because places takes the height from this field even for a detached
        // fixture.
        f.fixtureBeamAngle = heightFromRoom(control_.getFixturePositionY(i), f.fixtureBeamAngle);
    }
}

} // namespace brillor
