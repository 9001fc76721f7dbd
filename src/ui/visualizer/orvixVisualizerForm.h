#pragma once
// The visualizer window "Brillor 3D Visualizer": a tool window over the 3D scene. Its
// load builds the scene from the show and starts the 45 ms live feed; losing the focus
// and closing read the fixtures' 3D places back into the show. A feed failure is logged
// once, stops the feed and closes the window after the tick, without a message box.

#include "engine/show/ShowState.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ChannelDisplayColours;
class QtTextureStore;
class SceneBuild;
class SceneModels;
class VisualizerFeed;
class VisualizerScene;

struct VisualizerWindowParts {
    ShowState& show;
    ChannelDisplayColours& colours;
    std::filesystem::path programFolder;
    // The stored "Disconnect" setting.
    bool detachedFromLayout = false;
    // S: the screen width in twips, read once per load.
    int32_t screenWidth = 0;
    // Where the window's place is kept (windows.ini).
    std::filesystem::path placementStore;
    // Tells the operator (load time only), writes the error log, shows a status text.
    std::function<void(const std::string&)> message, log, statusText;
    // The main window's VisualizerVisible: true while the window is loaded.
    bool* visualizerVisible = nullptr;
    // Reads .3ds models; null: objects stay out.
    SceneModels* models = nullptr;
};

class orvixVisualizerForm : public QWidget {
    Q_OBJECT
public:
    explicit orvixVisualizerForm(VisualizerWindowParts parts, QWidget* parent = nullptr);
    ~orvixVisualizerForm() override;

    VisualizerScene& scene();
    VisualizerFeed& feed();
    SceneBuild& build();
    QTimer& feedTimer() { return timer_; }
    QWidget* view() const { return view_; }
    const QtTextureStore& textures() const;

    // One feed tick (the timer's slot).
    void HiResTimer1_Timer();
    // What a failed tick does: the feed stops, the log and the status line say why, the
    // window closes once the tick is over.
    void feedFailed(const std::string& description);
    // Rotations, then positions, into the show.
    void readBack();
    // The unload: read-back, pictures released, place stored, VisualizerVisible off. Once.
    void unload();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void load();

    VisualizerWindowParts parts_;
    std::unique_ptr<QtTextureStore> textures_;
    std::unique_ptr<VisualizerScene> scene_;
    std::unique_ptr<SceneBuild> build_;
    std::unique_ptr<VisualizerFeed> feed_;
    QWidget* view_ = nullptr;
    QTimer timer_;
    uint64_t paintedRevision_ = 0;
    bool inTick_ = false;
    bool failed_ = false;
    bool unloaded_ = false;
};

} // namespace brillor
