/*
 * Sets up what a PresetApplier needs to run against real preset files in a temporary folder, with
 * the rig itself as the applier's port. A test writes a file with writePreset() from records made
 * by record(), sets levels, owners or the selection, and calls apply(). It then reads the results
 * through level(), owner(), log and appLog(). The show, the preset object and the file cache live
 * as long as the rig, so one press can affect the next.
 */
#pragma once
// A small show for applying presets live: the preset show's moving head (1), RGB par (2),
// dimmer (3) and scanner (4), then a CMY fixture (5), a cyan-only fixture (6), an RGBWA par
// (7), a four-cell bar (8), a colour-wheel type with RGB (9), a second four-cell bar (10) and
// a second moving head (11). Two fake playbacks, 1 and 2, answer the priority gate; the
// applier's auto-record lands in `log`.

#include "engine/core/AppLog.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetApplier.h"
#include "engine/palettes/UsfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"
#include "support/FakePlaybackWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor::test {

struct LivePresetRig : LivePresetPort {
    LivePresetRig()
    {
        SmallPresetShow base;
        ClsFixture& cmy = base.type(5, "CMY", {"cyan", "magenta", "yellow"});
        (void)cmy;
        base.type(6, "Cyan Only", {"cyan"});
        ClsFixture& rgbwa = base.type(7, "RGBWA", {"red", "green", "blue", "white", "amber"});
        SmallPresetShow::range(rgbwa, 1, 1, "Deep", 50, 60);
        // The names run red1, green1, blue1, red2 and so on to blue4, then amber1 and white1: 14
        // in all. Bar A therefore takes channels 23 to 36, just below the wheel at 37, and Bar B
        // takes 41 to 54, just below the head at 55.
        std::vector<std::string> cells;
        for (int k = 1; k <= 4; ++k)
            for (const char* c : {"red", "green", "blue"})
                cells.push_back(c + std::to_string(k));
        cells.push_back("amber1");
        cells.push_back("white1");
        base.type(8, "Cell Bar", cells);
        base.type(9, "Wheel RGB", {"color", "red", "green", "blue"});
        base.place(5, "CMY", 5, 14);
        base.place(6, "Cyan", 6, 17);
        base.place(7, "RGBWA", 7, 18);
        base.place(8, "Bar A", 8, 23);
        base.place(9, "Wheel", 9, 37);
        base.place(10, "Bar B", 8, 41);
        base.place(11, "Head B", 1, 55);
        base.show.fixtureCount = 11;
        for (int f : {2, 5, 6, 7, 8, 9, 10})
            base.show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer = true;
        // The show is copied here, so changes to base after this line would not reach the applier;
        // base itself ends with the constructor.
        ctx.show = base.show;
        ctx.show.currentConfigurationFile = "Demo.ACF";
        // Makes the folders for the same configuration name that writePreset() uses, so they exist
        // before a test writes its first file.
        PaletteFolders(dir.path(), "Demo.ACF").make();
        preset.currentTypeName = "Color";
        // The registry gets the window and the rig keeps a plain pointer for playback(), in the
        // order of creation.
        registry.setWindowFactory([this] {
            auto w = std::make_unique<FakePlaybackWindow>(log);
            windows.push_back(w.get());
            return w;
        });
        registry.clkAddPlaybackControl(1, false, false, false);
        registry.clkAddPlaybackControl(2, false, false, false);
        log->clear();
    }

    LivePresetServices services()
    {
        return LivePresetServices{ctx, peers, ops, *this, &presetFiles};
    }
    // LivePresetPort.
    bool isSelected(int32_t f) const override { return selected.count(f) > 0; }
    // Notes the list but leaves selected alone, so isSelected() goes on answering with what the
    // test put there.
    void selectFixtures(std::string_view list) override { selectedLists.emplace_back(list); }
    void autoRecord() override { log->push_back("autoRecord"); }
    bool liveMode() const override { return liveModeOn; }
    PresetApplier applier() { return PresetApplier(preset, services()); }

    void writePreset(const std::string& name, std::vector<PresetChannelRecord> records, const std::string& type = "Color")
    {
        PresetFile file;
        file.records = std::move(records);
        file.trailer.presetName = name;
        const auto path = PaletteFolders(dir.path(), "Demo.ACF").presetFile(type, name);
        // A failed write ends this function and marks the test as failed, but the calling test
        // runs on, as a fatal assertion returns from its own function only.
        ASSERT_EQ(UsfFile::write(path, file), "");
    }
    static PresetChannelRecord record(int32_t fixture, std::optional<std::string> property, std::string role,
                                      int32_t value = 0)
    {
        return PresetChannelRecord{"", fixture, value, 0, std::move(property), std::move(role)};
    }
    // Each call makes a new applier over the same preset, show and cache, so what carries over
    // between two presses comes from those and not from the applier.
    void apply(std::string name, int32_t overRide = -1, bool addWhiteAmber = false)
    {
        PresetApplier a = applier();
        a.executePreset(name, overRide, addWhiteAmber);
    }

    int32_t level(int32_t c) const { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; }
    void setLevel(int32_t c, int32_t v) { ctx.show.dmxLevels[static_cast<std::size_t>(c)] = v; }
    int32_t owner(int32_t c) const { return ctx.show.channelOwner[static_cast<std::size_t>(c)]; }
    void setOwner(int32_t c, int16_t p) { ctx.show.channelOwner[static_cast<std::size_t>(c)] = p; }
    FakePlaybackWindow& playback(int32_t n) { return *windows.at(static_cast<std::size_t>(n - 1)); }
    // A log file that was never created reads as empty, so a test can check that nothing was
    // logged.
    std::string appLog() const { return std::filesystem::exists(ctx.appLog()) ? readFileBytes(ctx.appLog()) : ""; }

    // Declared first, so the folder is there when ctx and registry take its path and is removed
    // after they are gone.
    TempDir dir;
    // Kept between presses, as the running program keeps it.
    PresetFileCache presetFiles;
    ScriptedPrompter prompter;
    ShowContext ctx{dir.path(), prompter};
    DeskPresetEvents desk;
    clsPalettePreset preset{desk};
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    // Refers to ctx.show, so ctx has to be declared above it; ops and peers in turn need the
    // registry.
    PlaybackRegistry registry{ctx.show, dir.path(), prompter};
    PlaybackOperations ops{registry};
    RegistryPlaybackPeers peers{registry};
    std::vector<FakePlaybackWindow*> windows;
    std::set<int32_t> selected;
    std::vector<std::string> selectedLists;
    bool liveModeOn = false;
};

} // namespace brillor::test
