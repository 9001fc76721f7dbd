// Writes the demo show that ships in share/brillor: a small rig on universe 1 (four
// dimmers, four RGB pars, one moving head, and the 8 x 4 pixel matrix "Wall" of RGB pars at
// channels 101 to 196) patched in Configurations/Demo.ACF through the
// patch commit from the shipped fixture library with the (empty) views "Wash" and "Spots"
// and the fixture groups "Pars" and "Dimmers",
// three sequences on its first button page (also MASTER shortcuts 2 to 4), the palettes
// generated from the patched profiles with a position stored from the live look, the colour
// chase's preset events, one picture on the Media tab, two shapes in the library, and the
// start-up setting that opens the show.
//
//   gen_demo_show <share/brillor folder>

#include "engine/buttons/ButtonTimersFile.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/core/BmpBytes.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/core/ProfileLoader.h"
#include "engine/core/SilentPrompter.h"
#include "engine/effects/RgbProfileFile.h"
#include "engine/effects/ShapeFile.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/palettes/PresetWriter.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/buttons/ShortcutFiles.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowContext.h"

#include <QImage>

#include <cmath>
#include "engine/show/ShowFileContent.h"
#include "engine/show/ShowState.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/clsPalettePreset.h"
#include "engine/triggers/ScheduleFile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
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

// The rig, all on universe 1, of the generic profiles shipped in Fixtures/Generic, named
// as patching names them.
std::vector<DemoFixture> demoRig()
{
    std::vector<DemoFixture> rig;
    for (int i = 0; i < 4; ++i)
        rig.push_back({"Generic Dimmer " + std::to_string(i + 1), "Generic Dimmer", 1 + i, {"dimmer"}});
    for (int i = 0; i < 4; ++i)
        rig.push_back(
            {"Generic RGB Par " + std::to_string(i + 1), "Generic RGB Par", 11 + 3 * i, {"red", "green", "blue"}});
    rig.push_back({"Generic Moving Head 16bit 1", "Generic Moving Head 16bit", 31,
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

// Tells what the patch commit says on the console; every question is cancelled, except that
// a kind patched once more keeps its one profile (the matrix pixels share the pars' type).
class ConsolePrompter : public SilentPrompter {
public:
    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon, const std::string&) override
    {
        std::printf("%s\n", text.c_str());
        if (buttons == MessageButtons::YesNo && text.rfind("This Fixture type is already Patched.", 0) == 0)
            return MessageAnswer::Yes;
        return MessageAnswer::Ok;
    }
};

// The demo palette set as an operator makes it: the colours, gobos and the rest come from the
// profiles at every patch; a centred position is stored from the moving head's live look.
bool writePalettes(ShowContext& ctx, const std::vector<DemoFixture>& rig)
{
    DeskPresetEvents desk;
    clsPalettePreset preset(desk);
    int32_t head = 0;
    for (std::size_t k = 0; k < rig.size(); ++k)
        if (rig[k].typeName == "Generic Moving Head 16bit")
            head = static_cast<int32_t>(k) + 1;
    const auto onlyHead = [head](int32_t f) { return f == head; };
    struct Preset {
        const char* type;
        const char* name;
        std::vector<std::string> channels;
        bool byName;
    };
    const Preset presets[] = {{"Position", "Centre", {"pan", "panfine", "tilt", "tiltfine"}, false}};
    // The live look of the Position preset: the head pointing at the centre.
    const DemoFixture& headFixture = rig[static_cast<std::size_t>(head - 1)];
    for (const char* role : {"pan", "tilt"})
        ctx.show.dmxLevels[static_cast<std::size_t>(roleAddress(headFixture, role))] = 128;
    for (const Preset& p : presets) {
        setFilenameToLoadPresets(preset, p.type);
        std::string file = p.name;
        const std::string error =
            makeCustomPresetFile(preset, ctx, onlyHead, file, {"", p.channels, false, p.byName});
        if (!error.empty()) {
            std::fprintf(stderr, "gen_demo_show: %s\n", error.c_str());
            return false;
        }
        std::printf("wrote %s\n", file.c_str());
    }
    return true;
}

// The demo show as an operator patches it: each kind of fixture loaded from the shipped
// library into the profile editor and patched at its start channel with the patch dialog's
// starting options, the show saved by every patch.
bool writeShow(const std::filesystem::path& out, const std::vector<DemoFixture>& rig)
{
    ConsolePrompter prompter;
    ShowContext ctx(out, prompter);
    ShowState& show = ctx.show;
    show.channelCount = kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);
    show.currentConfigurationFile = std::string(kShowName) + ".ACF";
    show.setCurrentConfiguration(kShowName);
    // The three sequences are MASTER shortcuts 2 to 4: each playback window lists its own.
    const char* sequences[] = {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"};
    for (std::size_t i = 0; i < std::size(sequences); ++i)
        show.masterShortcutFiles[i + 2] = std::string(kShowName) + "\\" + kPageName + "\\" + sequences[i] + ".ASQ";

    const std::filesystem::path folder = out / "Configurations";
    const std::filesystem::path file = folder / (std::string(kShowName) + ".ACF");
    std::string error;
    StageView stage(show, prompter);
    DeskPresetEvents desk;
    clsPalettePreset palettes(desk);
    // The patch makes the show's palette set and writes the show file; there is no top bar,
    // web remote, 3D view or matrix window around it.
    struct Neighbours final : PatchNeighbourPort {
        Neighbours(ShowContext& c, clsPalettePreset& p, const std::filesystem::path& o,
                   const std::filesystem::path& f, std::string& e)
            : ctx(c), palettes(p), out(o), folder(f.parent_path()), file(f), error(e)
        {
        }
        void refreshCurrentLayer() override {}
        void makePalleteDirectories() override { PaletteFolders(out, ctx.show.currentConfigurationFile).make(); }
        void addPropertiesToCollection() override { brillor::addPropertiesToCollection(palettes, ctx.show); }
        void createPaletteFiles() override { brillor::createPaletteFiles(palettes, ctx); }
        void fixPresetsForFixtureRemove(int32_t) override {}
        void updateWebInterface() override {}
        void closeVisualizer() override {}
        void openVisualizer() override {}
        void showMatrixAddressing(const std::string&) override {}
        void programmingMode() override {}
        void refreshPaletteButtons() override {}
        void openColourTab() override {}
        void loadGroupMenuItem(int32_t, const std::string&) override {}
        void saveConfiguration() override
        {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            try {
                error = writeFileAtomically(file, ShowFile::write(captureShowFile(ctx.show)));
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        // No event loop runs here to give the save a turn of its own: it is written at once.
        void saveConfigurationSoon() override { saveConfiguration(); }
        void finishPendingSave() override {}
        ShowContext& ctx;
        clsPalettePreset& palettes;
        std::filesystem::path out, folder, file;
        std::string& error;
    } program(ctx, palettes, out, file, error);
    StagePatchWindows windows(stage, program);
    PatchCommit commit(ctx, stage, stage.analyses(), windows);

    // One patch per kind, in rig order.
    for (std::size_t i = 0; i < rig.size();) {
        const DemoFixture& first = rig[i];
        std::size_t n = 1;
        while (i + n < rig.size() && rig[i + n].typeName == first.typeName)
            ++n;
        const auto profileFile = out / "Fixtures" / "Generic" / (first.typeName + ".FIX");
        if (!loadFixtureSub(ctx.profileWorkspace(), profileFile).loaded) {
            std::fprintf(stderr, "gen_demo_show: cannot load %s\n", profileFile.string().c_str());
            return false;
        }
        PatchRequest request;
        request.startText = std::to_string(first.startChannel);
        request.countText = std::to_string(n);
        const PatchOutcome outcome = commit.commit(request);
        if (!outcome.ok() || !error.empty()) {
            std::fprintf(stderr, "gen_demo_show: patching %s: %s%s\n", first.typeName.c_str(), outcome.message.c_str(),
                         error.c_str());
            return false;
        }
        // The sequences address the channels by the rig's roles: they must be where the patch put them.
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t r = 0; r < rig[i + k].roles.size(); ++r) {
                const auto c = static_cast<std::size_t>(rig[i + k].startChannel) + r;
                if (show.channelFunction[c] != rig[i + k].roles[r]) {
                    std::fprintf(stderr, "gen_demo_show: channel %zu is %s, not %s\n", c,
                                 show.channelFunction[c].c_str(), rig[i + k].roles[r].c_str());
                    return false;
                }
            }
        i += n;
    }
    // Two views besides "View 1", empty as "Add View" makes them: the rig stays in "View 1".
    show.viewNames[1] = "Wash";
    show.viewNames[2] = "Spots";
    // Two fixture groups, as "Create Group From Selected Fixtures" stores them.
    show.extras.groupNames[1] = "Pars";
    show.extras.groupMembers[1] = "5,6,7,8,";
    show.extras.groupNames[2] = "Dimmers";
    show.extras.groupMembers[2] = "1,2,3,4,";
    // The pixel matrix "Wall": 8 x 4 RGB pixels from channel 101, patched as the patch
    // dialog's matrix option does, into a view of its own.
    {
        const auto profileFile = out / "Fixtures" / "Generic" / "Generic RGB Par.FIX";
        if (!loadFixtureSub(ctx.profileWorkspace(), profileFile).loaded) {
            std::fprintf(stderr, "gen_demo_show: cannot load %s\n", profileFile.string().c_str());
            return false;
        }
        PatchRequest request;
        request.startText = "101";
        request.countText = "32";
        request.matrix = true;
        request.widthText = "8";
        request.matrixName = "Wall";
        request.autoGroups = false;
        const PatchOutcome outcome = commit.commit(request);
        if (!outcome.ok() || !error.empty()) {
            std::fprintf(stderr, "gen_demo_show: patching Wall: %s%s\n", outcome.message.c_str(), error.c_str());
            return false;
        }
    }
    windows.saveConfiguration();
    if (!error.empty()) {
        std::fprintf(stderr, "gen_demo_show: saving the views: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return writePalettes(ctx, rig);
}

// The colour chase as programmed: the moving head's colour and gobo chosen from the palettes
// in its steps, kept beside it as preset events.
bool writeChaseEvents(const std::filesystem::path& chase, const std::vector<DemoFixture>& rig)
{
    int32_t head = 0;
    for (std::size_t k = 0; k < rig.size(); ++k)
        if (rig[k].typeName == "Generic Moving Head 16bit")
            head = static_cast<int32_t>(k) + 1;
    DeskPresetEvents desk;
    clsPalettePreset events(desk);
    const struct {
        const char* type;
        const char* name;
        int32_t step;
    } applied[] = {{"Color", "Red", 1}, {"Gobo", "Gobo 2", 2}, {"Color", "Blue", 3}};
    for (const auto& a : applied) {
        clsEvent e;
        e.eventType = a.type;
        e.eventName = a.name;
        e.eventStepNumber = a.step;
        e.setEventFixtureNumbers(std::to_string(head) + ",");
        events.myEventCollection->push_back(e);
    }
    const std::string error = saveMyEventCollection(events, presetEventsPath(chase), SequenceFile::readShape(chase).steps);
    if (!error.empty()) {
        std::fprintf(stderr, "gen_demo_show: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A preview picture: 77 x 27 pixels, 24-bit, a left-to-right blend of two colours, the
// layout of the pictures the Save Sequence Button dialog writes beside a sequence.
bool writePreview(const std::filesystem::path& file, std::array<uint8_t, 3> from, std::array<uint8_t, 3> to)
{
    constexpr int w = 77, h = 27;
    const std::string bytes = bmpBytes(w, h, [&](int32_t x, int32_t) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) // red, green, blue
            rgb = rgb << 8 | static_cast<uint32_t>(from[c] + (to[c] - from[c]) * x / (w - 1));
        return rgb;
    });
    return writeFileAtomically(file, bytes).empty();
}

// "Page 2": a button group "Front Wash" holding two buttons, one button beside it, a multi
// button "All Looks" of Page 1's three sequences, an auto-pilot "Tour" of Page 2's three
// sequences at a minute each, a timeline "Demo Timeline", stored places for all six and a
// preview for the first.
bool writeSecondPage(const std::filesystem::path& out, const std::vector<DemoFixture>& rig)
{
    const std::filesystem::path page = SequenceFile::pageFolder(out, kShowName, "Page 2");
    std::error_code ec;
    std::filesystem::create_directories(page, ec);
    if (ec)
        return false;
    bool ok = save(page / "Wash Chase.ASQ", colourChase(rig));
    ok = save(page / "Slow Fade.ASQ", dimmerFade(rig)) && ok;
    ok = save(page / "Sweep.ASQ", panTiltSweep(rig)) && ok;
    ok = writePreview(page / "Wash Chase.bmp", {0xFF, 0x20, 0x20}, {0x20, 0x40, 0xFF}) && ok;
    auto step = [](const char* pageName, const char* name) {
        clsSequence d;
        d.myPage = pageName;
        d.theName = name;
        d.releaseActive = true;
        d.timeBool = true;
        d.theTime = 1;
        return d;
    };
    std::vector<clsSequence> looks;
    for (const char* name : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"}) {
        clsSequence d;
        d.myPage = kPageName;
        d.theName = name;
        looks.push_back(d);
    }
    ok = MultiButtonFile::save(page / "All Looks.MUL", looks, false).empty() && ok;
    // The timeline "Demo Timeline": Page 1's three buttons at 0, 5 and 10 s, all stopped at 20 s.
    const auto button = [](const char* name, const char* start) {
        return ScheduleRowRecord{"Sequence Button", std::string(kShowName) + "\\" + kPageName + "\\" + name + ".ASQ",
                                 "Relative Time",   start, "", "1", ""};
    };
    ok = saveSchedule(page / "Demo Timeline.ASC",
                      {button("Colour Chase", "00:00:00.00"), button("Dimmer Fade", "00:00:05.00"),
                       button("Pan Tilt Sweep", "00:00:10.00"),
                       ScheduleRowRecord{"Stop All Playbacks", "Not Applicable", "Relative Time", "00:00:20.00", "",
                                         "", ""}})
             .empty() &&
         ok;
    ok = MultiButtonFile::save(page / "Tour.ATO",
                               {step("Page 2", "Wash Chase"), step("Page 2", "Slow Fade"), step("Page 2", "Sweep")}, false)
             .empty() &&
         ok;
    const auto settings = page / "pageSetting.ini";
    struct Place {
        const char *name, *top, *left, *group;
    };
    for (const Place& p : {Place{"Wash Chase", "1160", "580", "1"}, Place{"Slow Fade", "2320", "580", "1"},
                           Place{"Sweep", "585", "4060", "0"}, Place{"All Looks", "585", "5220", "0"},
                           Place{"Tour", "585", "6380", "0"}, Place{"Demo Timeline", "585", "7540", "0"}}) {
        ok = writeIniString(settings, p.name, "x", p.top) && ok;
        ok = writeIniString(settings, p.name, "y", p.left) && ok;
        ok = writeIniString(settings, p.name, "group", p.group) && ok;
    }
    const std::pair<const char*, const char*> group[] = {{"top", "1000"},   {"left", "400"},   {"width", "2400"},
                                                         {"height", "3400"}, {"color", "33023"}, {"name", "Front Wash"}};
    for (const auto& [key, value] : group)
        ok = writeIniString(settings, "1", key, value) && ok;
    return ok;
}

// "Warm Chase": an RGB profile of red, orange and amber over 12 steps, phase offset 1. Its
// palette button picture is drawn by the program the first time the RGB tab lists it.
bool writeWarmChase(const std::filesystem::path& out)
{
    std::error_code ec;
    std::filesystem::create_directories(out / "RGB", ec);
    const RgbProfile warm{{0x0000FF, 0x0080FF, 0x00C0FF}, 12, 1, 0, true};
    return !ec && RgbProfileFile::save(out / "RGB" / "Warm Chase.ACP", warm).empty();
}

// The shape library's two shapes, 20 steps each about the middle: "Circle" and
// "Figure Eight" (pan twice round while tilt goes once). Their pictures are drawn by the
// program at its first start.
bool writeDemoShapes(const std::filesystem::path& out)
{
    std::error_code ec;
    std::filesystem::create_directories(out / "Shapes", ec);
    if (ec)
        return false;
    constexpr int kSteps = 20;
    constexpr double kRadius = 100.0;
    // Pan as a cosine of turns × the angle (a sine for the eight), tilt as a sine of it.
    auto shape = [&](int panTurns) {
        ShapeFile file;
        for (int s = 0; s < kSteps; ++s) {
            const double a = 2.0 * 3.14159265358979 * s / kSteps;
            const double pan = panTurns == 1 ? std::cos(a) : std::sin(panTurns * a);
            file.points.push_back({static_cast<int16_t>(std::lround(127 + kRadius * pan)),
                                   static_cast<int16_t>(std::lround(127 + kRadius * std::sin(a)))});
        }
        return file;
    };
    return writeShapeFile(out / "Shapes" / "Circle.ASH", shape(1)).empty() &&
           writeShapeFile(out / "Shapes" / "Figure Eight.ASH", shape(2)).empty();
}

// The Media tab's one picture, our own: a stage wash fading from amber at the top to deep
// blue, 64 x 48 pixels, under the name an import gives a first file.
bool writeMediaPicture(const std::filesystem::path& out)
{
    const std::filesystem::path folder = out / "Palettes" / kShowName / "Misc3";
    std::error_code ec;
    std::filesystem::create_directories(folder / "VideoThumbnails", ec);
    if (ec)
        return false;
    constexpr int w = 64, h = 48;
    const std::string bytes = bmpBytes(w, h, [&](int32_t x, int32_t y) {
        const uint32_t red = static_cast<uint32_t>(0xFF - 0xE0 * y / (h - 1));
        const uint32_t green = static_cast<uint32_t>(0xA0 - 0x80 * y / (h - 1));
        const uint32_t blue = static_cast<uint32_t>(0x20 + 0xB0 * y / (h - 1));
        // A soft spot of light in the middle of the stage.
        const int dx = x - w / 2, dy = y - h / 3;
        const uint32_t lift = dx * dx + dy * dy < 120 ? 0x30 : 0;
        auto clamp = [](uint32_t v) { return v > 0xFF ? 0xFFu : v; };
        return clamp(red + lift) << 16 | clamp(green + lift) << 8 | clamp(blue + lift);
    });
    return writeFileAtomically(folder / "A1-Stage Wash.bmp", bytes).empty();
}

// The matrix editor's still-picture library: a 16 x 8 picture of 2-pixel rainbow stripes
// (one stripe per column of the demo's 8 x 4 "Wall") and a 64 x 32 JPEG of a sunset.
bool writeMatrixPictures(const std::filesystem::path& out)
{
    const std::filesystem::path folder = out / "images" / "MatrixImages";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    constexpr uint32_t stripes[] = {0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0x8000FF, 0xFFFFFF};
    const std::string bmp = bmpBytes(16, 8, [&](int32_t x, int32_t) { return stripes[x / 2]; });
    if (!writeFileAtomically(folder / "Stripes.bmp", bmp).empty())
        return false;
    QImage sunset(64, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Sky from deep blue to orange, a yellow sun low in the middle, dark sea below.
            const int dx = x - 32, dy = y - 20;
            const bool sun = dx * dx + dy * dy < 64;
            const bool sea = y >= 22;
            const int t = y * 255 / 21;
            QRgb c = qRgb(40 + t * 215 / 255, 20 + t * 120 / 255, 120 - t * 100 / 255);
            if (sea)
                c = qRgb(10, 30 + (x * 7 + y * 13) % 40, 70);
            else if (sun)
                c = qRgb(255, 230, 60);
            sunset.setPixel(x, y, c);
        }
    return sunset.save(QString::fromStdString((folder / "Sunset.jpg").string()), "JPG", 90);
}

// The show's shortcut files: key J latches "Pan Tilt Sweep", note 60 on MIDI channel 1
// toggles "Dimmer Fade", and the wing's first strip fader (controller 48) runs and dims
// "Colour Chase", all on Page 1.
bool writeShortcuts(const std::filesystem::path& out)
{
    ShortcutFiles files(out / "Sequences" / kShowName);
    files.keys().assignButton("J", "Pan Tilt Sweep", kPageName, true);
    files.notes().assignButton("60,1", "1", "Dimmer Fade", kPageName, true, false);
    files.notes().assignButton("48,33", "33", "Colour Chase", kPageName, true, false);
    return std::filesystem::exists(files.keys().file()) && std::filesystem::exists(files.notes().file());
}

// "Colour Chase" switches on every day at 07:30 PM.
bool writeTimers(const std::filesystem::path& out)
{
    ButtonTimersFile timer(out / "Sequences" / kShowName, kPageName, "Colour Chase");
    timer.onTime = {19, 30};
    timer.onDays[0] = true;
    return timer.save().empty();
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
    ok = writeSecondPage(out, rig) && ok;
    ok = writeShow(out, rig) && ok;
    ok = writeChaseEvents(page / "Colour Chase.ASQ", rig) && ok;
    ok = writeWarmChase(out) && ok;
    ok = writeDemoShapes(out) && ok;
    ok = writeMediaPicture(out) && ok;
    ok = writeMatrixPictures(out) && ok;
    ok = writeShortcuts(out) && ok;
    ok = writeTimers(out) && ok;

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
