/*
 * Builds a set of generic fixture profiles from tables in the code and writes them as .FIX files.
 * definitions() lists the fixtures with their channels and ranges; genericFixtureProfiles() turns
 * each into the two halves the profile writer takes, editor fields and a ClsFixture with the value
 * ranges; writeGenericFixtureLibrary() saves them through FixProfileFile::write(). The order of
 * the lists is data: a channel's place gives its number and a range's place its slot.
 */
#include "engine/core/GenericFixtureLibrary.h"

#include "engine/core/FixProfileFile.h"

#include <system_error>

namespace brillor {

namespace {

// Both bounds are inclusive and must lie in 0..255, or FixProfileFile::encode() refuses the
// profile.
struct RangeDef {
    std::string text;
    int16_t from;
    int16_t too;
};

struct ChannelDef {
    std::string role; // a role word of the fixture model, so the role channels come out
    std::vector<RangeDef> ranges;
};

// name also becomes the file name, so two definitions with the same name would write to the same
// file.
struct ProfileDef {
    const char* name;
    const char* kind;
    int beamAngle, panRange, tiltRange;
    std::vector<ChannelDef> channels;
};

const std::vector<RangeDef> kIntensity = {{"Intensity 0-100%", 0, 255}};

// One range over the whole 0..255, for a channel without separate zones.
std::vector<RangeDef> level(std::string text) { return {{std::move(text), 0, 255}}; }

// Each entry starts one above the end of the one before (7 then 8, 15 then 16), so the table
// covers 0..255 without gap or overlap. Moving a bound means moving its neighbour's too.
const std::vector<RangeDef> kShutter = {
    {"Closed", 0, 7},           {"Open", 8, 15},           {"Strobe slow-fast", 16, 131},
    {"Open", 132, 139},         {"Pulse slow-fast", 140, 181}, {"Open", 182, 189},
    {"Random strobe slow-fast", 190, 231}, {"Open", 232, 255},
};

const std::vector<RangeDef> kSimpleStrobe = {
    {"Open", 0, 10}, {"Strobe slow-fast", 11, 250}, {"Open", 251, 255},
};

// The ten single colours take ten values each: counted from 0, colour c covers 10c to 10c + 9, so
// Blue, at 6, is 60..69.
const std::vector<RangeDef> kColourWheel = {
    {"White", 0, 9},       {"Red", 10, 19},        {"Orange", 20, 29},   {"Yellow", 30, 39},
    {"Green", 40, 49},     {"Light Blue", 50, 59}, {"Blue", 60, 69},     {"Magenta", 70, 79},
    {"Pink", 80, 89},      {"UV", 90, 99},         {"Split colours", 100, 127},
    {"Rainbow slow-fast", 128, 191}, {"Rainbow reverse slow-fast", 192, 255},
};

// The first eight entries are 8 values wide: Gobo g covers 8g to 8g + 7, so Gobo 5 is 40..47.
const std::vector<RangeDef> kGoboWheel = {
    {"Open", 0, 7},       {"Gobo 1", 8, 15},    {"Gobo 2", 16, 23},  {"Gobo 3", 24, 31},
    {"Gobo 4", 32, 39},   {"Gobo 5", 40, 47},   {"Gobo 6", 48, 55},  {"Gobo 7", 56, 63},
    {"Gobo shake slow-fast", 64, 127}, {"Wheel spin slow-fast", 128, 255},
};

const std::vector<RangeDef> kGoboRotation = {
    {"Stop", 0, 4}, {"Rotate slow-fast", 5, 127}, {"Stop", 128, 132}, {"Reverse slow-fast", 133, 255},
};

std::vector<ProfileDef> definitions()
{
    std::vector<ProfileDef> defs;
    defs.push_back({"Generic Dimmer", "Par 64", 30, 0, 0, {{"dimmer", kIntensity}}});
    defs.push_back({"Generic RGB Par", "LED", 25, 0, 0,
                    {{"red", level("Red 0-100%")}, {"green", level("Green 0-100%")}, {"blue", level("Blue 0-100%")}}});
    defs.push_back({"Generic RGBW Par", "LED", 25, 0, 0,
                    {{"dimmer", kIntensity},
                     {"red", level("Red 0-100%")},
                     {"green", level("Green 0-100%")},
                     {"blue", level("Blue 0-100%")},
                     {"white", level("White 0-100%")},
                     {"strobe rate", kSimpleStrobe}}});
    defs.push_back({"Generic Moving Head 16bit", "Moving Yoke", 15, 540, 270,
                    {{"pan", level("Pan 0-540")},
                     {"panfine", level("Pan fine")},
                     {"tilt", level("Tilt 0-270")},
                     {"tiltfine", level("Tilt fine")},
                     {"color", kColourWheel},
                     {"gobo", kGoboWheel},
                     {"shutter", kShutter},
                     {"dimmer", kIntensity},
                     {"m speed", level("Speed fast-slow")}}});
    defs.push_back({"Generic Scanner", "Moving Mirror", 18, 170, 110,
                    {{"pan", level("Pan 0-170")},
                     {"tilt", level("Tilt 0-110")},
                     {"color", kColourWheel},
                     {"gobo", kGoboWheel},
                     {"gobo rotation", kGoboRotation},
                     {"shutter", kShutter},
                     {"dimmer", kIntensity}}});
    defs.push_back({"Generic Strobe", "Strobe", 90, 0, 0,
                    {{"strobe rate", {{"Off", 0, 9}, {"Strobe slow-fast", 10, 255}}},
                     {"strobe intensity", kIntensity}}});
    defs.push_back({"Generic Fog Machine", "Fog Machine", 0, 0, 0,
                    {{"fog", {{"Off", 0, 9}, {"Fog low-high", 10, 255}}}}});

    ProfileDef bar{"Generic Pixel Bar 8", "LED", 30, 0, 0, {}};
    static const char* const cellWords[] = {"red", "green", "blue"};
    static const char* const cellTexts[] = {"Red", "Green", "Blue"};
    // Cell c takes channels 3c - 2 to 3c, so cell 8 gets 22, 23 and 24. A profile holds at most 36
    // channels, which twelve cells would just fill.
    for (int cell = 1; cell <= 8; ++cell) {
        for (int colour = 0; colour < 3; ++colour)
            bar.channels.push_back({cellWords[colour] + std::to_string(cell),
                                    level(std::string(cellTexts[colour]) + " " + std::to_string(cell) + " 0-100%")});
    }
    defs.push_back(std::move(bar));
    return defs;
}

} // namespace

std::vector<LibraryProfile> genericFixtureProfiles()
{
    std::vector<LibraryProfile> out;
    for (const ProfileDef& def : definitions()) {
        LibraryProfile p;
        p.maker = "Generic";
        p.fileName = std::string(def.name) + ".FIX";
        // A new object per profile, so one fixture's ranges cannot show up in the next.
        p.profile = std::make_shared<ClsFixture>();
        p.fields.name = def.name;
        // Counted from the same list that fills roleNames below, so the count and the grid rows
        // agree, as encode() demands.
        p.fields.channelCount = std::to_string(def.channels.size());
        p.fields.beamAngle = std::to_string(def.beamAngle);
        p.fields.panRange = std::to_string(def.panRange);
        p.fields.tiltRange = std::to_string(def.tiltRange);
        p.fields.fixtureTypeCaption = def.kind;
        int k = 0;
        for (const ChannelDef& ch : def.channels) {
            ++k;
            p.fields.roleNames.emplace_back(ch.role);
            int i = 0;
            for (const RangeDef& r : ch.ranges) {
                ++i;
                // Ranges go under k + 1, where encode() looks for them: Red on the moving head is
                // range 2 of channel 5, so it is set at (2, 6).
                p.profile->setProperties(i, k + 1, r.text);
                p.profile->setFrom(i, k + 1, r.from);
                p.profile->setToo(i, k + 1, r.too);
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::string writeGenericFixtureLibrary(const std::filesystem::path& fixturesFolder)
{
    for (const LibraryProfile& p : genericFixtureProfiles()) {
        const std::filesystem::path folder = fixturesFolder / p.maker;
        std::error_code ec;
        // A folder that already exists is no error, so the library can be written again over an
        // earlier one.
        std::filesystem::create_directories(folder, ec);
        if (ec)
            return "Cannot create " + folder.string() + ": " + ec.message();
        // The first failure ends the run; files written before it stay in place.
        if (std::string error = FixProfileFile::write(folder / p.fileName, p.fields, *p.profile); !error.empty())
            return p.fileName + ": " + error;
    }
    return {};
}

} // namespace brillor
