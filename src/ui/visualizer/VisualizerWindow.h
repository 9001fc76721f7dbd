#pragma once
// The 3D window inside the running program: built afresh from the show at each opening (one
// loaded at a time), shown in front clear of the top bar, fed after every output tick, and
// unloaded with its read-back before a show is loaded, cleared, saved under a new name or
// patched. Tools ▸ "3D Viewer" opens it. It answers the window's own messages, keys, user
// mode, "Disconnect" setting and rebuild. Smoke names: "visualizer" (a smoke run of it, one
// that ends by itself, also starts the demo's colour chase and pan/tilt sweep so the beams
// move; a run the operator keeps starts nothing), "visualizer:edit"
// (edit mode, the demo's moving head picked), "room-size" and "insert-object" (the shipped
// cube clicked).

#include "engine/core/Notice.h"
#include "engine/core/Subscription.h"
#include "ui/visualizer/VisualizerHost.h"

#include <QPointer>

#include <filesystem>
#include <memory>
#include <string>

class QMainWindow;
class QWidget;

namespace brillor {

class AssimpModelLoader;
class TickErrorLog;
class PrefrencesMenu;
class Context;
class DeskSelectionPort;
class HotKeys;
class MainWindowShowHooks;
class WindowFactories;
class orvixVisualizerForm;

struct VisualizerWindowSeat {
    Context& ctx;
    QMainWindow& window;
    MainWindowShowHooks& hooks;
    std::filesystem::path placementStore;
    TickErrorLog& errors; // where the window's errors are logged
    // The Advanced menu, whose "3D Viewer" item Tools ▸ "3D Viewer" runs as well.
    PrefrencesMenu& advanced;
    // The desk the 3D layout editing shares its selection and keys with; null: none.
    DeskSelectionPort* selection = nullptr;
    HotKeys* hotKeys = nullptr;
    // Raised after every output tick: the loaded window's feed runs from it. Null: no feed.
    Notice<>* outputTicked = nullptr;
};

class VisualizerWindow : private VisualizerHost {
public:
    explicit VisualizerWindow(VisualizerWindowSeat seat);
    ~VisualizerWindow() override;
    VisualizerWindow(const VisualizerWindow&) = delete;
    VisualizerWindow& operator=(const VisualizerWindow&) = delete;

    void install(WindowFactories& windows);

    // The loaded window, else null.
    orvixVisualizerForm* window() const;
    // Opens the window afresh, as the menu does.
    QWidget* open();
    // Unloads the window (its read-back first); nothing when none is loaded.
    void close();
    // Unloads the window and loads and shows it again.
    orvixVisualizerForm* reload();
    // The output ticked: the loaded window's feed moves on.
    void outputTick();
    void updateSelectedFixture(int32_t fixture);

private:
    void message(const std::string& text) override;
    void log(const std::string& text) override;
    void statusText(const std::string& text) override;
    void hotKey(int32_t keyCode, int32_t shift, bool down) override;
    bool editingAllowed() override;
    void storeDetached(bool detached) override;
    void rebuild() override;

    orvixVisualizerForm* make();
    // The loaded window, opened when none is.
    orvixVisualizerForm* openForSmoke();

    VisualizerWindowSeat s_;
    std::unique_ptr<AssimpModelLoader> models_;
    QPointer<orvixVisualizerForm> current_;
    Subscription toolsEntry_;
    Subscription showClosing_, visualizerClosing_, feedTick_;
};

} // namespace brillor
