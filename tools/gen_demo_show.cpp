// Writes the demo show that ships in share/brillor: a small rig on universe 1 (four
// dimmers, four RGB pars, one moving head) patched in Configurations/Demo.ACF, three
// sequences on its first button page, and the start-up setting that opens the show.
//
//   gen_demo_show <share/brillor folder>

#include "engine/core/BinaryIo.h"
#include "engine/core/GenericFixtureLibrary.h"
#include "engine/core/IniFile.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileContent.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace brillor;

namespace {

constexpr const char* kShowName = "Demo";
constexpr const char* kPageName = "Page 1";

struct DemoFixture {
    std::string name;
    std::string typeName;
    int32_t startChannel;
    std::vector<std::string> roles; // role word of channel 1, 2, ...
};

// The rig, all on universe 1, of the generic profiles shipped in Fixtures/Generic.
std::vector<DemoFixture> demoRig()
{
    std::vector<DemoFixture> rig;
    for (int i = 0; i < 4; ++i)
        rig.push_back({"Dimmer " + std::to_string(i + 1), "Generic Dimmer", 1 + i, {"dimmer"}});
    for (int i = 0; i < 4; ++i)
        rig.push_back({"Par " + std::to_string(i + 1), "Generic RGB Par", 11 + 3 * i, {"red", "green", "blue"}});
    rig.push_back({"Moving Head 1", "Generic Moving Head 16bit", 31,
                   {"pan", "panfine", "tilt", "tiltfine", "color", "gobo", "shutter", "dimmer", "m speed"}});
    return rig;
}

// Address of a fixture's channel with the given role word (0 when it has none).
int32_t roleAddress(const DemoFixture& f, const std::string& role)
{
    for (std::size_t k = 0; k < f.roles.size(); ++k)
        if (f.roles[k] == role)
            return f.startChannel + static_cast<int32_t>(k);
    return 0;
}

struct StepLook {
    std::string name;
    float fade;
    float follow;
    std::vector<std::pair<int32_t, uint8_t>> levels; // address, level
};

SequenceData buildSequence(const std::vector<StepLook>& looks, const std::vector<const DemoFixture*>& used,
                           int32_t playbackNumber)
{
    SequenceData d;
    d.resize(1, static_cast<int32_t>(looks.size()));
    for (const DemoFixture* f : used)
        for (std::size_t k = 0; k < f->roles.size(); ++k)
            d.universes[0].mask[static_cast<std::size_t>(f->startChannel - 1) + k] = 255;
    for (std::size_t s = 0; s < looks.size(); ++s) {
        SequenceStep& step = d.steps[s];
        step.sceneName = looks[s].name;
        step.stepFadeTime = looks[s].fade;
        step.fadeUpTime = looks[s].fade;
        step.fadeDownTime = looks[s].fade;
        step.followTime = looks[s].follow;
        for (const auto& [address, level] : looks[s].levels)
            d.universes[0].level(static_cast<int32_t>(s) + 1, address) = level;
    }
    d.useSequenceFadeTime = true;
    d.useMotionfade = true;
    d.fadeFromCurrentScene = true;
    d.fadeFromCurrentFadeUpTime = 1.0f;
    d.fadeFromCurrentFadeDownTime = 1.0f;
    d.playbackNumberText = SequenceFile::playbackNumberText(playbackNumber);
    d.triggerModeText = "1"; // Auto Trigger
    return d;
}

SequenceData colourChase(const std::vector<DemoFixture>& rig)
{
    std::vector<const DemoFixture*> pars;
    for (const DemoFixture& f : rig)
        if (f.typeName == "Generic RGB Par")
            pars.push_back(&f);
    struct Colour {
        const char* name;
        uint8_t r, g, b;
    };
    const Colour colours[] = {{"Red", 255, 0, 0}, {"Green", 0, 255, 0}, {"Blue", 0, 0, 255}, {"White", 255, 255, 255}};
    std::vector<StepLook> looks;
    for (std::size_t s = 0; s < std::size(colours); ++s) {
        StepLook look{colours[s].name, 0.5f, 1.0f, {}};
        // Each par one colour further on: the colours chase along the row.
        for (std::size_t p = 0; p < pars.size(); ++p) {
            const Colour& c = colours[(s + p) % std::size(colours)];
            look.levels.push_back({roleAddress(*pars[p], "red"), c.r});
            look.levels.push_back({roleAddress(*pars[p], "green"), c.g});
            look.levels.push_back({roleAddress(*pars[p], "blue"), c.b});
        }
        looks.push_back(look);
    }
    return buildSequence(looks, pars, 1);
}

SequenceData dimmerFade(const std::vector<DemoFixture>& rig)
{
    std::vector<const DemoFixture*> dimmers;
    for (const DemoFixture& f : rig)
        if (f.typeName == "Generic Dimmer")
            dimmers.push_back(&f);
    StepLook up{"Up", 3.0f, 2.0f, {}};
    StepLook half{"Half", 3.0f, 2.0f, {}};
    StepLook down{"Down", 3.0f, 2.0f, {}};
    for (std::size_t i = 0; i < dimmers.size(); ++i) {
        up.levels.push_back({dimmers[i]->startChannel, 255});
        half.levels.push_back({dimmers[i]->startChannel, static_cast<uint8_t>(i % 2 ? 40 : 160)});
        down.levels.push_back({dimmers[i]->startChannel, 0});
    }
    return buildSequence({up, half, down}, dimmers, 2);
}

SequenceData panTiltSweep(const std::vector<DemoFixture>& rig)
{
    const DemoFixture* head = nullptr;
    for (const DemoFixture& f : rig)
        if (f.typeName == "Generic Moving Head 16bit")
            head = &f;
    const std::array<std::pair<uint8_t, uint8_t>, 4> corners{{{64, 64}, {192, 64}, {192, 192}, {64, 192}}};
    const char* names[] = {"Down Left", "Down Right", "Up Right", "Up Left"};
    std::vector<StepLook> looks;
    for (std::size_t s = 0; s < corners.size(); ++s) {
        StepLook look{names[s], 2.0f, 0.5f, {}};
        look.levels.push_back({roleAddress(*head, "pan"), corners[s].first});
        look.levels.push_back({roleAddress(*head, "tilt"), corners[s].second});
        look.levels.push_back({roleAddress(*head, "dimmer"), 255});
        look.levels.push_back({roleAddress(*head, "shutter"), 255});
        looks.push_back(look);
    }
    return buildSequence(looks, {head}, 3);
}

bool save(const std::filesystem::path& file, const SequenceData& d)
{
    const std::string error = SequenceFile::write(file, d);
    if (!error.empty()) {
        std::fprintf(stderr, "gen_demo_show: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}


// The option flags patching gives a channel by its role word (every option box as it
// starts): crossfading for pan, tilt, colour mixing and dimmers, the VEZ-odiva limits for
// every channel, and the strobe tables for a shutter with a strobe range and the dimmer
// patched after it.
void channelDefaults(ShowState& show, int32_t c, const std::string& role, const ClsFixture& type, int k, bool& strobe)
{
    const auto i = static_cast<std::size_t>(c);
    if (role == "pan" || role == "tilt" || role.starts_with("red") || role.starts_with("green") ||
        role.starts_with("blue") || role == "dimmer" || role == "intensity")
        show.fadeChannel[i] = 1;
    if (role == "shutter") {
        for (int r = 1; r <= ClsFixture::maxRanges; ++r) {
            std::string text = type.properties(r, k + 1);
            for (char& ch : text)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (text.starts_with("strobe")) {
                show.strobeRateChannel[i] = 1;
                show.strobeRateMin[i] = type.from(r, k + 1);
                show.strobeRateMax[i] = type.too(r, k + 1);
                strobe = true;
                break;
            }
        }
    }
    if (strobe && role == "dimmer")
        show.strobeIntensityChannel[i] = 1;
    show.dmxPilotChannel[i] = 1;
    show.channelMin[i] = 0;
    show.channelMax[i] = 255;
}

// The demo show's patch, in a show state of one universe.
bool buildShow(ShowState& show, const std::vector<DemoFixture>& rig)
{
    show.channelCount = kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);

    std::map<std::string, int> slots;
    for (const LibraryProfile& lib : genericFixtureProfiles()) {
        const std::string& name = lib.fields.name;
        const bool used = std::any_of(rig.begin(), rig.end(), [&](const DemoFixture& f) { return f.typeName == name; });
        if (!used)
            continue;
        // The type as patching takes it from the profile: ranges, name, roles and sizes.
        const int slot = static_cast<int>(slots.size()) + 1;
        ClsFixture& type = show.fixtureTypeSlot(slot);
        type = *lib.profile;
        type.taken = true;
        type.Name = name;
        type.ChannelsUsed = static_cast<int16_t>(lib.fields.roleNames.size());
        type.beamAngle = static_cast<int16_t>(leadingNumber(lib.fields.beamAngle));
        type.panRange = static_cast<int16_t>(leadingNumber(lib.fields.panRange));
        type.tiltRange = static_cast<int16_t>(leadingNumber(lib.fields.tiltRange));
        type.fixtureType = lib.fields.fixtureTypeCaption;
        for (std::size_t k = 0; k < lib.fields.roleNames.size(); ++k)
            type.setChannel_prop(static_cast<int>(k) + 1, lib.fields.roleNames[k]);
        slots[name] = slot;
    }
    show.fixtureTypeCount = static_cast<int32_t>(slots.size());

    bool strobe = false;
    int f = 0;
    for (const DemoFixture& fx : rig) {
        const auto slot = slots.find(fx.typeName);
        if (slot == slots.end()) {
            std::fprintf(stderr, "gen_demo_show: no shipped profile named %s\n", fx.typeName.c_str());
            return false;
        }
        const ClsFixture& type = show.fixtureTypeSlot(slot->second);
        ++f;
        PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
        placed.fixtureType = static_cast<int16_t>(slot->second);
        placed.fixtureNames = fx.name;
        placed.fixtureBeamAngle = type.beamAngle;
        // Stage rows by kind, 1200 twips apart.
        const int row = fx.typeName == "Generic Dimmer" ? 0 : fx.typeName == "Generic RGB Par" ? 1 : 2;
        const int column = fx.typeName == "Generic Moving Head 16bit" ? 0 : (f - 1) % 4;
        placed.fixtureIconLeft = 1000 + column * 1200 + (row == 2 ? 1800 : 0);
        placed.fixtureIconTop = 800 + row * 1200;
        for (std::size_t k = 0; k < fx.roles.size(); ++k) {
            const int32_t c = fx.startChannel + static_cast<int32_t>(k);
            const auto i = static_cast<std::size_t>(c);
            if (type.Channel_prop(static_cast<int>(k) + 1) != fx.roles[k]) {
                std::fprintf(stderr, "gen_demo_show: %s channel %zu is not %s\n", fx.typeName.c_str(), k + 1,
                             fx.roles[k].c_str());
                return false;
            }
            show.channelFunction[i] = fx.roles[k];
            show.channelFixtureType[i] = fx.typeName;
            show.channelFixtureName[i] = k == 0 ? fx.name : std::string();
            show.channelFixture[i] = static_cast<int16_t>(f);
            channelDefaults(show, c, fx.roles[k], type, static_cast<int>(k) + 1, strobe);
        }
    }
    show.fixtureCount = static_cast<int16_t>(f);
    show.currentConfigurationFile = std::string(kShowName) + ".ACF";
    show.currentConfiguration = kShowName;
    return true;
}

bool writeShow(const std::filesystem::path& out, const std::vector<DemoFixture>& rig)
{
    ShowState show;
    if (!buildShow(show, rig))
        return false;
    const std::filesystem::path folder = out / "Configurations";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (std::string(kShowName) + ".ACF");
    std::string error;
    try {
        error = writeFileAtomically(file, ShowFile::write(captureShowFile(show)));
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        std::fprintf(stderr, "gen_demo_show: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_demo_show <share/brillor folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::vector<DemoFixture> rig = demoRig();

    const std::filesystem::path page = SequenceFile::pageFolder(out, kShowName, kPageName);
    std::error_code ec;
    std::filesystem::create_directories(page, ec);
    if (ec) {
        std::fprintf(stderr, "gen_demo_show: cannot create %s: %s\n", page.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = save(page / "Colour Chase.ASQ", colourChase(rig));
    ok = save(page / "Dimmer Fade.ASQ", dimmerFade(rig)) && ok;
    ok = save(page / "Pan Tilt Sweep.ASQ", panTiltSweep(rig)) && ok;
    ok = writeShow(out, rig) && ok;

    // The program starts on the demo show.
    // Art-Net stays off in the demo; when the operator turns it on, it goes to this machine
    // until they choose their own network's address.
    if (!writeIniString(out / "zel.ini", "StartupConfig", "File", std::string(kShowName) + ".ACF") ||
        !writeIniString(out / "zel.ini", "ArtNet", "Destination", "127.0.0.1")) {
        std::fprintf(stderr, "gen_demo_show: cannot write zel.ini\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
