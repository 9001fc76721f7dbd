/*
 * Sets up a small show and joins the real editing models to fakes for the control, the windows and
 * the desk selection, so a test can act on a model and read what reached the other side. The
 * constructor fills the show first, builds the scene from it, then hooks up the message, question
 * and key records and empties the control's calls. A test therefore starts with a built scene and
 * a clean call record. The models share one ShowState, so a change made through one is seen by the
 * others.
 */
#pragma once
// A show of four fixtures in a 3D view with the editing models over it: the options, the
// objects and the coordinate panel, a recording control and a desk selection whose stage
// marks and Fixture List rows a test sets and reads.

#include "engine/show/ChannelDisplayColours.h"
#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/SelectionPort.h"
#include "engine/visualizer/ThreeDObjects.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerViewOptions.h"
#include "FakeVisualizerWindow.h"
#include "support/FakeOrvixVisualizer.h"
#include "support/TempDir.h"

#include <set>
#include <string>
#include <vector>

namespace brillor::test {

// Marking changes the stage set and is also recorded, so tests can check both the result and the
// order of calls. Placing icons is only recorded, and no call changes the list rows.
class RecordingSelection final : public SelectionPort {
public:
    // Holds fixture numbers from 1, while listSelected holds rows from 0: fixture 3 is mark 3 but
    // row 2.
    std::set<int32_t> stage;        // marked icons
    std::set<int32_t> listSelected; // Fixture List rows (0-based)
    std::vector<std::string> calls;
    int32_t rows = 4;

    void clearStage() override
    {
        stage.clear();
        calls.push_back("clear");
    }
    void markStage(int32_t f) override
    {
        stage.insert(f);
        calls.push_back("mark " + std::to_string(f));
    }
    // Returns 0 for an empty stage, which is how a test brings about the division by zero in the x
    // spread.
    int32_t returnSelectCount() const override { return static_cast<int32_t>(stage.size()); }
    void placeStageIcons() override { calls.push_back("place"); }
    int32_t listRowCount() const override { return rows; }
    std::string listRowText(int32_t row) const override { return "Row " + std::to_string(row + 1); }
    bool isListRowSelected(int32_t row) const override { return listSelected.count(row) != 0; }
};

inline constexpr int32_t kRigScreen = 28800;

struct EditingRig {
    EditingRig()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureTypeCount = 1;
        show.fixtureTypeSlot(1).fixtureType = "Moving Yoke";
        show.extras.roomDimensions = {20, 20, 20};
        for (int32_t f = 1; f <= 4; ++f) {
            PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            p.fixtureType = 1;
            // Ten channels each: the fixtures start at 1, 11, 21 and 31.
            p.fixtureStartChannel = 1 + 10 * (f - 1);
            p.fixtureDimmerChannel = p.fixtureStartChannel;
            // 700 twips make one room unit and half the screen plus 5600 is the centre, so fixture
            // f stands at x = f: 22100 for fixture 3.
            p.fixtureIconLeft = kRigScreen / 2 + 5600 + 700 * f;
            p.fixtureIconTop = 1600;
            // Names are kept by start channel, not by fixture number: "Head 2" sits at channel 11.
            show.channelFixtureName[static_cast<std::size_t>(p.fixtureStartChannel)] = "Head " + std::to_string(f);
        }
        show.fixtureCount = 4;
        show.raisePatchChanged();
        build.buildScene();
        feed.load({}, home.path());
        // The callbacks hold this, so the rig must stay where it was built and not be copied or
        // moved.
        window.onMessage = [this](const std::string& t) { messages.push_back(t); };
        window.onAskYesNo = [this](const std::string& t) {
            questions.push_back(t);
            return answerYes;
        };
        window.onHotKey = [this](int32_t code, int32_t, bool down) {
            // Releases are left out, so one press counts once.
            if (down)
                hotKeys.push_back(code);
        };
        statusHeard = objects.statusWindow.subscribe([this](bool shown) { statusShown.push_back(shown); });
        // Drops the calls made by building the scene, which would otherwise mix with those of the
        // test.
        control.clear();
    }
    // The default x rotation carries the control's 0.03, as a real fixture pick would; object
    // picks pass their own angle.
    ScenePick pickOf(int32_t n, float x = 1, float y = 2, float z = 3, float rx = 10.03f, float ry = 20,
                     float rz = 30)
    {
        return {x, y, z, rx, ry, rz, n};
    }

    // Members are built in this order and the later ones take references to the earlier, so a
    // model has to stay below everything it is given.
    TempDir home;
    FakeSceneWindow sceneWindow;
    FakeCoordinateWindow window;
    ShowState show;
    FakeOrvixVisualizer control;
    ChannelDisplayColours colours;
    VisualizerFeed feed{show, control, colours};
    SceneBuild build{show, control, home.path(), kRigScreen, false, sceneWindow};
    VisualizerViewOptions options{show, control, feed, build, kRigScreen, sceneWindow};
    ThreeDObjects objects{show, control, build, home.path()};
    RecordingSelection selection;
    CoordinatePanel panel{show, control, build, objects, selection, options, window};
    std::vector<std::string> messages, questions;
    std::vector<int32_t> hotKeys;
    std::vector<bool> statusShown;
    // Stands below objects and statusShown, so it is destroyed before both.
    Subscription statusHeard;
    bool answerYes = true;
};

} // namespace brillor::test
