#pragma once
// The visualizer window "Brillor 3D Visualizer": a tool window over the 3D scene. Its
// load builds the scene from the show and starts the live feed, every 45 ms of output ticks; losing the focus
// and closing read the fixtures' 3D places back into the show. A feed failure is logged
// once, stops the feed and closes the window after the tick, without a message box.

#include "engine/core/Subscription.h"
#include "engine/show/ShowState.h"
#include "ui/core/TickPace.h"
#include "ui/visualizer/VisualizerHost.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/roomSize.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QMenuBar;

namespace brillor {

class ChannelDisplayColours;
class CoordinatePanel;
class Prompter;
class QtTextureStore;
class SelectionPort;
class ThreeDObjects;
class VisualizerViewOptions;
class frm3DCoordinates;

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
    // The main window's VisualizerVisible: true while the window is loaded.
    bool* visualizerVisible = nullptr;
    // Reads .3ds models; null: objects stay out.
    SceneModels* models = nullptr;
    // Questions, file choices and messages of the menus and dialogs; null: nobody asks
    // (questions are answered No, files are not chosen).
    Prompter* prompter = nullptr;
    // The stage view and the Fixture List; null: no desk.
    SelectionPort* selection = nullptr;
    // Told what the window says and asked what it needs; it outlives the window. Null: the
    // quiet host (nothing heard, every edit allowed).
    VisualizerHost* host = nullptr;
};

class orvixVisualizerForm : public QWidget {
    Q_OBJECT
public:
    explicit orvixVisualizerForm(VisualizerWindowParts parts, QWidget* parent = nullptr);
    ~orvixVisualizerForm() override;

    VisualizerScene& scene();
    VisualizerFeed& feed();
    SceneBuild& build();
    static constexpr int kFeedIntervalMs = 45;
    bool feedRunning() const { return feedRunning_; }
    // Starts (from a fresh interval) or stops the feed; the scene build and the view options
    // stop it while they rework the scene.
    void setFeedRunning(bool on);
    // Called after every output tick with its time: every kFeedIntervalMs of them the feed
    // ticks while it runs.
    void outputTick(int64_t nowMs);
    QWidget* view() const { return view_; }
    const QtTextureStore& textures() const;

    // One feed tick.
    void HiResTimer1_Timer();
    // The scene's revision the view last drew (the QPainter view: the one it shows).
    uint64_t paintedRevision() const { return paintedRevision_; }
    // What a failed tick does: the feed stops, the log and the status line say why, the
    // window closes once the tick is over.
    void feedFailed(const std::string& description);
    // Rotations, then positions, into the show.
    void readBack();
    // The unload: read-back, pictures released, place stored, VisualizerVisible off. Once.
    void unload();

    VisualizerViewOptions& options();
    CoordinatePanel& panel();
    ThreeDObjects& objects();
    frm3DCoordinates& coordinates() { return *coordinates_; }
    // A menu item by its name ("clkEditMode", "frontClick", ...).
    QAction* menuItem(const QString& name) const;
    // "RoomSize And Walls" and "Load New Object": the windows they open (on top).
    roomSize* roomSizeClick();
    frmInsertObject* loadNewObjectClick();
    roomSize* roomSizeWindow() const { return roomSize_.data(); }
    frmInsertObject* insertWindow() const { return insert_.data(); }
    frmObjectDeleteStatus* deleteStatusWindow() const { return status_.data(); }
    // A stage selection handed over.
    void updateSelectedFixture(int32_t fixture);
    // The window's parts for its size (the Resize event, and the edit mode item).
    void layoutVisualizerWindow();
    // The check marks and captions from the options.
    void syncMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void buildMenus();
    void watchKeys(QWidget& widget);
    void showDeleteStatus(bool shown);
    // Draws the scene's latest state, or sets a frame for it when the last one was so
    // costly that drawing again now would crowd out the output and the other windows.
    void drawFrame();
    // Whether a frame may start now; when only the frames' pace holds it back, the frame
    // timer is set for it.
    bool frameCanStartNow();
    // The frame before is back or the pace came: the feed ticks let pass meanwhile are fed,
    // which draws the frame; with none let pass, the frame is drawn if the scene changed.
    void frameCanStart();
    // Asks the view for a frame of the scene as it is now, whatever the last one cost.
    void showLatest();

    // What the scene build and the view options ask of the window, and what the
    // coordinate panel asks of it; made first, so they outlive the models that hold them.
    class SceneLinks;
    class PanelLinks;

    // First made, last gone: every part below may hold it.
    VisualizerHost quietHost_;
    VisualizerWindowParts parts_;
    std::unique_ptr<SceneLinks> sceneLinks_;
    std::unique_ptr<PanelLinks> panelLinks_;
    std::unique_ptr<QtTextureStore> textures_;
    std::unique_ptr<VisualizerScene> scene_;
    std::unique_ptr<SceneBuild> build_;
    std::unique_ptr<VisualizerFeed> feed_;
    std::unique_ptr<Prompter> quietPrompter_;
    std::unique_ptr<SelectionPort> noSelection_;
    std::unique_ptr<VisualizerViewOptions> options_;
    std::unique_ptr<ThreeDObjects> objects_;
    std::unique_ptr<CoordinatePanel> panel_;
    frm3DCoordinates* coordinates_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QPointer<roomSize> roomSize_;
    QPointer<frmInsertObject> insert_;
    QPointer<frmObjectDeleteStatus> status_;
    // A key a child passes up to its parent is the same event: it counts once.
    const QEvent* lastKey_ = nullptr;
    quint64 lastKeyStamp_ = 0;
    int lastKeyType_ = 0;
    QWidget* client_ = nullptr;
    QWidget* view_ = nullptr;
    TickPace feedPace_{kFeedIntervalMs};
    bool feedRunning_ = false;
    // Feed ticks let pass while no frame could start; fed at once when one can.
    int unfedTicks_ = 0;
    uint64_t paintedRevision_ = 0;
    uint64_t requestedRevision_ = 0;
    QTimer frameTimer_;
    bool inTick_ = false;
    bool failed_ = false;
    bool unloaded_ = false;
    // The scene's and the objects' notices this window hears.
    Subscription refreshed_;
    Subscription fixturePicks_;
    Subscription objectPicks_;
    Subscription statusWindow_;
};

} // namespace brillor
