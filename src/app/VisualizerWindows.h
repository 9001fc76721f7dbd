#pragma once
// The 3D visualizer in the running program: its window over the show, built again after a
// fixture removal, handed the stage's selection while it is loaded, its keys reaching the
// desk's hot keys and its feed running from the output ticks.

#include "engine/core/Notice.h"

#include <cstdint>
#include <filesystem>
#include <memory>

class QMainWindow;
class QWidget;

namespace brillor {

class Context;
class DeskSelectionPort;
class FixtureListModel;
class HotKeys;
class TickErrorLog;
class StageView;
class MainWindowShowHooks;
class StagePatchWindows;
class PrefrencesMenu;
class VisualizerWindow;
class WindowFactories;
class orvixVisualizerForm;

struct VisualizerWindowsParts {
    Context& ctx;
    QMainWindow& window;
    PrefrencesMenu& advanced;
    MainWindowShowHooks& hooks;
    StagePatchWindows& patchWindows;
    std::filesystem::path placementStore;
    TickErrorLog& errors;
    // The desk the 3D layout editing shares its selection and keys with; null: none.
    StageView* stage = nullptr;
    FixtureListModel* fixtureList = nullptr;
    HotKeys* hotKeys = nullptr;
    // Raised after every output tick: the loaded window's feed runs from it. Null: no feed.
    Notice<>* outputTicked = nullptr;
};

class VisualizerWindows {
public:
    explicit VisualizerWindows(VisualizerWindowsParts parts);
    ~VisualizerWindows();

    void install(WindowFactories& windows);
    // The loaded window, else null.
    orvixVisualizerForm* window() const;
    // Unloads the window (its read-back first); nothing when none is loaded.
    void close();
    // Opens the window afresh, as the menu does.
    QWidget* open();
    // A stage selection reaches the 3D view while it is loaded.
    void updateSelectedFixture(int32_t fixture);

private:
    std::unique_ptr<DeskSelectionPort> selection_;
    std::unique_ptr<VisualizerWindow> view_; // goes before the selection port it asks
};

} // namespace brillor
