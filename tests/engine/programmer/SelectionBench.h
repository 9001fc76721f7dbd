#pragma once
// A small rig on two universes for the desk's selection commands: a 16-channel moving head
// at 101 with named ranges, an RGB par at 201, a one-channel dimmer at 513 (universe 2) and
// a second moving head at 301, all laid out on the stage (tiles in a row), with the
// commands wired to the stage as the running program wires them.

#include "engine/patch/StageHooks.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/patch/PatchBench.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {

// The stage's hooks and peers as the running program answers them for the selection
// commands: the Fixture List's rows, locate mode and the group marks once the commands are
// given; the palette's refresh, the running playbacks and the program warning are the
// test's to set (unset: nothing, false).
struct BenchStageHooks final : StageHooks, StrobeCaptionPort, PlaybackRunningPort, LayerButtonsPort {
    SelectionCommands* cmd = nullptr;
    std::function<void()> onRefreshButtons;
    std::function<bool()> onPlayBackRunning;
    std::function<void()> onShowProgramWarning;

    void selectListRow(int32_t row, bool selected) override
    {
        if (cmd)
            cmd->fixtureList.setRowSelected(row, selected);
    }
    bool fixtureListPressed() const override { return cmd && cmd->fixtureList.listPressed; }
    bool findFixtureMode() const override { return cmd && cmd->fixtureList.findFixtureMode; }
    void highLightFixture(int32_t f) override
    {
        if (cmd)
            cmd->locate.highLightFixture(f, false);
    }
    void checkGroupSelected(int32_t g) override
    {
        if (cmd)
            cmd->groups.checkGroupSelected(g);
    }
    void CheckHighLight() override {}
    void log(const std::string&) override {}
    void loadFixtureList() override {}
    void showFixturePopup(bool) override {}
    void showGroupsPopup() override {}
    void editFixtureProperties(int32_t) override {}
    void refreshButtons() override
    {
        if (onRefreshButtons)
            onRefreshButtons();
    }
    void selectionStepped() override {}
    void setStrobeCaptions(bool) override {}
    void refreshShape(int32_t) override {}
    void updateSelectedFixture3d(int32_t) override {}
    bool playBackRunning() const override { return onPlayBackRunning && onPlayBackRunning(); }
    void showProgramWarning() override
    {
        if (onShowProgramWarning)
            onShowProgramWarning();
    }
    void editMatrix(const std::string&) override {}
    void deleteMatrix() override {}
    void refreshCurrentLayer() override {}
    void programmingMode() override {}
    void changeButtonColors(const std::string&) override {}
};

struct SelectionBench : PatchBench {
    static inline const std::vector<std::string> kHeadRoles = {
        "pan",  "pan fine", "tilt",  "tilt fine", "shutter", "dimmer", "color", "gobo",
        "prism", "focus",   "zoom",  "iris",      "frost",   "speed",  "macro", "reset"};

    SelectionBench() : PatchBench(2)
    {
        head = place("Head 1", "Spot", 101, kHeadRoles);
        par = place("Par", "RGB Par", 201, {"red", "green", "blue"});
        dimmer = place("Dim", "Dimmer", 513, {"dimmer"});
        head2 = place("Head 2", "Spot", 301, kHeadRoles);
        ClsFixture& spot = ctx.show.fixtureTypeSlot(ctx.show.fixtures[static_cast<std::size_t>(head)].fixtureType);
        spot.panChannel = 1;
        spot.tiltChannel = 3;
        spot.colorChannel = 7;
        spot.goboChannel = 8;
        range(head, 5, 1, "Closed", 0);
        range(head, 5, 2, "Open Shutter", 200);
        range(head, 5, 3, "Open", 150);
        range(head, 6, 1, "full on", 250);
        range(head, 7, 1, "open", 10);
        range(head, 8, 1, "open", 20);
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f) {
            fixture(f).fixtureIconLeft = 100 + 2000 * (f - 1);
            fixture(f).fixtureIconTop = 0;
        }
        stage.setMainState(&ctx.mainState);
        stage.setDesk(&ctx.desk);
        stage.setHooks(&hooks);
        stage.setPeers(StagePeers{hooks, hooks, hooks});
        layOutAll();
        stage.setWindowSize(40000, 20000);
        hooks.cmd = &cmd;
        hooks.onRefreshButtons = [this] { ++refreshes; };
        cmd.fixtureList.load(ctx.show);
    }

    // Range i of channel c (1-based, within the fixture) of the fixture's type.
    void range(int32_t f, int c, int i, const std::string& name, int32_t upper)
    {
        ClsFixture& t = ctx.show.fixtureTypeSlot(fixture(f).fixtureType);
        t.setProperties(i, rangeColumnOf(c), name);
        t.setToo(i, rangeColumnOf(c), upper);
    }
    ClsFixture& typeOf(int32_t f) { return ctx.show.fixtureTypeSlot(fixture(f).fixtureType); }

    void click(int32_t f, int shift = 0)
    {
        const FixtureIcon& t = stage.icon(f);
        stage.Form_MouseDown(1, shift, t.Left + 10, t.Top + 10);
        stage.Form_MouseUp(1, shift, t.Left + 10, t.Top + 10);
    }
    std::set<int32_t> selected() const
    {
        std::set<int32_t> s;
        for (int32_t f = 1; f <= stage.iconCount(); ++f)
            if (stage.isSelected(f))
                s.insert(f);
        return s;
    }
    std::set<int32_t> rows() const
    {
        std::set<int32_t> s;
        for (int32_t r = 0; r < cmd.fixtureList.rowCount(); ++r)
            if (cmd.fixtureList.isRowSelected(r))
                s.insert(r);
        return s;
    }
    int32_t& level(int32_t c) { return ctx.show.dmxLevels[static_cast<std::size_t>(c)]; }
    bool marked(int32_t c) const { return ctx.show.chaserRecordMarks[static_cast<std::size_t>(c)] != 0; }

    BenchStageHooks hooks;
    SelectionCommands cmd{ctx, stage, hooks};
    int32_t head = 0, par = 0, dimmer = 0, head2 = 0;
    int refreshes = 0;
};

} // namespace brillor::test
