/*
 * Runs the visualizer window: it owns the scene, the view that draws it, and the models that fill
 * and edit it. load() builds those models over the show in order of dependence, and the
 * constructor then adds the coordinate panel and the menus. An output tick enters at outputTick(),
 * is fed into the scene by HiResTimer1_Timer() and ends in a frame request; ticks that arrive
 * while no frame can start are counted and fed together later. Keys from the window and its
 * children pass through eventFilter() to the coordinate panel. unload() does its work once, and
 * failed_ and unloaded_ keep late ticks and timers from touching the scene afterwards.
 */
#include "ui/visualizer/orvixVisualizerForm.h"

#include "engine/core/Prompter.h"
#include "engine/show/ChannelDisplayColours.h"
#include "engine/visualizer/CoordinatePanel.h"
#include "engine/visualizer/DefaultScenePictures.h"
#include "engine/visualizer/RoomSizeModel.h"
#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/SelectionPort.h"
#include "engine/visualizer/ThreeDObjects.h"
#include "engine/visualizer/VisualizerFeed.h"
#include "engine/visualizer/VisualizerScene.h"
#include "engine/visualizer/VisualizerViewOptions.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowsKeyEvent.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/visualizer/QtTextureStore.h"
#include "ui/visualizer/SceneViews.h"
#include "ui/visualizer/frm3DCoordinates.h"
#include "ui/visualizer/frmInsertObject.h"
#include "ui/visualizer/roomSize.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace brillor {

namespace {

// Nobody to ask: questions are answered No, messages go to the window's message call.
class QuietPrompter final : public Prompter {
public:
    explicit QuietPrompter(VisualizerHost& host) : host_(host) {}
    // The text of a question with a choice is dropped, not passed on. PanelLinks::askYesNo(), for
    // one, then gets false, so whatever needs a Yes does not happen.
    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon, const std::string&) override
    {
        if (buttons == MessageButtons::Ok)
            host_.message(text);
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> openFile(const std::string&, const std::string&,
                                        const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> saveFile(const std::string&, const std::string&,
                                        const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseFolder(const std::string&, const std::string&) override { return std::nullopt; }

private:
    VisualizerHost& host_;
};

} // namespace

// One object serves both SceneBuild and VisualizerViewOptions. It is made in the constructor's
// initialiser list, before the host is settled and the view exists, so it keeps only the form and
// looks up the rest at each call.
class orvixVisualizerForm::SceneLinks final : public SceneBuildPort, public ViewOptionsPort {
public:
    explicit SceneLinks(orvixVisualizerForm& form) : form_(form) {}

    void message(const std::string& text) override
    {
        form_.parts_.host->message(text);
    }
    void log(const std::string& text) override
    {
        form_.parts_.host->log(text);
    }
    void runFeed(bool on) override
    {
        form_.setFeedRunning(on);
    }
    void toggleVirtualView() override
    {
        // The view takes the focus first, so the keys pressed next go to it and not to a
        // coordinate box.
        form_.view_->setFocus();
        form_.scene_->toggleVirtualView();
    }
    void storeDetached(bool detached) override
    {
        form_.parts_.host->storeDetached(detached);
    }

private:
    orvixVisualizerForm& form_;
};

// The coordinate panel's way out to the window, the prompter and the host. Like SceneLinks it goes
// through the form at each call, because it is made before parts_ has its defaults.
class orvixVisualizerForm::PanelLinks final : public CoordinateWindowPort {
public:
    explicit PanelLinks(orvixVisualizerForm& form) : form_(form) {}

    bool windowVisible() const override { return form_.isVisible(); }
    void message(const std::string& text) override { form_.parts_.prompter->message(text); }
    bool askYesNo(const std::string& question) override
    {
        return form_.parts_.prompter->message(question, MessageButtons::YesNo) == MessageAnswer::Yes;
    }
    bool editingAllowed() const override { return form_.parts_.host->editingAllowed(); }
    void hotKey(int32_t keyCode, int32_t shift, bool down) override
    {
        form_.parts_.host->hotKey(keyCode, shift, down);
    }
    // The model exists before its widget, since load() creates panel_ and coordinates_ follows,
    // and the destructor deletes the widget first. A change told in either gap is skipped.
    void changed() override
    {
        if (form_.coordinates_)
            form_.coordinates_->refresh();
    }

private:
    orvixVisualizerForm& form_;
};

// The scene takes a raw pointer from textures_, and members are initialised in the order they are
// declared, so textures_ has to stay declared before scene_.
orvixVisualizerForm::orvixVisualizerForm(VisualizerWindowParts parts, QWidget* parent)
    : QWidget(parent, Qt::Tool), parts_(std::move(parts)), sceneLinks_(std::make_unique<SceneLinks>(*this)),
      panelLinks_(std::make_unique<PanelLinks>(*this)), textures_(std::make_unique<QtTextureStore>()),
      scene_(std::make_unique<VisualizerScene>(textures_.get(), parts_.models))
{
    setObjectName(QStringLiteral("orvixVisualizerForm"));
    setAutoFillBackground(true);
    // The host is settled first because QuietPrompter keeps a reference to it. All three defaults
    // must be in place before load(), which dereferences the selection and hands it to the
    // coordinate panel.
    if (!parts_.host)
        parts_.host = &quietHost_;
    if (!parts_.prompter) {
        quietPrompter_ = std::make_unique<QuietPrompter>(*parts_.host);
        parts_.prompter = quietPrompter_.get();
    }
    if (!parts_.selection) {
        noSelection_ = std::make_unique<NoSelectionPort>();
        parts_.selection = noSelection_.get();
    }
    resize(twipsToPixels(8850), twipsToPixels(8145));
    menuBar_ = new QMenuBar(this);
    // Under the menu bar: the 3D view and the coordinate panel, placed by
    // layoutVisualizerWindow.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    client_ = new QWidget(this);
    // Black under the room; the menu bar keeps the desktop's colours.
    client_->setAutoFillBackground(true);
    QPalette black = client_->palette();
    black.setColor(QPalette::Window, Qt::black);
    client_->setPalette(black);
    layout->addWidget(client_);
    view_ = makeSceneView(*scene_, *textures_, client_);
    // The QPainter view draws on a worker: what it shows is what was drawn, and a change
    // that came while it drew is drawn next.
    if (auto* painter = qobject_cast<ScenePainterView*>(view_))
        connect(painter, &ScenePainterView::frameShown, this, [this](uint64_t revision) {
            // A frame is back, so ticks counted in the meantime, or a scene newer than the one
            // asked for, get their turn now.
            paintedRevision_ = revision;
            if (!failed_ && !unloaded_)
                frameCanStart();
        });
    // Subscribed before load(), so a refresh raised while the show is being built already reaches
    // the view.
    refreshed_ = scene_->refreshed.subscribe([this] { showLatest(); });
    // Started by frameCanStartNow() when the next frame is held back; when it fires, the waiting
    // ticks or the waiting change are taken up.
    frameTimer_.setSingleShot(true);
    connect(&frameTimer_, &QTimer::timeout, this, [this] {
        if (!failed_ && !unloaded_)
            frameCanStart();
    });
    // Creates panel_, which the pick handlers and the coordinate widget below use, so it cannot
    // move further down.
    load();
    // Picks go to the coordinate panel: the picked one is marked, the stage follows, the
    // places are stored.
    fixturePicks_ = scene_->fixturePicks.subscribe([this](const ScenePick& pick) {
        panel_->fixturePicked(pick);
        showLatest();
    });
    objectPicks_ = scene_->objectPicks.subscribe([this](const ScenePick& pick) {
        panel_->objectPicked(pick);
        showLatest();
    });
    coordinates_ = new frm3DCoordinates(*panel_, client_);
    coordinates_->hide();
    buildMenus();
    layoutVisualizerWindow();
    // Comes last because it reaches only the widgets that exist at this moment; a child made later
    // would not have its keys watched.
    watchKeys(*this);
}

// unload() comes first because its read-back needs the models. The deletes are explicit because Qt
// would otherwise destroy child widgets in the QWidget base destructor, after this class's
// members, and with them the models those children refer to, are already gone.
orvixVisualizerForm::~orvixVisualizerForm()
{
    unload();
    // The panel and the dialogs work on the models below: they go first.
    delete roomSize_.data();
    delete status_.data();
    delete coordinates_;
    coordinates_ = nullptr;
}

VisualizerScene& orvixVisualizerForm::scene() { return *scene_; }
VisualizerFeed& orvixVisualizerForm::feed() { return *feed_; }
SceneBuild& orvixVisualizerForm::build() { return *build_; }
const QtTextureStore& orvixVisualizerForm::textures() const { return *textures_; }
VisualizerViewOptions& orvixVisualizerForm::options() { return *options_; }
CoordinatePanel& orvixVisualizerForm::panel() { return *panel_; }
ThreeDObjects& orvixVisualizerForm::objects() { return *objects_; }

// The order follows what each model takes: the options need the feed and the build, the objects
// need the build, and the coordinate panel needs the objects and the options. Moving one up would
// dereference a pointer that is still null.
void orvixVisualizerForm::load()
{
    ShowState& show = parts_.show;
    // An older program folder may lack the default pictures: they are drawn here.
    for (const std::string& problem : writeMissingScenePictures(parts_.programFolder))
        parts_.host->log("3D visualizer: " + problem);
    feed_ = std::make_unique<VisualizerFeed>(show, *scene_, parts_.colours);
    // A flag owned by the caller, which may be absent: raised here and lowered again by unload().
    if (parts_.visualizerVisible)
        *parts_.visualizerVisible = true;
    build_ = std::make_unique<SceneBuild>(show, *scene_, parts_.programFolder, parts_.screenWidth,
                                          parts_.detachedFromLayout, *sceneLinks_);
    build_->load();

    options_ = std::make_unique<VisualizerViewOptions>(show, *scene_, *feed_, *build_, parts_.screenWidth,
                                                       *sceneLinks_);
    objects_ = std::make_unique<ThreeDObjects>(show, *scene_, *build_, parts_.programFolder);
    statusWindow_ = objects_->statusWindow.subscribe([this](bool shown) { showDeleteStatus(shown); });
    panel_ = std::make_unique<CoordinatePanel>(show, *scene_, *build_, *objects_, *parts_.selection, *options_,
                                               *panelLinks_);

    // Restores the stored window place; unload() writes it back with "SET" to the same store.
    saveRestoreFormPosition(*this, QStringLiteral("GET"), QString(), parts_.placementStore);
    // Low fog density, shadows off.
    feed_->fogDensityFactor = 0.45f;
    options_->setShadows(false);
    feed_->load(build_->myTextureCollection, parts_.programFolder);
    // The isometric top view; auto rotation off.
    options_->setView(ViewOrientation::IsometricTop);
    setWindowTitle(QStringLiteral("Brillor 3D Visualizer"));
}

// Each entry gets an object name, by which menuItem() finds it again. A name changed here must be
// changed in syncMenus() too, or its tick mark stops following the options.
void orvixVisualizerForm::buildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] {
            // Qt flips a checkable entry by itself before the handler runs, so a click on the
            // active quality would untick it. syncMenus() then sets every mark from the options,
            // which ticks it again.
            handler();
            syncMenus();
        });
        return a;
    };
    const auto checkable = [](QAction* a) {
        a->setCheckable(true);
        return a;
    };

    QMenu* rendering = menuBar_->addMenu(QStringLiteral("Rendering Properties"));
    rendering->setObjectName(QStringLiteral("clkBeamQuality"));
    checkable(item(rendering, "clkDisconnect", "Disconnect From Fixture Layout", [this] { options_->toggleDetach(); }));
    QMenu* quality = rendering->addMenu(QStringLiteral("Beam Quality"));
    quality->setObjectName(QStringLiteral("clkBeamQualityOptions"));
    // The numbers 6, 8 and 18 are compared again in syncMenus(); changed in one place only, no
    // quality would be ticked.
    checkable(item(quality, "clkBeamQualityLow", "Normal Beam Quality (Low CPU Video Card )",
                   [this] { options_->setBeamQuality(6); }));
    checkable(item(quality, "clkMediumBeamQuality", "Medium Beam Quality (Average CPU Video Card )",
                   [this] { options_->setBeamQuality(8); }));
    checkable(item(quality, "clkHighBeamQuality", "High Detail Beam Quality ( Fast CPU Video Card  )",
                   [this] { options_->setBeamQuality(18); }));
    QMenu* fog = rendering->addMenu(QStringLiteral("Fog Density"));
    fog->setObjectName(QStringLiteral("clkFogDensity"));
    checkable(item(fog, "clkLowFogDensity", "Low Fog Density", [this] { options_->setFogDensity(0.45f); }));
    checkable(item(fog, "clkMediumFogDensity", "Medium Fog Density", [this] { options_->setFogDensity(0.65f); }));
    checkable(item(fog, "clkDenseFog", "Dense Fog", [this] { options_->setFogDensity(1.0f); }));
    QMenu* shadows = rendering->addMenu(QStringLiteral("Shadows"));
    shadows->setObjectName(QStringLiteral("clkShadows"));
    checkable(item(shadows, "clkShadowsOn", "Shadows On", [this] { options_->setShadows(true); }));
    checkable(item(shadows, "clkShadowsOff", "Shadows Off", [this] { options_->setShadows(false); }));

    QMenu* room = menuBar_->addMenu(QStringLiteral("Room View and Fixture Positions"));
    room->setObjectName(QStringLiteral("roomViewClick"));
    checkable(item(room, "clkEditMode", "Edit Fixtures and Object Positions", [this] {
        // The mode is switched first, since both the panel's visibility and the layout read
        // editMode() afterwards.
        options_->toggleEditMode();
        coordinates_->setVisible(options_->editMode());
        layoutVisualizerWindow();
    }));
    checkable(item(room, "clkViewMode", kNormalViewCaption, [this] { options_->toggleViewMode(); }));
    QMenu* orientation = room->addMenu(QStringLiteral("View Orientation"));
    orientation->setObjectName(QStringLiteral("clkOrientation"));
    const struct {
        const char* name;
        const char* caption;
        ViewOrientation view;
    } views[] = {{"frontClick", "Front", ViewOrientation::Front},
                 {"backClick", "Back", ViewOrientation::Back},
                 {"leftClick", "Left", ViewOrientation::Left},
                 {"rightClick", "Right", ViewOrientation::Right},
                 {"TopClick", "Top", ViewOrientation::Top},
                 {"bottomClick", "Bottom", ViewOrientation::Bottom},
                 {"isoTopClick", "Isometric Top", ViewOrientation::IsometricTop},
                 {"isoSideClick", "Isometric Side", ViewOrientation::IsometricSide}};
    // The handler takes a copy of the view value, because the table is a local that is gone by the
    // time a menu entry is clicked.
    for (const auto& v : views)
        item(orientation, v.name, v.caption, [this, view = v.view] { options_->setView(view); });
    item(orientation, "autoRotate", "Auto Rotation", [this] { options_->autoRotation(); });
    item(room, "roomSizeClick", "RoomSize And Walls", [this] { roomSizeClick(); });

    QMenu* insert = menuBar_->addMenu(QStringLiteral("Insert 3DS Object"));
    insert->setObjectName(QStringLiteral("mainMenuClick"));
    item(insert, "loadNewObjectClick", "Load New Object", [this] { loadNewObjectClick(); });
    syncMenus();
}

// The search goes down through the submenus, so nested entries are found by name alone. An unknown
// name gives null.
QAction* orvixVisualizerForm::menuItem(const QString& name) const { return menuBar_->findChild<QAction*>(name); }

// Brings all marks in line with the options. setChecked() does not raise triggered, so no menu
// handler runs from here.
void orvixVisualizerForm::syncMenus()
{
    const auto mark = [this](const char* name, bool on) {
        if (QAction* a = menuItem(QString::fromLatin1(name)))
            a->setChecked(on);
    };
    mark("clkDisconnect", options_->detachedFromLayout());
    mark("clkBeamQualityLow", options_->beamQuality() == 6);
    mark("clkMediumBeamQuality", options_->beamQuality() == 8);
    mark("clkHighBeamQuality", options_->beamQuality() == 18);
    // An exact comparison of floats holds here because the menu sets the very same literals; a
    // density from elsewhere, such as 0.5, would leave all three entries unticked.
    mark("clkLowFogDensity", options_->fogDensity() == 0.45f);
    mark("clkMediumFogDensity", options_->fogDensity() == 0.65f);
    mark("clkDenseFog", options_->fogDensity() == 1.0f);
    mark("clkShadowsOn", options_->shadowsOn());
    mark("clkShadowsOff", !options_->shadowsOn());
    mark("clkEditMode", options_->editMode());
    mark("clkViewMode", options_->virtualViewChecked());
    if (QAction* a = menuItem(QStringLiteral("clkViewMode")))
        a->setText(QString::fromStdString(options_->viewModeCaption()));
}

// The dialog is made at the first click and shown again at later ones, so it keeps its state
// between openings while this window lives.
roomSize* orvixVisualizerForm::roomSizeClick()
{
    if (!roomSize_) {
        auto* dialog =
            new roomSize(RoomSizeModel(parts_.show, *scene_, parts_.programFolder), *parts_.prompter, this);
        // The three sizes go by reference, so a change made to them on the way reaches the dialog.
        dialog->changeRoomSize = [this](float& h, float& w, float& d) { build_->changeRoomSize(h, w, d); };
        // The window goes and comes back after this handler (the dialog is its child).
        connect(dialog, &roomSize::rebuild, this, [this] {
            // The queued call copies the host pointer and does not touch the form, which a rebuild
            // may delete. With the form as its context, the call is dropped if the form goes
            // before it is delivered.
            QMetaObject::invokeMethod(
                this, [host = parts_.host] { host->rebuild(); }, Qt::QueuedConnection);
        });
        roomSize_ = dialog;
    }
    roomSize_->show();
    setFormOnTop(*roomSize_, formOnTop);
    roomSize_->raise();
    return roomSize_.data();
}

// The insert window deletes itself when closed, so the next opening builds a new one with the
// scales at 100 and no file chosen. While it is open, another click only moves it back and raises
// it.
frmInsertObject* orvixVisualizerForm::loadNewObjectClick()
{
    if (!insert_) {
        auto* window = new frmInsertObject(*objects_, *parts_.prompter, *parts_.host, parts_.programFolder, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        insert_ = window;
    }
    // Above and to the left of the visualizer.
    insert_->move(pos() - QPoint(twipsToPixels(500), twipsToPixels(500)));
    insert_->show();
    setFormOnTop(*insert_, formOnTop);
    insert_->raise();
    return insert_.data();
}

void orvixVisualizerForm::showDeleteStatus(bool shown)
{
    if (!shown) {
        if (status_)
            status_->hide();
        return;
    }
    if (!status_)
        status_ = new frmObjectDeleteStatus(this);
    status_->move(pos() + QPoint(twipsToPixels(200), twipsToPixels(200)));
    status_->show();
    // Paints at once. An ordinary update would wait for the event loop, which may not run again
    // until the deletion is over.
    status_->repaint();
    setFormOnTop(*status_, formOnTop);
}

// Ignored once the window is unloaded, when its models no longer follow the show.
void orvixVisualizerForm::updateSelectedFixture(int32_t fixture)
{
    if (!panel_ || unloaded_)
        return;
    panel_->updateSelectedFixture(fixture);
    coordinates_->refresh();
}

// Measures the window in twips, lets the free function of the same name work out the places, and
// turns the result back into pixels. It returns early while the menu bar or the panel does not
// exist yet, which covers resizes during construction.
void orvixVisualizerForm::layoutVisualizerWindow()
{
    if (!coordinates_ || !menuBar_)
        return;
    const int menuHeight = 0; // the layout keeps the menu bar above the client area
    // The outer frame counts the title bar and borders, so the computed sizes can exceed the
    // client area; the limits on the view and the panel below cut them back.
    const QRect frame = frameGeometry();
    VisualizerLayoutIn in;
    in.width = pixelsToTwips(frame.width());
    in.height = pixelsToTwips(frame.height());
    in.editMode = options_->editMode();
    in.panelHeight = frm3DCoordinates::kHeightTwips;
    in.boxWidth = frm3DCoordinates::kBoxWidthTwips;
    in.titleWidth = frm3DCoordinates::kTitleWidthTwips;
    in.controlWidth = pixelsToTwips(view_->width());
    in.controlHeight = pixelsToTwips(view_->height());
    in.panelTop = pixelsToTwips(coordinates_->y());
    in.panelWidth = pixelsToTwips(coordinates_->width());
    // The namespace is needed: inside this method the bare name would find the member function.
    const VisualizerLayoutOut out = brillor::layoutVisualizerWindow(in);
    view_->setGeometry(0, 0, std::min(twipsToPixels(out.controlWidth), client_->width()),
                       std::min(twipsToPixels(out.controlHeight), client_->height()));
    // The panel stays inside the window whatever its frame adds.
    const int panelHeight = twipsToPixels(frm3DCoordinates::kHeightTwips);
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. With a client height of 100 and a panel height of 150, the limit would be -50; it
    // becomes 0 and the panel sits at the top.
    const int panelTop =
        std::clamp(twipsToPixels(out.panelTop), menuHeight, std::max(menuHeight, client_->height() - panelHeight));
    coordinates_->setGeometry(0, panelTop, twipsToPixels(out.panelWidth), panelHeight);
    coordinates_->place(out.rightBoxLeft, out.rightLabelLeft, out.titleLeft);
    // The panel and the view are siblings and may overlap, so the panel is put in front.
    coordinates_->raise();
}

void orvixVisualizerForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutVisualizerWindow();
}

void orvixVisualizerForm::watchKeys(QWidget& widget)
{
    widget.installEventFilter(this);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Passes keys to the coordinate panel before the focused widget sees them. Returning false lets
// that widget handle the key as well; only Enter in a coordinate box is kept back.
bool orvixVisualizerForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The layout can size the client area after the form's own resize event, so the places are
    // worked out again from its final size.
    if (type == QEvent::Resize && watched == client_)
        layoutVisualizerWindow();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !panel_ || unloaded_)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A key a child ignores reaches its parent as the same event.
    if (event == lastKey_ && key->timestamp() == lastKeyStamp_ && type == lastKeyType_)
        return false;
    // The address alone would not do, since a later event can be created at the same place in
    // memory; the time stamp and the type tell the two apart.
    lastKey_ = event;
    lastKeyStamp_ = key->timestamp();
    lastKeyType_ = type;
    const int32_t code = windowsKeyCode(*key);
    const int32_t shift = windowsShiftMask(key->modifiers());
    const int32_t box = coordinates_ ? coordinates_->boxIndexOf(watched) : -1;
    if (type == QEvent::KeyRelease) {
        // A held key sends repeated releases; only the real one counts as letting go. Repeated
        // presses do go through, so a held key keeps acting.
        if (!key->isAutoRepeat())
            panel_->windowKeyUp(code, shift, box >= 0);
        return false;
    }
    panel_->windowKeyDown(code, shift, box >= 0);
    // The key just handled may have led to the window being unloaded, so the flag is tested again
    // before the box is used.
    if (unloaded_ || box < 0)
        return false;
    auto* edit = static_cast<QLineEdit*>(watched);
    // The filter runs before the box takes the key. With "12" in the box and a 3 pressed, the
    // model gets "12" here, and "123" once the box has handled the key and raised textEdited.
    panel_->boxes[static_cast<std::size_t>(box)] = edit->text().toStdString();
    panel_->boxKeyDown(box, code);
    if (code == kEnterKey) {
        // Shows what the model made of the entry. The key is then consumed, so neither the box nor
        // its parents act on it.
        coordinates_->refresh();
        return true;
    }
    return false;
}

// The pace restarts only when the feed goes from off to on, so a repeated "on" does not disturb
// it. Ticks counted earlier are dropped in every case.
void orvixVisualizerForm::setFeedRunning(bool on)
{
    if (on && !feedRunning_)
        feedPace_.restart();
    feedRunning_ = on;
    unfedTicks_ = 0;
}

// Ticks that come sooner than the feed's pace allows are dropped here and are not counted as
// unfed.
void orvixVisualizerForm::outputTick(int64_t nowMs)
{
    if (!feedRunning_ || !feedPace_.due(nowMs))
        return;
    // The scene is fed for the view's next frame. While none can start (the worker still
    // draws the one before, or the frames' pace holds the next back) nobody sees what a tick
    // would feed: the ticks are counted and fed at once when the frame can start.
    if (!frameCanStartNow()) {
        ++unfedTicks_;
        return;
    }
    HiResTimer1_Timer();
}

// More than a question: when the pace holds the next frame back, it also starts frameTimer_, which
// calls frameCanStart() later. While that timer runs, the answer stays false.
bool orvixVisualizerForm::frameCanStartNow()
{
    if (frameTimer_.isActive() || frameUnderWay(view_))
        return false;
    // Each view says when its next frame may come: the frames keep their pace, and a big rig
    // drawn on the processor is drawn more coarsely rather than less often.
    const auto wait = nextFrameAt(view_) - std::chrono::steady_clock::now();
    if (wait <= std::chrono::nanoseconds::zero())
        return true;
    // Rounded up: a wait of 2.3 ms becomes 3. Rounded down to 2, the timer could fire before the
    // frame is due and would have to be started again.
    frameTimer_.start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
    return false;
}

// With no ticks waiting, only a scene change can call for a frame, so drawFrame() decides. With
// ticks waiting, the scene has to be fed first.
void orvixVisualizerForm::frameCanStart()
{
    if (!feedRunning_ || unfedTicks_ == 0)
        drawFrame();
    else if (frameCanStartNow())
        HiResTimer1_Timer();
}

void orvixVisualizerForm::HiResTimer1_Timer()
{
    // inTick_ turns away a call that arrives while the feed is still working on the tick before.
    if (inTick_ || failed_ || unloaded_)
        return;
    inTick_ = true;
    // Takes the count and sets it to 0 before the feed runs. With 3 ticks counted the feed moves
    // on by 3; with none counted it moves on by 1, for the tick that came straight through.
    const std::string failure = feed_->tick(std::max(1, std::exchange(unfedTicks_, 0)));
    inTick_ = false;
    if (!failure.empty()) {
        feedFailed(failure);
        return;
    }
    drawFrame();
}

void orvixVisualizerForm::drawFrame()
{
    // The revision is compared first, so an unchanged scene starts no timer and the window rests
    // until something moves.
    if (scene_->revision() == requestedRevision_ || !frameCanStartNow())
        return;
    showLatest();
}

// Asks for a frame without looking at the pace, so picks and scene refreshes show without that
// wait. A refused request leaves requestedRevision_ as it was; when the busy frame comes back,
// drawFrame() sees the difference and asks again.
void orvixVisualizerForm::showLatest()
{
    const uint64_t revision = scene_->revision();
    // A worker still drawing the frame before: this one is asked for once that is back.
    if (!requestFrame(view_))
        return;
    requestedRevision_ = revision;
    // Other views have no frameShown signal connected here, so for them a frame asked for counts
    // as painted.
    if (!qobject_cast<ScenePainterView*>(view_))
        paintedRevision_ = revision;
}

void orvixVisualizerForm::feedFailed(const std::string& description)
{
    // Once: the feed stops, the log and the status line say why, and the window goes
    // after this tick (no message box inside a timer slot).
    if (failed_)
        return;
    failed_ = true;
    feedRunning_ = false;
    // Stopped so that a frame already waiting does not start after the failure.
    frameTimer_.stop();
    const std::string text = std::string(kFeedErrorPrefix) + description + kFeedErrorSuffix;
    parts_.host->log(text);
    parts_.host->statusText(text);
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Takes the fixtures' turns and places from the scene back into the show; without a build there is
// nothing to take.
void orvixVisualizerForm::readBack()
{
    if (!build_)
        return;
    build_->readBackFixtureRotations();
    build_->readBackFixturePositions();
}

// Reached from both closeEvent() and the destructor; whichever comes first does the work. The flag
// is set at the top so that events raised by the steps below, such as a loss of focus, find the
// window already unloaded.
void orvixVisualizerForm::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    feedRunning_ = false;
    frameTimer_.stop();
    // Done before the textures and the collection are cleared, while the scene is still whole.
    readBack();
    textures_->clear();
    if (build_)
        build_->myTextureCollection.clear();
    saveRestoreFormPosition(*this, QStringLiteral("SET"), QString(), parts_.placementStore);
    // The insert window goes with the visualizer (its preview with it).
    if (insert_) {
        // close() runs the insert window's closeEvent(), which removes the preview. The delete
        // then takes effect at once, where deletion on close alone would wait for the event loop.
        insert_->close();
        delete insert_.data();
    }
    // Only hidden here; the destructor deletes it, before the models go.
    if (roomSize_)
        roomSize_->hide();
    if (parts_.visualizerVisible)
        *parts_.visualizerVisible = false;
}

void orvixVisualizerForm::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

// The event comes both when the window gains and when it loses the focus; isActiveWindow() picks
// out the loss. After unload() the places are already stored, so nothing is read again.
void orvixVisualizerForm::changeEvent(QEvent* event)
{
    // Losing the focus stores the places, so a save from another window has them.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !unloaded_)
        readBack();
    QWidget::changeEvent(event);
}

} // namespace brillor
