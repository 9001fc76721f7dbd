#pragma once
// The visualizer's coordinate panel: a pick in the 3D view (or from the drop-down list of
// fixtures) chooses the fixture or object to edit and fills the six boxes with its place
// and turns; Enter in a box, a label click or an arrow moves it. A typed fixture value
// also reaches every fixture selected in the Fixture List. The fixture picked in 3D
// becomes the stage's selection, and the stage's selection hands its fixture back. After
// each pick and key the places are read back into the show.

#include "engine/show/ShowState.h"
#include "engine/visualizer/OrvixVisualizer.h"

#include <array>
#include <string>
#include <vector>

namespace brillor {

class SceneBuild;
class SelectionPort;
class ThreeDObjects;
class VisualizerViewOptions;

inline constexpr const char* kFixtureListCaption = "Select Fixture To Move";
inline constexpr const char* kCoordinateErrorPrefix = "Error in Coordinate Text Change: ";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kTypeMismatch = "Type mismatch";
inline constexpr const char* kEditingRefused = "The current user mode does not allow changing the 3D layout.";
inline constexpr int32_t kEnterKey = 13;
inline constexpr int32_t kDeleteKey = 46;
inline constexpr int32_t kBackspaceKey = 8;

// What the panel asks of the window it sits in.
class CoordinateWindowPort {
public:
    virtual ~CoordinateWindowPort() = default;
    // The window is visible (the stage's hand-over refills the list only then).
    virtual bool windowVisible() const = 0;
    // OK-only message; Yes/No question (true for Yes).
    virtual void message(const std::string& text) = 0;
    virtual bool askYesNo(const std::string& question) = 0;
    // The user mode allows placing, inserting and deleting.
    virtual bool editingAllowed() const = 0;
    // The desk's hot keys.
    virtual void hotKey(int32_t keyCode, int32_t shift, bool down) = 0;
    // The boxes, the list or the title changed: the view shows them again.
    virtual void changed() = 0;
};

// A value as the boxes show it ("##0.00").
std::string coordinateText(double value);

class CoordinatePanel {
public:
    CoordinatePanel(ShowState& show, OrvixVisualizer& control, SceneBuild& build, ThreeDObjects& objects,
                    SelectionPort& selection, const VisualizerViewOptions& options, CoordinateWindowPort& window);

    // Boxes 0..5 (x, y, z, rotations about x, y, z) and 6 (the title line).
    std::array<std::string, 7> boxes{"1", "1", "1", "1", "1", "1", "Text1"};
    // The drop-down: its items (one per fixture) and its button's caption.
    std::vector<std::string> dropDownItems;
    std::string dropDownCaption = kFixtureListCaption;
    bool panelShown = false;

    int32_t editedFixture = 0;
    bool fixtureEditActive = false;
    bool objectEditActive = false;

    // Events of the 3D view.
    void fixturePicked(const ScenePick& pick);
    void objectPicked(const ScenePick& pick);
    // A fixture the stage view (or a 3D pick) hands over.
    void updateSelectedFixture(int32_t fixture);
    // The drop-down opens; an item k (from 1) is picked.
    void dropDown();
    void dropDownItemClick(int32_t k);
    void showFixtureCoordinates(int32_t fixture);
    void markPickedFixture(int32_t fixture);
    void showCoordinatePanel() { panelShown = true; }

    // A key in box k; Enter applies the box. False when the box text was refused (the
    // message is out, nothing applied, no read-back).
    bool boxKeyDown(int32_t k, int32_t keyCode);
    // A label click: the left button raises, any other lowers; then the box is applied.
    void labelClick(int32_t k, bool leftButton);
    // An arrow click: up adds, down subtracts 0.1 (places) or 1 (turns); then applied.
    void arrowClick(int32_t k, bool up);
    // Every key of the window: inside a box Delete and Backspace only edit its text;
    // otherwise the desk's hot keys first, then Delete asks about the object delete.
    void windowKeyDown(int32_t keyCode, int32_t shift, bool inBox);
    void windowKeyUp(int32_t keyCode, int32_t shift, bool inBox);
    // The Delete key's object delete (question, status window, delete).
    void objectDelete();

private:
    // The number a box holds, as the C locale reads it; false when it is none.
    bool boxValue(int32_t k, double& v) const;
    bool applyFixtureBox(int32_t k, double v);
    void applyObjectBoxes();
    void readBacks();
    void selectOnStage(int32_t fixture);
    void say(const std::string& text) const;
    bool allowed() const { return window_.editingAllowed(); }
    void notify() const;

    ShowState& show_;
    OrvixVisualizer& control_;
    SceneBuild& build_;
    ThreeDObjects& objects_;
    SelectionPort& selection_;
    const VisualizerViewOptions& options_;
    CoordinateWindowPort& window_;
};

} // namespace brillor
