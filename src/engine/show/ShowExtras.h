#pragma once
// Show data that the show file carries for the groups, playback names, shortcut lists,
// the strobe window and the 3D view. They are plain tables here so a show file loads and
// saves without loss whether or not the window that edits a table is built yet.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

constexpr int kBuiltInTypeSlots = 25;  // fixture-type slots 1..25, stored column by column
constexpr int kStoredTypeChannels = 32; // channels of a type the show file keeps
constexpr int kStoredTypeRanges = 50;   // value ranges per channel
constexpr int kShowGroups = 256;
constexpr int kVizDetachedFixtures = 256;
constexpr int kNamedPlaybacks = 8;

// One object of the 3D room. Transperency is not stored in the show file.
struct ThreeDObject {
    std::string objectAlias;  // kept as read: a loaded alias is blank-padded to 255
    std::string fileNamePath; // the model file
    int32_t ObjectColor = 0;
    // Placement, turns and scales as the 3D view reports them; the show file keeps them as
    // whole numbers (halves to the even one, a value that is no number as 0).
    float X = 0, Y = 0, z = 0;
    float xRotation = 0, yRotation = 0, zRotation = 0;
    float ScaleX = 0, ScaleY = 0, Scalez = 0;
    int32_t Transperency = 0;
    bool operator==(const ThreeDObject&) const = default;
};

// The wall pictures of the 3D room, as stored: a picture name under the program folder's
// "3dObjects/Wall Textures" or a full path (see resolveWallPicture).
struct WallTextures {
    std::string ceiling, leftWall, rightWall, backWall, frontWall, floor;
    bool operator==(const WallTextures&) const = default;
};

// The show file's column tables of type slots 1..25, kept for the whole run: the writer
// refreshes them from the slots, the reader fills them and rebuilds the slots from them.
// Element positions are those of the file (slot t, channel c, range r, all from 1):
// per slot t - 1; channel names (c - 1) * 25 + (t - 1); ranges (r - 1) * 800 + (c - 1) * 25 + (t - 1).
// Empty until the first load or save.
struct BuiltInTypeTables {
    static constexpr std::size_t kChannelElements = kStoredTypeChannels * kBuiltInTypeSlots;
    static constexpr std::size_t kRangeElements = kStoredTypeRanges * kChannelElements;
    static constexpr std::size_t channelElement(int t, int c) { return static_cast<std::size_t>((c - 1) * kBuiltInTypeSlots + (t - 1)); }
    static constexpr std::size_t rangeElement(int t, int c, int r)
    {
        return static_cast<std::size_t>(r - 1) * kChannelElements + channelElement(t, c);
    }

    std::vector<int16_t> taken;             // -1 taken, 0 free
    std::vector<std::string> Name;
    std::vector<uint8_t> ChannelsUsed;
    std::vector<std::string> iconpath;
    std::vector<std::string> Channel_prop;  // 800
    std::vector<std::string> properties;    // 40000
    std::vector<uint8_t> from;              // 40000
    std::vector<uint8_t> too;               // 40000
    std::vector<int16_t> panRange, tiltRange, beamAngle;
    std::vector<std::string> fixtureType;

    bool empty() const { return taken.empty(); }
    // Sizes every table to the file's element counts (zeros and empty texts).
    void allocate();
    bool operator==(const BuiltInTypeTables&) const = default;
};

// The picture file a stored wall name stands for: always a file of the program folder's
// "3dObjects/Wall Textures" folder, named by the last part of the stored text, so a bare
// name and a full path chosen on another machine both find the picture there and no
// stored text reaches outside that folder. Empty when nothing is stored.
std::filesystem::path resolveWallPicture(const std::filesystem::path& programFolder, std::string_view stored);

struct ShowExtras {
    // The 3D view's own fixture places while its layout is disconnected (fixtures 1..256).
    std::array<int32_t, kVizDetachedFixtures + 1> vizDetachedX{};
    std::array<int32_t, kVizDetachedFixtures + 1> vizDetachedY{};
    std::array<int32_t, kVizDetachedFixtures + 1> vizDetachedBeamAngle{};
    // Lower limits of the strobe window's Rate and Intensity faders.
    int16_t strobeRateMinimum = 0;
    int16_t strobeIntensityMinimum = 0;
    // Groups 1..256: comma-separated fixture numbers and menu captions.
    std::array<std::string, kShowGroups + 1> groupMembers;
    std::array<std::string, kShowGroups + 1> groupNames;
    std::array<std::string, kNamedPlaybacks + 1> playbackNames;
    std::array<std::string, kShowGroups + 1> scheduleShortcutFiles;
    std::array<std::string, kShowGroups + 1> multiChaseNames;
    // Width, height and depth of the 3D room.
    std::array<float, 3> roomDimensions{};
    std::vector<ThreeDObject> objectList;
    WallTextures myClsWallImages;
    BuiltInTypeTables builtInTypeTables;
};

} // namespace brillor
