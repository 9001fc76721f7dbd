#pragma once
// The 3D visualizer in the running program: the window "visualizer" (opened afresh by
// Tools ▸ "3D Viewer" and the desk's tool dispatcher), unloaded with its read-back before
// a show is loaded, cleared, saved under a new name or patched, and built again after a
// fixture removal. A smoke run of it (--open visualizer) also starts the demo's colour
// chase and pan/tilt sweep so the beams move.

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QMainWindow;
class QWidget;

namespace brillor {

class AssimpModelLoader;
class Context;
class MainWindowShowHooks;
class PatchWindowsStandIn;
class PrefrencesMenu;
class WindowFactories;
class orvixVisualizerForm;

struct VisualizerWindowsParts {
    Context& ctx;
    QMainWindow& window;
    PrefrencesMenu& advanced;
    MainWindowShowHooks& hooks;
    PatchWindowsStandIn& patchWindows;
    std::filesystem::path placementStore;
    std::function<void(const std::string&)> log;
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

private:
    orvixVisualizerForm* make();

    VisualizerWindowsParts p_;
    std::unique_ptr<AssimpModelLoader> models_;
    QPointer<orvixVisualizerForm> current_;
};

} // namespace brillor
