#pragma once
// The 3D visualizer in the running program: the window "visualizer" (opened afresh by
// Tools ▸ "3D Viewer" and the desk's tool dispatcher), unloaded with its read-back before
// a show is loaded, cleared, saved under a new name or patched, and built again after a
// fixture removal. A smoke run of it (--open visualizer) also starts the demo's colour
// chase and pan/tilt sweep so the beams move. Its editing windows have smoke names too:
// "visualizer:edit" (edit mode, the demo's moving head picked), "room-size" and
// "insert-object" (the shipped cube clicked). The stage's selection is handed to the
// window while it is loaded, and its keys reach the desk's hot keys.

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <string>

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
    // Unloads the window and loads and shows it again (after the room size's OK).
    orvixVisualizerForm* reload();
    // A stage selection reaches the 3D view while it is loaded.
    void updateSelectedFixture(int32_t fixture);

private:
    orvixVisualizerForm* openForSmoke();

    VisualizerWindowsParts p_;
    std::unique_ptr<DeskSelectionPort> selection_;
    std::unique_ptr<VisualizerWindow> view_;
    Subscription showClosing_;
    Subscription visualizerClosing_;
    Subscription feedTick_;
};

} // namespace brillor
