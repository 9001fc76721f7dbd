/*
 * Builds a complete JoystickTab over a small show held in memory, so a test can drive the tab and
 * then check channel levels, owners and the order of outside calls. The constructor defines types,
 * places fixtures, adds the playbacks and clears the log. From then on the generator, the fake
 * playbacks and Stage append to the one shared log, which calls() filters by prefix. What the tab
 * gets back is steered through fields such as selected, autoRecordFails and generator.applyFiles.
 */
#pragma once
// A small show for the Joystick tab: three moving heads with pan, pan fine, tilt and tilt fine
// (fixtures 1, 2 and 6), a par without pan (3), a scanner with pan and tilt but no fine
// channels (4), a pan-only type (5) and a tilt-only type (7). Two fake playbacks answer the
// priority gate; a recording shape generator and the stage's calls land in `log`.

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/JoystickTab.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/show/ShowState.h"
#include "support/FakePlaybackWindow.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallPresetShow.h"
#include "support/TempDir.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {

// Records every generator call as text; a shape file is applied when `applyFiles`.
class RecordingShapeGenerator final : public ShapeGeneratorService {
public:
    explicit RecordingShapeGenerator(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    bool applyFiles = true;
    // The entry holds the file name without its folder, then both sizes and the centre, as in
    // "gen:file a.shp 100/200 @128/64"; the three flags are left out. It is written before the
    // answer, so a refused file is logged too.
    bool ShapeGenerator(bool, bool, const std::filesystem::path& file, int32_t x, int32_t y, int32_t cx, int32_t cy,
                        bool) override
    {
        add("file " + file.filename().string() + " " + std::to_string(x) + "/" + std::to_string(y) + " @" +
            std::to_string(cx) + "/" + std::to_string(cy));
        return applyFiles;
    }
    void setSize(int32_t x, int32_t y, int32_t shift, int32_t offset) override
    {
        add("size " + std::to_string(x) + "/" + std::to_string(y) + " shift " + std::to_string(shift) + " offset " +
            std::to_string(offset));
    }
    void setCenter(int32_t pan, int32_t tilt) override
    {
        add("centre " + std::to_string(pan) + "/" + std::to_string(tilt));
    }
    void setCenterForAllSelected() override { add("centres of selected"); }
    void activateForm() override { add("activate"); }
    void ShiftShape_Click() override { add("shift"); }
    // RotateTXT is inherited, and its text is read at the moment of the call, so the entry shows
    // what had been set before the click.
    void Command1_Click() override { add("rotate " + RotateTXT); }
    void makeCircle() override { add("makeCircle"); }
    void makefigureEight() override { add("makefigureEight"); }
    void makeVerticalLine() override { add("makeVerticalLine"); }
    void makeHorizontalLine() override { add("makeHorizontalLine"); }
    void makeAtomic() override { add("makeAtomic"); }
    void makeWiggle() override { add("makeWiggle"); }
    void makeSine() override { add("makeSine"); }
    void makePingPong() override { add("makePingPong"); }
    void makeDiagonal() override { add("makeDiagonal"); }
    void makeRandom() override { add("makeRandom"); }
    void makeNone() override { add("makeNone"); }

private:
    // The prefix keeps generator entries apart from those of the stage and the playbacks in the
    // same log.
    void add(const std::string& call) { log_->push_back("gen:" + call); }
    std::shared_ptr<CallLog> log_;
};

struct JoystickRig {
    static constexpr int32_t kPad = 5300; // a usable span of 5000 twips

    // Types come before fixtures because place() reads the type's pan and tilt channels. The rig
    // must stay where it was built: the window factory captures this, and Stage keeps a reference
    // to the rig.
    JoystickRig()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        type(1, "Spot", {"pan", "panfine", "tilt", "tiltfine", "dimmer"});
        type(2, "Par", {"dimmer", "red"});
        type(3, "Scanner", {"pan", "tilt", "dimmer"});
        type(4, "Pan Only", {"pan", "dimmer"});
        type(5, "Tilt Only", {"tilt"});
        place(1, "Head A", 1, 1);
        place(2, "Head B", 1, 11);
        place(3, "Par", 2, 21);
        place(4, "Scanner", 3, 31);
        place(5, "Panner", 4, 41);
        place(6, "Head C", 1, 51);
        place(7, "Tilter", 5, 61);
        show.fixtureCount = 7;
        registry.setWindowFactory([this] {
            auto w = std::make_unique<FakePlaybackWindow>(log);
            // The factory gives the window away and keeps a plain pointer in the order of
            // creation, which is what lets playback(1) find the first window.
            windows.push_back(w.get());
            return w;
        });
        registry.clkAddPlaybackControl(1, false, false, false);
        registry.clkAddPlaybackControl(2, false, false, false);
        // Drops what adding the playbacks may have logged, so a test sees entries from its own
        // actions.
        log->clear();
        tab.pad.setSize(kPad, kPad);
    }

    void type(int slot, const std::string& name, const std::vector<std::string>& roles)
    {
        ClsFixture& t = SmallPresetShow::typeIn(show, slot, name, roles);
        // Has to run before a fixture of this type is placed, since place() copies the channels
        // found here and does not follow later changes to the type.
        t.findColorGoboDimmerChannels();
    }
    // Places a fixture and notes its absolute pan and tilt channels as the patch does.
    void place(int f, const std::string& name, int16_t typeSlot, int32_t start)
    {
        PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
        p.fixtureNames = name;
        p.fixtureType = typeSlot;
        p.fixtureStartChannel = start;
        const ClsFixture& t = show.fixtureTypeSlot(typeSlot);
        // A role is a position within the fixture counted from 1, and 0 means the type lacks it.
        // With start 11, role 3 gives 11 + 3 - 1 = 13, while role 0 stays 0 and does not become
        // channel 10.
        auto abs = [start](int32_t role) { return role > 0 ? start + role - 1 : 0; };
        p.fixturePanChannel = abs(t.panChannel);
        p.fixturePanFineChannel = abs(t.panFineChannel);
        p.fixtureTiltChannel = abs(t.tiltChannel);
        p.fixtureTiltFineChannel = abs(t.tiltFineChannel);
    }

    JoystickServices services()
    {
        JoystickServices s{show, peers, ops, generator, stage};
        s.programFolder = dir.path();
        return s;
    }

    // The channel number is the index itself in these arrays, with no 1 taken off, unlike
    // playback() below.
    int32_t level(int32_t c) const { return show.dmxLevels[static_cast<std::size_t>(c)]; }
    void setLevel(int32_t c, int32_t v) { show.dmxLevels[static_cast<std::size_t>(c)] = v; }
    int32_t owner(int32_t c) const { return show.channelOwner[static_cast<std::size_t>(c)]; }
    bool marked(int32_t c) const { return show.chaserRecordMarks[static_cast<std::size_t>(c)] != 0; }
    // Playbacks count from 1 and the vector from 0; at() throws for a number that has no window.
    FakePlaybackWindow& playback(int32_t n) { return *windows.at(static_cast<std::size_t>(n - 1)); }
    // Returns, in order, the entries that start with the prefix: "gen:" gives the generator's
    // calls, "highlight " the highlighted fixtures, and an empty prefix the whole log.
    std::vector<std::string> calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : *log)
            if (c.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    // Members are built in this order and destroyed in reverse. The folder comes first so that it
    // outlives what was given its path; log precedes the generator that shares it, and registry
    // precedes ops and peers.
    TempDir dir;
    ScriptedPrompter prompter;
    ShowState show;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    PlaybackRegistry registry{show, dir.path(), prompter};
    PlaybackOperations ops{registry};
    RegistryPlaybackPeers peers{registry};
    RecordingShapeGenerator generator{log};
    std::vector<FakePlaybackWindow*> windows;
    std::set<int32_t> selected;
    std::vector<std::string> logged;
    std::vector<std::string> messages;
    bool autoRecordFails = false;

    // The stage, the desk and the windows the tab reaches: the selection above, each call
    // written to the log.
    struct Stage final : JoystickPort {
        explicit Stage(JoystickRig& rig) : r(rig) {}
        bool isSelected(int32_t f) const override { return r.selected.count(f) > 0; }
        void autoRecord() override
        {
            // Logged before the throw, so a test of the failing case still sees that recording was
            // attempted.
            r.log->push_back("autoRecord");
            if (r.autoRecordFails)
                throw std::runtime_error("step gone");
        }
        void releaseAllHighlight(int32_t except) override { r.log->push_back("release " + std::to_string(except)); }
        void highlightFixture(int32_t f) override { r.log->push_back("highlight " + std::to_string(f)); }
        std::string selectList() const override
        {
            // The set is sorted and each number is followed by a comma: fixtures 6 and 1 give
            // "1,6,", and no selection gives an empty string.
            std::string list;
            for (int32_t f : r.selected)
                list += std::to_string(f) + ",";
            return list;
        }
        void showUndoCount(int32_t n) override { r.log->push_back("undo " + std::to_string(n)); }
        // Texts go to vectors of their own, so they do not disturb checks on the order of calls in
        // the rig's log.
        void log(const std::string& text) override { r.logged.push_back(text); }
        void message(const std::string& text) override { r.messages.push_back(text); }
        void movePointer(float x, float y) override
        {
            // The cast drops the fraction, so 12.9 is logged as 12.
            r.log->push_back("pointer " + std::to_string(static_cast<int>(x)) + "," +
                             std::to_string(static_cast<int>(y)));
        }
        void hideMouse() override { r.log->push_back("hide"); }
        void showMouse() override { r.log->push_back("show"); }
        void tabChanged() override {}
        JoystickRig& r;
    };
    Stage stage{*this};
    // Comes last because services() uses show, peers, ops, generator, stage and dir, which must
    // all be built by then.
    JoystickTab tab{services()};
};

} // namespace brillor::test
