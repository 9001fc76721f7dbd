/*
 * Shows one page of buttons with its tabs, groups and bottom tools, and passes the mouse on to the
 * page logic. The model is the source of what is drawn: its change notice queues one
 * refreshFromModel(), which brings tabs, groups, cells and the new-button area up to date. Presses
 * go the other way, from cells or the bare page into pages_, which setPresses() supplies; until
 * then the page only displays. While a button is being moved, moving() is true and the ordinary
 * mouse handling stands aside until endMove().
 */
#include "ui/buttons/frmSequenceShortcuts.h"
#include "io/core/SteadyClock.h"

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/ShortcutWindowSize.h"
#include "ui/buttons/AutoPilotPanel.h"
#include "ui/buttons/PageGroupView.h"
#include "ui/buttons/TapSyncPanel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/StyleSheetIfChanged.h"
#include "ui/core/Twips.h"

#include <QCursor>
#include <QKeyEvent>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <optional>
#include <system_error>
#include <unordered_set>

namespace brillor {

namespace {
// The fraction of a twip is cut off before the conversion: 45.9 is treated as 45.
int px(float twips) { return twipsToPixels(static_cast<int32_t>(twips)); }
float twips(int pixels) { return static_cast<float>(pixelsToTwips(pixels)); }

// The names of the pictures (".bmp") in a page folder.
std::unordered_set<std::string> picturesIn(const std::filesystem::path& folder)
{
    // Lists the folder once so that preview() can answer for a whole page without asking the disk
    // per button. The ending is compared with its case, so "A.BMP" is not found. The error_code
    // forms keep a missing folder from throwing; the result is then empty, or holds what was read
    // before the error.
    std::unordered_set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.ends_with(".bmp"))
            names.insert(std::move(name));
    }
    return names;
}

// Twips, like the other sizes passed to px().
constexpr int32_t kTabWidth = 1395;
constexpr int32_t kTabHeight = 450;
constexpr int32_t kShownTab = 0x00FF00;
constexpr int32_t kRunningTabBack = 0x00FF00;
} // namespace

frmSequenceShortcuts::frmSequenceShortcuts(ButtonPageModel& model, const ZelIni& settings, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), tabStrip_(new QWidget(this)),
      addPage_(new SkinnedButton(QStringLiteral("Add New Page"), tabStrip_)), sizeIcon_(new QToolButton(this)),
      cmdShowHideBottom_(new QToolButton(this)), frmTapSync_(new QFrame(this)), frmDmxPilot_(new QFrame(this)),
      newButtonArea_(new QLabel(this)), sceneList_(new QMenu(this)), clkMenu_(new QMenu(this)), clkPageMenu_(new QMenu(this)), clkButtonGroup_(new QMenu(this)),
      tmrLapse_(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Sequence Shortcuts"));
    setObjectName(QStringLiteral("frmSequenceShortcuts"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(pal);

    tabStrip_->move(px(180), 0);
    addPage_->setGeometry(px(45), 0, px(kTabWidth), px(kTabHeight));
    addPage_->setThemeColour(0x808080);
    // Tab 0 is "Add New Page"; the pages' own tabs count from 1.
    connect(addPage_, &QPushButton::clicked, this, [this] { model_.cmdPages_Click(0); });

    // The groups lie under the cells.
    for (int32_t g = 1; g <= kGroups; ++g)
        groups_.push_back(new PageGroupView(this));
    for (int32_t i = 1; i <= kCells; ++i) {
        auto* cell = new ButtonCell(i, this);
        // The cells are made once and reused for each page; drawCells() shows as many as the page
        // has buttons.
        cell->hide();
        cells_.push_back(cell);
    }
    newButtonArea_->setText(QStringLiteral("New Button Area"));
    newButtonArea_->setWordWrap(true);
    newButtonArea_->setAttribute(Qt::WA_TransparentForMouseEvents); // a click there is a click on the page
    newButtonArea_->setAlignment(Qt::AlignCenter);
    newButtonArea_->setStyleSheet(QStringLiteral("color: #808080; font: bold 11.25pt Arial; background: transparent;"));
    sizeIcon_->setToolTip(QStringLiteral("Expand or collapse the window"));
    sizeIcon_->setArrowType(ShortcutWindowSize::expanded(settings_) ? Qt::DownArrow : Qt::UpArrow);
    sizeIcon_->setFixedSize(px(810), px(720) / 2);
    connect(sizeIcon_, &QToolButton::clicked, this, [this] { cmdSizeUpDown_Click(); });
    // The frames hold the tap-sync and auto-pilot controls.
    for (QFrame* f : {frmTapSync_, frmDmxPilot_}) {
        f->setFrameShape(QFrame::Box);
        // The selectors name the two frames because QLabel is itself a QFrame: a bare QFrame rule
        // would also reach labels placed inside them.
        f->setStyleSheet(QStringLiteral("QFrame#frmTapSync, QFrame#frmDmxPilot { border: none; background: black; }"));
    }
    frmTapSync_->setObjectName(QStringLiteral("frmTapSync"));
    frmTapSync_->setFixedSize(px(3930), px(795));
    frmDmxPilot_->setObjectName(QStringLiteral("frmDmxPilot"));
    frmDmxPilot_->setFixedSize(px(6540), px(795));
    cmdShowHideBottom_->setObjectName(QStringLiteral("cmdShowHideBottom"));
    cmdShowHideBottom_->setToolTip(QStringLiteral("Show or hide the bottom tools"));
    cmdShowHideBottom_->setFixedSize(px(720) / 2, px(810) / 2);
    connect(cmdShowHideBottom_, &QToolButton::clicked, this, [this] { cmdShowHideBottom_Click(); });
    sceneList_->setObjectName(QStringLiteral("cmdSceneList"));
    clkMenu_->setObjectName(QStringLiteral("clkMenu"));
    buildButtonMenu();
    buildGroupMenu();
    setMouseTracking(true); // the group handles show while hovering
    // The page menu acts on the page of the tab pressed (pageMenuPage), not on the page shown.
    clkPageMenu_->setObjectName(QStringLiteral("clkPageMenu"));
    // Adds an item that calls one page command. pages_ is tested when the item is clicked, not
    // here, since the menu is built before setPresses() can have run.
    auto pageCommand = [this](const char* caption, const char* objectName,
                              void (ButtonEditCommands::*command)(const std::string&)) {
        QAction* a = clkPageMenu_->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        connect(a, &QAction::triggered, this, [this, command] {
            if (pages_)
                (pages_->edit.*command)(model_.pageMenuPage);
        });
        return a;
    };
    pageCommand("Rename Page", "clkRenamePage", &ButtonEditCommands::renamePage);
    pageCommand("Delete Page", "clkDeletePage", &ButtonEditCommands::deletePage);
    // The first pass adds the keyboard item, the second the MIDI item; the flag tells the receiver
    // of the notice which one was clicked.
    for (const bool midi : {false, true}) {
        QAction* a = clkPageMenu_->addAction(midi ? QStringLiteral("Assign/Delete MIDI Shortcut")
                                                  : QStringLiteral("Assign/Delete Keyboard Shortcut"));
        connect(a, &QAction::triggered, this, [this, midi] { assignShortcut.raise(ShortcutOf::Page, midi); });
    }
    pageCommand("Duplicate Page", "clkDuplicatePage", &ButtonEditCommands::duplicatePage);
    clkPageMenu_->setToolTipsVisible(true);
    tmrLapse_->setInterval(250);
    // One timer drives both the flashing new-button area and the auto pilot. Each tick serves
    // whichever is active, and the last call stops the timer or changes its interval if the tick
    // altered what is needed.
    connect(tmrLapse_, &QTimer::timeout, this, [this] {
        if (!pages_)
            return;
        if (pages_->placement.flashButton)
            pages_->placement.tmrLapse_Timer(steadyClockMs());
        // The auto pilot gets its time from presses.nowMs() here, in its panel and for a tapped
        // beat, so the times it compares come from one clock.
        pages_->autoPilot.tmrLapse_Timer(pages_->presses.nowMs());
        if (pages_->placement.flashButton)
            drawNewButtonArea();
        updateLapseTimer(false);
    });
    setFocusPolicy(Qt::ClickFocus);
    // The refresh is queued rather than run inside the notice: rebuildTabs() may delete tabs, and
    // a change raised by a tab's click must not delete that tab while its signal is still running.
    modelChanged_ = model_.changed.subscribe([this] { requestRefresh(); });
    // Runs before there are any pages; the drawing methods test pages_ for that reason.
    refreshFromModel();
}

frmSequenceShortcuts::~frmSequenceShortcuts() = default;

// Connects the page logic to the cells and builds the two bottom panels. Null just clears the
// pointer. Call it with real pages once: connections add up, so a second call would have each
// press answered twice.
void frmSequenceShortcuts::setPresses(ButtonPages* pages)
{
    pages_ = pages;
    if (!pages_)
        return;
    ButtonPages* p = pages_;
    autoPilotPanel_ = new AutoPilotPanel(pages_->autoPilot, [p] { return p->presses.nowMs(); }, frmDmxPilot_);
    tapSyncPanel_ = new TapSyncPanel(frmTapSync_);
    connect(tapSyncPanel_, &TapSyncPanel::tapped, this, [p](bool global) {
        p->presses.registry.theBeat(global);
        p->autoPilot.recieveBeat(p->presses.nowMs());
    });
    // Restarts the count even if the timer already runs at the right interval, so that the next
    // step comes a full interval from now.
    lapseTimerRestart_ = pages_->autoPilot.restartTimer.subscribe([this] { updateLapseTimer(true); });
    for (int32_t i = 1; i <= kCells; ++i) {
        ButtonCell* c = cell(i);
        connect(c, &ButtonCell::pressed, this, [this](int32_t index, int32_t button, int32_t shift, float x, float y) {
            // During a move the button follows the pointer and the release drops it, so a press
            // must not start it as well.
            if (moving())
                return;
            pages_->press.cmdSequence_MouseDown(index, button, shift, x, y);
            // Read after the press was handled, because it is the handling that decides whether
            // the button counts as held.
            if (pages_->press.buttonHeld)
                pages_->startButtonTimer();
        });
        connect(c, &ButtonCell::released, this, [this](int32_t index, int32_t button, int32_t shift, float x, float y) {
            // While moving, the left release drops the button; releases of other buttons are
            // swallowed and the move goes on.
            if (moving()) {
                if (button == 1)
                    endMove(true);
                return;
            }
            pages_->press.cmdSequence_MouseUp(index, button, shift, x, y);
        });
        connect(c, &ButtonCell::doubleClicked, this,
                [this](int32_t index) { pages_->press.cmdSequence_DblClick(index); });
        connect(c, &ButtonCell::keyDown, this,
                [this](int32_t index, int32_t key) { pages_->press.cmdSequence_KeyDown(index, key); });
        connect(c, &ButtonCell::dragged, this, [this](QPoint p, int32_t shift) {
            if (moving())
                moveTo(p, shift);
        });
    }
}

// Button indexes count from 1, so 0 means that no button is being moved.
bool frmSequenceShortcuts::moving() const { return pages_ && pages_->press.movingButtonIndex > 0; }

// Starts a move, or takes over one that the page logic has already started. The second test
// catches a refusal: if there is still no moving button, the window is left as it was.
void frmSequenceShortcuts::beginMove()
{
    if (!pages_)
        return;
    if (!moving())
        pages_->placement.clkMoveButton_Click();
    if (!moving())
        return;
    // Tabs and group controls are locked for the length of the move, so that neither can change
    // the page under it; endMove() unlocks them.
    tabStrip_->setEnabled(false);
    setGroupControlsEnabled(false);
    cell(pages_->press.movingButtonIndex)->raise();
    // The page takes every move and the release, wherever the pointer goes.
    grabMouse();
    // With the focus here, Escape reaches keyPressEvent() and a loss of focus reaches
    // focusOutEvent(), the two ways to cancel.
    setFocus(Qt::OtherFocusReason);
}

void frmSequenceShortcuts::setGroupControlsEnabled(bool enabled)
{
    for (PageGroupView* g : groups_) {
        g->fader()->setEnabled(enabled);
        g->modeButton()->setEnabled(enabled);
        g->label()->setEnabled(enabled);
    }
}

// The model gets the pointer's place first, and the cell is then put where the model says the
// button is, so the screen shows the stored position rather than the raw pointer. Callers test
// moving() beforehand, as pages_ is used unchecked.
void frmSequenceShortcuts::moveTo(QPoint pixels, int32_t shift)
{
    pages_->placement.moveTo(twips(pixels.x()), twips(pixels.y()), shift);
    const int32_t index = pages_->press.movingButtonIndex;
    if (index > 0 && index <= model_.currentPageButtonCount())
        cell(index)->move(px(model_.button(index).left), px(model_.button(index).top));
}

// Ends a move by storing it (dropped) or by taking it back, and undoes what beginMove() locked.
void frmSequenceShortcuts::endMove(bool dropped)
{
    // Taken before the drop or cancel, which may reset it; the pointer placement at the end still
    // needs it.
    const int32_t index = pages_->press.movingButtonIndex;
    releaseMouse();
    tabStrip_->setEnabled(true);
    setGroupControlsEnabled(true);
    if (dropped)
        pages_->placement.drop();
    else
        pages_->placement.cancelMove();
    // Drawn at once instead of queued, so a cancelled cell is back in its place when this returns.
    refreshFromModel();
    // The pointer on the dropped cell's corner (the platform may refuse to move it).
    if (dropped && index > 0 && index <= model_.currentPageButtonCount())
        QCursor::setPos(mapToGlobal(QPoint(px(model_.button(index).left), px(model_.button(index).top))));
}

namespace {
// One button as a number, 0 for a button outside the three.
int32_t mouseButtonOf(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0; }
// Uses the same numbers as bits, for several buttons at once: left and right held together give 3.
int32_t heldButtonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}
} // namespace

namespace {
// Whether the seated program's user mode allows a command; with none seated, it does.
bool allowedBy(const Seat<ButtonPageAsks>& program, UserCommand command)
{
    ButtonPageAsks* asks = program.get();
    return !asks || userModeAllows(asks->userMode(), command);
}
} // namespace

bool frmSequenceShortcuts::editingByMouse() const
{
    return allowedBy(program, UserCommand::EditButtonPagesByMouse);
}

// Gets the presses on the bare page. The group logic is asked first; if it answers true, the press
// belongs to the group menu and goes no further. Otherwise it may begin a group drawing or drag
// and is also offered to the placement of a new button.
void frmSequenceShortcuts::mousePressEvent(QMouseEvent* event)
{
    if (moving() || !pages_) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    const float x = twips(p.x()), y = twips(p.y());
    GroupEditing& groups = pages_->groups;
    // Refreshed before each press, as the window may have been resized since the last one.
    groups.windowHeight = twips(height());
    if (groups.pageMouseDown(mouseButtonOf(event->button()), ButtonCell::shiftOf(event->modifiers()), x, y)) {
        // The menu also opens beside the groups, where only "Create New Button" makes sense, so
        // the other three items need a group under the pointer. Deleting depends on the user mode
        // as well.
        const bool onGroup = groups.clickedGroup > 0;
        clkDeleteGroup_->setEnabled(onGroup &&
                                    allowedBy(program, UserCommand::PagesDeleteGroup));
        clkEditGroupColor_->setEnabled(onGroup);
        clkEditGroupName_->setEnabled(onGroup);
        if (allowedBy(program, UserCommand::ButtonGroupMenu))
            clkButtonGroup_->popup(event->globalPosition().toPoint());
        // The press is used up even if the user mode keeps the menu closed.
        return;
    }
    setGroupControlsEnabled(groups.groupControlsEnabled);
    if (groups.groupDrawing)
        drawGroups();
    pages_->placement.pageMouseDown(x, y);
}

// Mouse tracking brings this event with no button held too, which is how the cursor can change
// while merely hovering over a group.
void frmSequenceShortcuts::mouseMoveEvent(QMouseEvent* event)
{
    if (moving()) {
        moveTo(event->position().toPoint(), ButtonCell::shiftOf(event->modifiers()));
        return;
    }
    if (!pages_ || !editingByMouse())
        return;
    const QPoint p = event->position().toPoint();
    GroupEditing& groups = pages_->groups;
    // A move event has no button of its own, so the held buttons are passed.
    const bool changed = groups.pageMouseMove(heldButtonsOf(event->buttons()), ButtonCell::shiftOf(event->modifiers()),
                                              twips(p.x()), twips(p.y()));
    switch (groups.cursor) {
    case GroupCursor::Move: setCursor(Qt::SizeAllCursor); break;
    case GroupCursor::SizeHorizontal: setCursor(Qt::SizeHorCursor); break;
    case GroupCursor::SizeVertical: setCursor(Qt::SizeVerCursor); break;
    case GroupCursor::Default: unsetCursor(); break;
    }
    if (changed) {
        drawGroups();
        // Buttons caught in the group travel with it. Their cells are moved directly from the
        // model's new places, which is cheaper than a refresh of the whole page at each mouse
        // move.
        for (const GroupEditing::Captured& k : groups.capturedButtons)
            if (k.index >= 1 && k.index <= model_.currentPageButtonCount())
                cell(k.index)->move(px(model_.button(k.index).left), px(model_.button(k.index).top));
    }
}

// The groups finish first, since that settles whether their controls are enabled again; the
// placement follows, and one queued refresh then shows the result of both.
void frmSequenceShortcuts::mouseReleaseEvent(QMouseEvent* event)
{
    if (moving()) {
        if (event->button() == Qt::LeftButton)
            endMove(true);
        return;
    }
    if (!pages_)
        return;
    pages_->groups.pageMouseUp(mouseButtonOf(event->button()));
    setGroupControlsEnabled(pages_->groups.groupControlsEnabled);
    pages_->placement.pageMouseUp();
    requestRefresh();
}

// Escape takes a move back; other keys get the default handling.
void frmSequenceShortcuts::keyPressEvent(QKeyEvent* event)
{
    if (moving() && event->key() == Qt::Key_Escape) {
        endMove(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSequenceShortcuts::focusOutEvent(QFocusEvent* event)
{
    // Another window took over: the release may never come.
    if (moving())
        endMove(false);
    QWidget::focusOutEvent(event);
}

// A button still being moved goes back to its old place, unlike a dragged group, which keeps its
// new one.
void frmSequenceShortcuts::hideEvent(QHideEvent* event)
{
    if (moving())
        endMove(false);
    // The release will not come to a hidden page (the window closes, the program ends): a
    // group still dragged is stored where it lies now.
    if (pages_ && pages_->groups.dragging()) {
        pages_->groups.endDrag();
        setGroupControlsEnabled(pages_->groups.groupControlsEnabled);
    }
    QWidget::hideEvent(event);
}

// Fills the drop-down of a button from the list the press logic prepared, and opens it just below
// the button's top edge area. An index outside the page is ignored.
void frmSequenceShortcuts::showSceneList(int32_t index)
{
    if (!pages_ || index < 1 || index > model_.currentPageButtonCount())
        return;
    sceneList_->clear();
    for (const SceneListEntry& entry : pages_->press.sceneList) {
        QAction* a = sceneList_->addAction(QString::fromStdString(entry.caption));
        // Entries with a step above 0 can carry a tick; the others are plain commands, but report
        // their step in the same way.
        a->setCheckable(entry.step > 0);
        a->setChecked(entry.checked);
        // Copied because the click comes later, when the list may already hold the entries of
        // another button.
        const int32_t step = entry.step;
        connect(a, &QAction::triggered, this, [this, step] { pages_->press.cmdSceneList_DropdownItemClick(step); });
    }
    const PageButton& b = model_.button(index);
    sceneList_->popup(mapToGlobal(QPoint(px(b.left + 20), px(b.top + 750))));
}

// Builds the button menu once. Its items act on the button that the press logic remembers, so they
// hold no index; the few whose text or state depends on the button are kept as members for
// showContextMenu().
void frmSequenceShortcuts::buildButtonMenu()
{
    QAction* moveCopy = clkMenu_->addAction(QStringLiteral("Move/Copy Button "));
    moveCopy->setObjectName(QStringLiteral("clkMoveShortcutPage"));
    connect(moveCopy, &QAction::triggered, this, [this] {
        openMoveCopy.raise();
    });
    connect(clkMenu_->addAction(QStringLiteral("Move Button Position")), &QAction::triggered, this,
            [this] { beginMove(); });
    // Stays hidden and has no handler.
    clkMenu_->addAction(QStringLiteral("Save Changes Made To Sequence"))->setVisible(false);
    cmdEditButton_ = clkMenu_->addAction(QStringLiteral("Edit Button Sequence on Playback"));
    cmdEditButton_->setObjectName(QStringLiteral("cmdEditButton"));
    connect(cmdEditButton_, &QAction::triggered, this, [this] {
        if (pages_)
            pages_->opens.editButton();
    });
    QAction* fades = clkMenu_->addAction(QStringLiteral("Adjust Fade In and Fade Out Times"));
    fades->setObjectName(QStringLiteral("clkAdjustFadeInFadeOut"));
    connect(fades, &QAction::triggered, this, [this] {
        if (!pages_)
            return;
        // Read before the preparation, so the dialog's place belongs to the button that was
        // pressed. The preparation runs even for an index outside the page; only the dialog is
        // then left out.
        const int32_t index = pages_->press.pressedButtonIndex;
        const int32_t playback = pages_->opens.prepareFadeAdjust();
        if (index < 1 || index > model_.currentPageButtonCount())
            return;
        // The dialog opens at the button's bottom-right corner.
        const QRect r = cell(index)->geometry();
        // A cell at (100, 200) that is 90 wide and 50 high gives the page point (190, 250), turned
        // into screen coordinates.
        openFadeAdjust.raise(playback, mapToGlobal(QPoint(r.x() + r.width(), r.y() + r.height())));
    });
    connect(clkMenu_->addAction(QStringLiteral("Assign/Delete  Keyboard Shortcut")), &QAction::triggered, this,
            [this] { assignShortcut.raise(ShortcutOf::Button, false); });
    clkAssignMidiNote_ = clkMenu_->addAction(QStringLiteral("Assign/Delete MIDI Note"));
    connect(clkAssignMidiNote_, &QAction::triggered, this, [this] { assignShortcut.raise(ShortcutOf::Button, true); });
    auto buttonCommand = [this](const char* caption, const char* objectName, auto command) {
        QAction* a = clkMenu_->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        connect(a, &QAction::triggered, this, [this, command] {
            if (pages_)
                command(pages_->edit);
        });
        return a;
    };
    buttonCommand("Rename Button", "clkRenameShortcut", [](ButtonEditCommands& e) { e.renameButton(); });
    buttonCommand("Delete Button", "clkDeleteShortcut", [](ButtonEditCommands& e) { e.deleteButton(); });
    QAction* presetData = clkMenu_->addAction(QStringLiteral("Show Embedded Preset Data"));
    presetData->setObjectName(QStringLiteral("clkViewPresetData"));
    connect(presetData, &QAction::triggered, this, [this] {
        if (!pages_)
            return;
        // Stays empty when no button of this page was pressed, and the view is then asked for
        // without a place. Otherwise it carries the cell's top-left corner and the page's right
        // edge, as screen positions in twips.
        std::optional<WindowSpot> spot;
        const int32_t index = pages_->press.pressedButtonIndex;
        if (index >= 1 && index <= model_.currentPageButtonCount()) {
            const QPoint at = mapToGlobal(cell(index)->geometry().topLeft());
            spot = WindowSpot{pixelsToTwips(at.x()), pixelsToTwips(at.y()),
                              pixelsToTwips(mapToGlobal(QPoint(width(), 0)).x())};
        }
        pages_->opens.viewPresetData(spot);
    });
    buttonCommand("Refresh This Button Sequence", "clkRefreshButtonSequecne",
                  [](ButtonEditCommands& e) { e.refreshButton(); });
    QAction* timer = clkMenu_->addAction(QStringLiteral("Set To Timer"));
    timer->setObjectName(QStringLiteral("clkSetTimer"));
    connect(timer, &QAction::triggered, this, [this] {
        openTimers.raise();
    });
    clkBumpOption_ = clkMenu_->addAction(QStringLiteral("Bump Button"));
    clkBumpOption_->setObjectName(QStringLiteral("clkBumpOption"));
    clkBumpOption_->setCheckable(true);
    // Qt flips the tick by itself before this runs; setting it to the answer of toggleBump() makes
    // it show the resulting state instead. setChecked() does not emit triggered, so this cannot
    // call itself.
    connect(clkBumpOption_, &QAction::triggered, this, [this] {
        if (pages_)
            clkBumpOption_->setChecked(pages_->edit.toggleBump());
    });
}

void frmSequenceShortcuts::buildGroupMenu()
{
    clkButtonGroup_->setObjectName(QStringLiteral("clkButtonGroup"));
    auto item = [this](const char* caption, const char* objectName, void (GroupEditing::*command)()) {
        QAction* a = clkButtonGroup_->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(objectName));
        connect(a, &QAction::triggered, this, [this, command] {
            if (pages_)
                (pages_->groups.*command)();
        });
        return a;
    };
    // These three are kept so that mousePressEvent() can enable them for the spot that was
    // clicked.
    clkDeleteGroup_ = item("Delete Group", "clkDeleteGroup", &GroupEditing::deleteGroup);
    clkEditGroupColor_ = item("Edit Group Color", "clkEditGroupColor", &GroupEditing::editGroupColor);
    clkEditGroupName_ = item("Edit Group Name ", "clkEditGroupName", &GroupEditing::editGroupName);
    QAction* create = clkButtonGroup_->addAction(QStringLiteral("Create New Button"));
    create->setObjectName(QStringLiteral("clkCreateNEwButton"));
    connect(create, &QAction::triggered, this, [this] {
        if (pages_)
            pages_->presses.port.openStartWizard();
    });
}

// Adapts the shared menu to button index before opening it at the pointer. Whatever differs
// between buttons has to be set here each time, or the state of the last button would show.
void frmSequenceShortcuts::showContextMenu(int32_t index)
{
    if (index < 1 || index > model_.currentPageButtonCount())
        return;
    const PageButton& b = model_.button(index);
    // The tag gives kind and state together: "multi off" is a multi button, "on" a sequence. With
    // any other tag neither flag is set, and both the edit item and the bump item are greyed out.
    const bool sequence = b.tag == "on" || b.tag == "off";
    const bool multi = b.tag == "multi on" || b.tag == "multi off";
    cmdEditButton_->setEnabled(sequence || multi);
    cmdEditButton_->setText(multi ? QStringLiteral("Edit Multi Button")
                                  : QStringLiteral("Edit Button Sequence on Playback"));
    clkBumpOption_->setEnabled(sequence);
    // Read from the page's settings at each opening, since the tick may be left over from another
    // button.
    clkBumpOption_->setChecked(PageSettingsFile(model_.pageFolder(model_.currentPage)).bump(b.name));
    clkAssignMidiNote_->setText(program.get() && program.get()->wingMode() ? QStringLiteral("Assign/Delete to Control Wing")
                                                       : QStringLiteral("Assign/Delete MIDI Note"));
    clkMenu_->popup(QCursor::pos());
}

// Draws the area in one of two forms: across the whole bottom in alternating greys while it
// flashes, or as a transparent label in the bottom-right corner.
void frmSequenceShortcuts::drawNewButtonArea()
{
    const bool flashing = pages_ && pages_->placement.flashButton;
    // A flash may have begun or ended since the last drawing, so the timer is brought into line
    // here.
    updateLapseTimer(false);
    if (flashing) {
        newButtonArea_->setText(QString::fromLatin1(NewButtonPlacement::kFlashCaption));
        const char* back = pages_->placement.areaDark ? "#303030" : "#404040";
        setStyleSheetIfChanged(
            newButtonArea_, QStringLiteral("color: #808080; font: bold 11.25pt Arial; background: %1;").arg(QLatin1String(back)));
        newButtonArea_->setGeometry(0, height() - px(1305), width(), px(1305));
    } else {
        newButtonArea_->setText(QStringLiteral("New Button Area"));
        setStyleSheetIfChanged(newButtonArea_,
                               QStringLiteral("color: #808080; font: bold 11.25pt Arial; background: transparent;"));
        newButtonArea_->setGeometry(width() - px(1160), height() - px(1305), px(1160), px(1305));
    }
}

bool frmSequenceShortcuts::lapseTimerActive() const { return tmrLapse_->isActive(); }

// Runs the timer while the flash or the auto pilot needs it and stops it otherwise.
void frmSequenceShortcuts::updateLapseTimer(bool restart)
{
    const bool wanted = pages_ && (pages_->placement.flashButton || pages_->autoPilot.stepping());
    if (!wanted) {
        tmrLapse_->stop();
        return;
    }
    // When both are active the auto pilot's interval wins, because its steps depend on it; the
    // flash then blinks at that pace. Without the auto pilot the interval is 250 ms.
    const int interval = pages_->autoPilot.stepping() ? pages_->autoPilot.tmrLapseIntervalMs : 250;
    // start() begins the wait afresh. Doing that on each refresh would keep pushing the next tick
    // away, so a timer already running at this interval is left alone unless a restart is asked
    // for.
    if (restart || !tmrLapse_->isActive() || tmrLapse_->interval() != interval)
        tmrLapse_->start(interval);
}

// Merges changes: ten notices raised while one event is handled lead to a single refresh once
// control is back in the event loop.
void frmSequenceShortcuts::requestRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // Passing this window as the context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change raised during it queues another one instead
        // of being lost.
        refreshQueued_ = false;
        refreshFromModel();
    });
}

// Empty when the page has no picture of its own, which paintEvent() takes as the plain background.
QString frmSequenceShortcuts::backgroundFile() const
{
    return pages_ && pages_->backgroundOverride() ? QString::fromStdString(pages_->backGroundImage().string())
                                                  : QString();
}

// The file is read when the path differs from the last one painted, and is stretched over the
// page. If it cannot be loaded, the palette's grey stays.
void frmSequenceShortcuts::paintEvent(QPaintEvent*)
{
    const QString file = backgroundFile();
    if (file != backgroundFile_) {
        backgroundFile_ = file;
        background_ = file.isEmpty() ? QPixmap() : QPixmap(file);
    }
    if (background_.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), background_);
}

void frmSequenceShortcuts::refreshFromModel()
{
    // The cells draw themselves as they change; the whole window (and every panel on it)
    // is drawn again only for another background picture.
    if (backgroundFile() != backgroundFile_)
        update();
    rebuildTabs();
    drawGroups();
    drawCells();
    drawNewButtonArea();
}

void frmSequenceShortcuts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // As wide as the window less 720 twips, but at least two tabs wide, so "Add New Page" and the
    // first tab have room in a narrow window.
    tabStrip_->resize(std::max(px(kTabWidth) * 2, width() - px(900) + px(180)), px(kTabHeight) + 2);
    // A size given while the page is hidden is not passed on, so the model keeps the last size
    // that was really shown.
    if (isVisible()) {
        model_.windowWidth = static_cast<float>(pixelsToTwips(width()));
        if (pages_)
            pages_->placement.windowHeight = static_cast<float>(pixelsToTwips(height()));
    }
    placeIcons();
}

// The model decides whether this press on a tab calls for the page menu; a false answer opens
// nothing.
void frmSequenceShortcuts::cmdPages_MouseDown(int32_t tab, int32_t button, QPoint globalPos)
{
    if (model_.cmdPages_MouseDown(tab, button))
        clkPageMenu_->popup(globalPos);
}

// Places the two frames side by side at the bottom, with the arrow button to their right. When
// they are hidden, the arrow moves to the left edge and points right, so that there is still
// something to click to bring them back.
void frmSequenceShortcuts::layoutBottomTools()
{
    const int top = height() - px(850);
    frmTapSync_->move(px(10), top);
    frmDmxPilot_->move(frmTapSync_->x() + frmTapSync_->width(), top);
    const bool hidden = ShortcutWindowSize::bottomToolsHidden(settings_);
    frmTapSync_->setVisible(!hidden);
    frmDmxPilot_->setVisible(!hidden);
    cmdShowHideBottom_->move(hidden ? 0 : frmDmxPilot_->x() + frmDmxPilot_->width(), frmDmxPilot_->y() - px(10));
    cmdShowHideBottom_->setArrowType(hidden ? Qt::RightArrow : Qt::LeftArrow);
    cmdShowHideBottom_->raise();
}

// With no program seated the click counts as made in ProgrammerUser mode. A false answer leaves
// the tools as they are; otherwise the layout reads the setting again.
void frmSequenceShortcuts::cmdShowHideBottom_Click()
{
    const UserMode mode = program.get() ? program.get()->userMode() : UserMode::ProgrammerUser;
    // isVisibleTo() asks for the frame's own state, which isVisible() would report as hidden
    // whenever the page itself is not shown.
    if (!ShortcutWindowSize::cmdShowHideBottom_Click(settings_, mode, !frmTapSync_->isVisibleTo(this)))
        return;
    layoutBottomTools();
}

void frmSequenceShortcuts::placeIcons()
{
    layoutBottomTools();
    // Centred on the bottom edge: in a window 1000 pixels wide, an icon of 54 pixels starts at
    // 473.
    sizeIcon_->move(width() / 2 - sizeIcon_->width() / 2, height() - sizeIcon_->height());
    sizeIcon_->raise();
    // The New Button Area: the bottom-right corner, the whole bottom while it flashes.
    drawNewButtonArea();
}

int frmSequenceShortcuts::screenHeightTwips() const
{
    const QScreen* s = screen();
    // Without a screen to ask, a height of 1080 pixels is assumed.
    return pixelsToTwips(s ? s->geometry().height() : 1080);
}

int frmSequenceShortcuts::storedHeight() const
{
    return twipsToPixels(ShortcutWindowSize::height(settings_, screenHeightTwips()));
}

// Resizes the parent if there is one, because the page then sits inside that frame and its height
// follows from it. An empty answer means no change, and neither the arrow nor the size is touched.
void frmSequenceShortcuts::cmdSizeUpDown_Click()
{
    const UserMode mode = program.get() ? program.get()->userMode() : UserMode::ProgrammerUser;
    QWidget* frame = parentWidget() ? parentWidget() : this;
    const auto h = ShortcutWindowSize::cmdSizeUpDown_Click(settings_, mode, pixelsToTwips(frame->height()),
                                                           screenHeightTwips());
    if (!h)
        return;
    sizeIcon_->setArrowType(ShortcutWindowSize::expanded(settings_) ? Qt::DownArrow : Qt::UpArrow);
    frame->resize(frame->width(), twipsToPixels(*h));
}

// Matches the number of tab buttons to the model's pages and then repaints them all. Tabs are
// added and removed only at the end, so the number a tab's handlers captured stays true to its
// position.
void frmSequenceShortcuts::rebuildTabs()
{
    const auto& tabs = model_.tabs();
    while (tabs_.size() > tabs.size()) {
        delete tabs_.back();
        tabs_.pop_back();
    }
    while (tabs_.size() < tabs.size()) {
        const int32_t t = static_cast<int32_t>(tabs_.size() + 1);
        auto* tab = new SkinnedButton(QString(), tabStrip_);
        // "Add New Page" takes the first place at 45 twips, so tab 1 starts at 1440 and tab 2 at
        // 2835.
        tab->setGeometry(px(45 + kTabWidth * t), 0, px(kTabWidth), px(kTabHeight));
        connect(tab, &QPushButton::clicked, this, [this, t] { model_.cmdPages_Click(t); });
        tab->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tab, &QWidget::customContextMenuRequested, this,
                [this, t, tab](const QPoint& at) { cmdPages_MouseDown(t, 2, tab->mapToGlobal(at)); });
        // A child created after its parent was shown stays hidden until it is shown itself.
        tab->show();
        tabs_.push_back(tab);
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs_[i]->setText(QString::fromStdString(tabs[i].caption));
        tabs_[i]->setToolTip(QString::fromStdString(tabs[i].name));
        // The shown page's tab is green, with a dark caption that stays readable on it; a
        // page with a running button is marked by a green rim, the others' rim is dark grey.
        tabs_[i]->setThemeColour(tabs[i].selected ? kShownTab : 0x808080);
        tabs_[i]->setCaptionColour(tabs[i].selected ? 0x000000 : 0xFFFFFF);
        tabs_[i]->setBackColour(tabs[i].hasRunning ? kRunningTabBack : 0x404040);
    }
    addPage_->setThemeColour(0x808080);
}

// Gives the picture of a button, or a null image if it has none. Listing and pictures are kept
// until pageLoads changes, so a file added to the folder in between is not seen before the next
// load.
QImage frmSequenceShortcuts::preview(const std::string& name)
{
    if (previewsOfLoad_ != model_.pageLoads) {
        previews_.clear();
        previewFiles_ = picturesIn(model_.pageFolder(model_.currentPage));
        previewsOfLoad_ = model_.pageLoads;
    }
    // Most buttons have no picture: the page's one listing says so without a look at the disk.
    if (!previewFiles_.contains(name + ".bmp"))
        return {};
    const QString key = QString::fromStdString(name);
    auto it = previews_.find(key);
    if (it == previews_.end()) {
        // Opened here rather than by name, which has Qt try the name again with every
        // picture suffix it knows when the file cannot be read.
        QFile bytes(QString::fromStdString((model_.pageFolder(model_.currentPage) / (name + ".bmp")).string()));
        QImage picture;
        if (bytes.open(QIODevice::ReadOnly))
            picture = QImageReader(&bytes, "bmp").read();
        // A picture that failed to load is stored as a null image too, which spares another
        // attempt at each refresh.
        it = previews_.insert(key, picture);
    }
    return *it;
}

// Brings the cells in line with the buttons of the page: cell i shows button i, and cells beyond
// the count are hidden.
void frmSequenceShortcuts::drawCells()
{
    const bool wing = program.get() && program.get()->wingMode();
    const int32_t count = model_.currentPageButtonCount();
    for (int32_t i = 1; i <= kCells; ++i) {
        ButtonCell* c = cell(i);
        if (i > count) {
            c->hide();
            continue;
        }
        const PageButton& b = model_.button(i);
        // Only sequence buttons are looked up; the other kinds are drawn without a picture even if
        // a file of that name exists.
        const QImage picture = b.kind == ButtonKind::Sequence ? preview(b.name) : QImage();
        FaceInput in;
        in.name = b.name;
        in.on = b.isOn();
        in.hasPreview = !picture.isNull();
        in.fadingOut = b.fadingOut;
        in.shortcut = model_.shortcutLabel(i);
        in.wingMode = wing;
        in.hasTimer = model_.hasActiveButtonTimer(b.name, model_.currentPage);
        in.fadeBar = model_.fadeBar(i);
        c->setContent(b, model_.pagePressMode, in, picture);
        c->move(px(b.left), px(b.top));
        c->show();
        // Raised in index order, so where two buttons overlap the one with the higher index lies
        // on top, and all of them lie above the groups.
        c->raise();
    }
}

// Shows the groups the model has, hides the remaining views and marks the next button of each
// group.
void frmSequenceShortcuts::drawGroups()
{
    const auto& groups = model_.groups();
    for (int32_t g = 1; g <= kGroups; ++g) {
        PageGroupView* view = group(g);
        if (g > static_cast<int32_t>(groups.size())) {
            view->hideGroup();
            continue;
        }
        view->showGroup(groups[static_cast<std::size_t>(g - 1)]);
        // The list of next buttons may be shorter than the list of groups, and 0 stands for none.
        // With three groups and a list of 0 and 5, group 2 highlights button 5 while groups 1 and
        // 3 highlight nothing.
        const int32_t next = g <= static_cast<int32_t>(model_.groupNextButton.size())
                                 ? model_.groupNextButton[static_cast<std::size_t>(g - 1)]
                                 : 0;
        // A number beyond the page's buttons also turns the highlight off, since there is no place
        // to read for it.
        if (next > 0 && next <= model_.currentPageButtonCount())
            view->highlight(true, model_.button(next).left, model_.button(next).top);
        else
            view->highlight(false, 0, 0);
    }
}

} // namespace brillor
