/*
 * Stands in for the 3D control without drawing anything. Nearly all the work passes through rec(),
 * which first gives failOn its chance to throw and then adds one text line to calls. Setters for
 * places and the room also store their value, and the getters answer from that store without
 * leaving a line. A test drives the code under test, then compares calls or callsOf() with the
 * lines it expects. Fixtures and room are remembered, but objects and the other settings exist
 * only as recorded lines.
 */
#pragma once
// A 3D control that records every call as a line ("setFixturePan 9 65280") and keeps
// the fixtures' places and the room, so read-backs see what the build put there. A test
// can make a picture fail to load, and can have the places answer a value of its own.

#include "engine/visualizer/OrvixVisualizer.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brillor::test {

class FakeOrvixVisualizer final : public OrvixVisualizer {
public:
    // Indexes 0, 1 and 2 are x, y and z. Both arrays start at zero, so a fixture that was never
    // placed reads back as 0.
    struct Place {
        std::array<float, 3> position{};
        std::array<float, 3> rotation{};
    };

    // Oldest first. A bool prints as 1 or 0, and a float with the stream's default six significant
    // digits, so 20.0 appears as "20" and 0.1234567 as "0.123457".
    std::vector<std::string> calls;
    // Keyed by fixture number. A test may write here directly to choose what the getters answer.
    // Reading a place through a getter also creates its entry, so the size is not a count of added
    // fixtures.
    std::map<int32_t, Place> places;
    // Pictures that loaded, in order; a picture's texture number is its position counted from 1.
    std::vector<std::filesystem::path> textures;
    std::set<std::filesystem::path> badPictures; // loadTexture throws for these
    std::array<float, 3> room{20, 20, 20};       // width, height, depth
    // Must match the whole name: "setRoom" does not stop setRoomWidth. The getters don't go
    // through rec(), so naming one here has no effect.
    std::string failOn;                          // a call of this name throws

    // The recorded lines that begin with `prefix`.
    std::vector<std::string> callsOf(const std::string& prefix) const
    {
        // A prefix can catch more than one call: "setFixtureGobo" also finds the
        // setFixtureGoboRotation lines. End it with a space to get only the one.
        std::vector<std::string> out;
        for (const std::string& c : calls)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }
    // Forgets the lines but keeps places, room, textures and the failure settings, so a test can
    // build a scene first and then look only at what follows.
    void clear() { calls.clear(); }

    std::string addFixture(float x, float y, float z, float a, float b, int32_t fixture, const std::string& name,
                           int32_t panRange, int32_t tiltRange, float sx, float sy, float sz, bool visible,
                           int32_t modelKind) override
    {
        // Only the position is kept; a and b appear just in the line. Adding the same fixture
        // number again moves it and leaves an earlier rotation as it was.
        places[fixture].position = {x, y, z};
        rec("addFixture", x, y, z, a, b, fixture, name, panRange, tiltRange, sx, sy, sz, visible, modelKind);
        return "added";
    }
    void setFixtureScale(int32_t f, float sx, float sy, float sz) override { rec("setFixtureScale", f, sx, sy, sz); }
    void setFixtureBeamAngle(int32_t f, float d) override { rec("setFixtureBeamAngle", f, d); }
    std::string completeFixture(int32_t f) override
    {
        rec("completeFixture", f);
        return "complete";
    }
    void setFixturePan(int32_t f, int32_t v) override { rec("setFixturePan", f, v); }
    void setFixtureTilt(int32_t f, int32_t v) override { rec("setFixtureTilt", f, v); }
    void setFixtureIntensity(int32_t f, int32_t v) override { rec("setFixtureIntensity", f, v); }
    void setFixtureShutter(int32_t f, int32_t v) override { rec("setFixtureShutter", f, v); }
    void setFixtureColor(int32_t f, int32_t v) override { rec("setFixtureColor", f, v); }
    void setFixtureGobo(int32_t f, int32_t v) override { rec("setFixtureGobo", f, v); }
    void setFixtureGoboRotation(int32_t f, float v) override { rec("setFixtureGoboRotation", f, v); }
    void setFixtureBeamQuality(int32_t f, int32_t v) override { rec("setFixtureBeamQuality", f, v); }
    void highlightFixture(int32_t f, int32_t v) override { rec("highlightFixture", f, v); }
    // The six place setters differ only in which array and axis they name, so set() does the
    // storing and the recording for them.
    void setFixturePositionX(int32_t f, float v) override { set(f, v, &Place::position, 0, "setFixturePositionX"); }
    void setFixturePositionY(int32_t f, float v) override { set(f, v, &Place::position, 1, "setFixturePositionY"); }
    void setFixturePositionZ(int32_t f, float v) override { set(f, v, &Place::position, 2, "setFixturePositionZ"); }
    void setFixtureRotationX(int32_t f, float v) override { set(f, v, &Place::rotation, 0, "setFixtureRotationX"); }
    void setFixtureRotationY(int32_t f, float v) override { set(f, v, &Place::rotation, 1, "setFixtureRotationY"); }
    void setFixtureRotationZ(int32_t f, float v) override { set(f, v, &Place::rotation, 2, "setFixtureRotationZ"); }
    float getFixturePositionX(int32_t f) override { return places[f].position[0]; }
    float getFixturePositionY(int32_t f) override { return places[f].position[1]; }
    float getFixturePositionZ(int32_t f) override { return places[f].position[2]; }
    float getFixtureRotationX(int32_t f) override { return places[f].rotation[0]; }
    float getFixtureRotationY(int32_t f) override { return places[f].rotation[1]; }
    float getFixtureRotationZ(int32_t f) override { return places[f].rotation[2]; }
    void resetView() override { rec("resetView"); }
    void rotateViewX(float d) override { rec("rotateViewX", d); }
    void rotateViewY(float d) override { rec("rotateViewY", d); }
    void rotateViewZ(float d) override { rec("rotateViewZ", d); }
    void setRoomWidth(float s) override
    {
        // Stored before rec() runs, so the new width stays even when failOn makes this call throw.
        // Height and depth work the same way.
        room[0] = s;
        rec("setRoomWidth", s);
    }
    void setRoomHeight(float s) override
    {
        room[1] = s;
        rec("setRoomHeight", s);
    }
    void setRoomDepth(float s) override
    {
        room[2] = s;
        rec("setRoomDepth", s);
    }
    float getRoomWidth() override { return room[0]; }
    float getRoomHeight() override { return room[1]; }
    float getRoomDepth() override { return room[2]; }
    int32_t loadTexture(const std::filesystem::path& picture) override
    {
        // Recorded before the bad-picture check, so a failed load still leaves its line in calls.
        rec("loadTexture", picture.string());
        // Compares the path as it was passed, with no look at the disk, so the test must list it
        // in the same form the code uses.
        if (badPictures.count(picture))
            throw SceneLoadError("Bad picture: " + picture.filename().string());
        textures.push_back(picture);
        // The count after adding is the new number. A failed load uses none up: good, bad, good
        // gives 1, an exception, then 2.
        return static_cast<int32_t>(textures.size());
    }
    int32_t setWallTexture(int32_t s, int32_t t) override
    {
        rec("setWallTexture", s, t);
        return 1;
    }
    void setShadows(int32_t on) override { rec("setShadows", on); }
    std::string addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz,
                          float r, float g, float b, const std::filesystem::path& model, const std::string& name,
                          int32_t object, bool visible) override
    {
        rec("addObject", x, y, z, rx, ry, rz, sx, sy, sz, r, g, b, model.string(), name, object, visible);
        // Reports success for any model path, even one that doesn't exist; the file is never
        // opened.
        return kAddObjectSuccess;
    }
    std::string removeObject(int32_t o) override
    {
        rec("removeObject", o);
        return {};
    }
    void setObjectColor(int32_t o, float r, float g, float b) override { rec("setObjectColor", o, r, g, b); }
    void setObjectTransform(int32_t o, float x, float y, float z, float rx, float ry, float rz) override
    {
        rec("setObjectTransform", o, x, y, z, rx, ry, rz);
    }
    void refresh() override { rec("refresh"); }

private:
    template <typename... Args>
    void rec(const char* name, const Args&... args)
    {
        // Throws before the line is written, so the failed call is missing from calls. It is a
        // plain runtime_error, unlike the SceneLoadError of a bad picture.
        if (failOn == name)
            throw std::runtime_error(failOn + " failed");
        // Arguments are joined with single spaces and no quotes, so a name that contains a space
        // can't be told from two arguments.
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }
    // The member pointer picks position or rotation. For example, set(4, 2.5f, &Place::rotation,
    // 1, "setFixtureRotationY") stores 2.5 in places[4].rotation[1] and records
    // "setFixtureRotationY 4 2.5". The value is stored first, so it stays even if rec() throws.
    void set(int32_t f, float v, std::array<float, 3> Place::*member, int axis, const char* name)
    {
        (places[f].*member)[static_cast<std::size_t>(axis)] = v;
        rec(name, f, v);
    }
};

} // namespace brillor::test
