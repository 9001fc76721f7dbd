/*
 * Builds the controls of the desk strip, passes what the operator does with them to a
 * DeskController, and copies that controller's state back onto them. The constructor runs in a
 * fixed order: build creates the controls, sizer_ records their layout, connectButtons wires them,
 * and a first refreshFromModel fills them. After that, button handlers call desk_ and then redraw,
 * while changes that come from elsewhere arrive through tickRefresh, which compares a fresh
 * snapshot with shown_ and redraws only on a difference. Text boxes with the focus and sliders
 * being dragged are left alone by a redraw, and shown_ is then emptied so that later ticks try
 * again.
 */
#include "ui/programmer/Main.h"

#include "ui/core/FormPosition.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/WindowsColour.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace brillor {

namespace {
const QColor kStripBack(72, 74, 82);

// The codes are separate bits: left 1, right 2, middle 4. Another button gives 0, which the
// handlers receive like the rest.
int32_t mouseButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// The pressed and released signals of a button carry no modifiers, so the keyboard state is read
// at the moment of the call.
int32_t currentShiftMask() { return windowsShiftMask(QGuiApplication::keyboardModifiers()); }

// The strip is redrawn from the model many times a second: only what changed is set, so
// nothing repaints for nothing.
void setLook(SkinnedButton* b, int32_t theme, int32_t caption)
{
    if (b->themeColour() != theme)
        b->setThemeColour(theme);
    if (b->captionColour() != caption)
        b->setCaptionColour(caption);
}

// Setting a palette repaints the widget even when nothing differs, so the role is compared first.
// The comparison reads the widget's current colour group, while setColor writes the role in all
// groups.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    if (w->palette().color(role) == colour)
        return;
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

// For boxes the model and the operator both write. A box with the focus is skipped;
// refreshFromModel looks at the same focus and empties shown_, so the model's text gets in on a
// tick after the focus has left.
void setTextKeepingEdit(QLineEdit* box, const std::string& text)
{
    if (box->hasFocus())
        return; // the operator is typing in it
    const QString t = QString::fromStdString(text);
    if (box->text() != t) {
        // setText emits textChanged, and the blocker keeps a write from the model from reaching
        // listeners as a change. The strip's own handlers listen to textEdited, which setText does
        // not emit.
        const QSignalBlocker quiet(box);
        box->setText(t);
    }
}
} // namespace

Main::Main(DeskController& desk, QWidget* parent) : QWidget(parent), desk_(desk)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Programmer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kStripBack);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAcceptDrops(true);
    setMinimumHeight(twipsToPixels(kDesignHeight));
    // Comes before the layout is recorded and before connectButtons: both work on controls that
    // must already exist.
    build();
    // Recorded at the design size, before the main window gives the strip its place.
    resize(twipsToPixels(kDesignWidth), twipsToPixels(kDesignHeight));
    sizer_.GetLocation(*this);
    connectButtons();
    // The signal reports every focus change in the application. Only crossing the strip's border
    // counts: going from one fade box to the next makes wasIn and isIn both true, so nothing is
    // raised or stored. Either pointer is null when the focus comes from or goes to no widget.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const bool wasIn = old && (old == this || isAncestorOf(old));
        const bool isIn = now && (now == this || isAncestorOf(now));
        if (isIn && !wasIn)
            activated.raise();
        if (wasIn && !isIn && !placementStore.empty())
            saveRestoreFormPosition(*this, QStringLiteral("SET"), {}, placementStore);
    });
    refreshFromModel();
}

Main::~Main() = default;

void Main::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshFromModel();
}

// The flag is cleared first, so each early return leaves tickRedrew answering false.
void Main::tickRefresh(int64_t nowMs)
{
    tickRedrew_ = false;
    if (!isVisible() || !pace_.due(nowMs, false))
        return;
    // The pace is told before the comparison, so a tick that finds nothing changed counts against
    // it just as a redraw does.
    pace_.drawn(nowMs);
    // An empty shown_ never passes this test and leads straight to a redraw.
    if (shown_ && *shown_ == shownFromModel())
        return;
    refreshFromModel();
    tickRedrew_ = true;
}

// Copies what refreshFromModel draws. The two must be kept in step: a value drawn there but left
// out here would not make a tick redraw when it alone changes. The comparison of Shown is
// defaulted, so a new field takes part as soon as it is declared and filled here.
Main::Shown Main::shownFromModel() const
{
    const DeskController& d = desk_;
    const MainState& m = d.mainState();
    Shown s;
    s.strip = m.deskStrip;
    s.fadeTimes = m.txtfadeTime;
    for (std::size_t i = 0; i < kDeskButtonCount; ++i) {
        s.down[i] = d.pressed(static_cast<DeskButton>(i));
        s.themes[i] = d.buttonTheme(static_cast<DeskButton>(i));
    }
    s.allPlaybacksCaption = d.cmdAllPlaybacksCaption;
    s.blindCaption = d.blindCaption;
    s.reverseCaption = d.reverseCaption;
    s.saveChangesCaption = d.saveChangesCaption;
    s.stopToolTip = d.stopToolTip;
    s.dimmerCaption = d.dimmerCaption;
    s.sceneNameBox = d.sceneNameBox;
    s.lockColour = d.lockColour;
    s.blackoutColour = d.blackoutColour;
    s.blindColour = d.blindColour;
    s.pauseColour = desk_.pauseColour();
    s.snapshotColour = d.snapshotColour;
    s.fadeSlider = d.fadeSlider;
    s.dimmer = d.dimmer;
    s.dimmerGrey = d.dimmerGrey;
    s.blackoutLabelForeColour = d.blackoutLabelForeColour;
    s.lockDown = d.lockDown;
    s.blackoutDown = d.blackoutDown;
    s.useFadetime = d.useFadetime;
    s.fadeScenes = d.fadeScenes;
    s.editingSceneName = d.editingSceneName;
    s.grandBlackout = d.returnGrandBlackoutState();
    return s;
}

// The rectangle is in twips. Controls that should scale with the strip go through here, because
// the tag is what marks them for sizer_; position and size are each converted on their own.
void Main::place(QWidget* widget, const QRect& design)
{
    clsSizeFormControls::tagForSize(widget);
    widget->setGeometry(twipsToPixels(design.x()), twipsToPixels(design.y()), twipsToPixels(design.width()),
                        twipsToPixels(design.height()));
}

SkinnedButton* Main::addButton(const QString& caption, const QRect& design, const QString& toolTip)
{
    auto* b = new SkinnedButton(caption, this);
    b->setThemeColour(kDeskDarkGrey);
    b->setCaptionColour(kDeskWhite);
    b->setToolTip(toolTip);
    // A click on a button leaves the keyboard focus where it was. Without this, clicking while a
    // fade time is being typed would take the focus from the box and end the edit.
    b->setFocusPolicy(Qt::NoFocus);
    QFont f = b->font();
    // The condition covers both tests before choosing 6 or 7. "NEW Playback" has 12 characters on
    // 1100 twips and gets 7; "Clear Current PB" has 16 and gets 6; "Edit Scene" is short, but its
    // 600 twips also give 6.
    f.setPointSize(caption.size() > 12 || design.width() < 700 ? 6 : 7);
    f.setBold(true);
    b->setFont(f);
    place(b, design);
    return b;
}

QLabel* Main::addLabel(const QString& text, const QRect& design)
{
    auto* l = new QLabel(text, this);
    QFont f = l->font();
    f.setPointSize(6);
    l->setFont(f);
    place(l, design);
    return l;
}

void Main::build()
{
    // Files the button under its enum value. connectButtons and refreshFromModel go through all
    // kDeskButtonCount entries without a null check, so each DeskButton needs its set call in this
    // method.
    auto set = [this](DeskButton b, SkinnedButton* w) { buttons_[static_cast<std::size_t>(b)] = w; };

    set(DeskButton::cmdCreateNew2,
        addButton("\nCLEAR ALL", {90, 45, 975, 600},
                  "Clear and stop all playbacks running ( The SHIFT+Escape key on your Keyboard)"));
    // Lies inside the CLEAR ALL button: x 255 to 900 within 90 to 1065, y 75 to 270 within 45 to
    // 645. The newline that starts that button's caption leaves the upper line to this label. A
    // QLabel has no click signal, so eventFilter picks up its mouse presses.
    lblBlackout = addLabel("BlackOut", {255, 75, 645, 195});
    lblBlackout->setToolTip("Click here to Close all the Shutters on all Fixtures.");
    lblBlackout->setAlignment(Qt::AlignCenter);
    lblBlackout->setAutoFillBackground(false);
    lblBlackout->installEventFilter(this);
    cmdOveride = addButton("Playback", {90, 675, 975, 450}, "List of All Playbacks");
    cmdAllPlaybacks =
        addButton("Programmer - 1", {90, 1140, 975, 540}, "Place this playback in Lock Mode(Right click + Shift to activate)");

    txtSequenceDetails = new QLineEdit(this);
    txtSequenceDetails->setAlignment(Qt::AlignCenter);
    place(txtSequenceDetails, {1200, 60, 1800, 315});
    cmdSceneList = addButton("Scene List", {1200, 405, 1800, 315}, "List of all scene on Playback");
    cmdEdit = addButton("Edit Scene", {1200, 765, 600, 420}, "Copy and Paste Scenes on Current Playback");
    cmdShowProperties = addButton("CMD", {1800, 765, 600, 420}, "Commands embeded into the scene");
    {
        // It shows the step's command ("Command" when none) in a narrow button.
        QFont f = cmdShowProperties->font();
        f.setPointSize(5);
        f.setBold(false);
        cmdShowProperties->setFont(f);
    }
    cmdAutoFollow = addButton("Auto GO", {2400, 765, 600, 420}, "Commands embeded into the scene");

    // The bottom row, 1200 to 6780.
    set(DeskButton::cmdCreateNew1,
        addButton("Clear Current PB", {1200, 1230, 1100, 450}, "Clear /  Release current playback"));
    set(DeskButton::cmdCreateNew0,
        addButton("NEW Playback", {2316, 1230, 1100, 450}, "Load new playback to record a new sequence"));
    cmdSaveMulti = addButton("Save Multi", {3432, 1230, 1100, 450},
                             "This will save all the playbacks running, automatically creating a multi button.");
    cmdUpdateCurrentSequence =
        addButton("Update", {4548, 1230, 1100, 450},
                  "Update sequence on current playback saving any changes without a dialog box");
    set(DeskButton::cmdSaveChanges,
        addButton("Save Sequence As Button", {5664, 1230, 1116, 450},
                  "Save the current look or sequence as a button to the playback screen."));

    // Transport pictures: drawn as words, which read at any size.
    set(DeskButton::BTON, addButton("PLAY", {3105, 45, 900, 630}, "Play Loaded Sequence On Current Playback"));
    // Created before the step number and the direction button, which lie within it, because later
    // siblings are stacked on top.
    auto* frame = new QLabel(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    place(frame, {4065, 90, 840, 585});
    stepNumber = addLabel("0", {4080, 120, 810, 270});
    stepNumber->setAlignment(Qt::AlignCenter);
    cmdReverse = addButton("Forward", {4095, 390, 765, 255});
    set(DeskButton::StepPrevious, addButton("< BACK", {3105, 705, 900, 495}, "goto Previous Scene "));
    set(DeskButton::StepFoward, addButton("NEXT >", {4035, 705, 900, 495}, "goto Next Scene "));
    set(DeskButton::cmdPause, addButton("PAUSE", {4965, 60, 900, 630}, "Pause current Playback"));
    set(DeskButton::BT_OFf, addButton("STOP", {5880, 60, 900, 630}, "Stop Current Playback"));
    set(DeskButton::bt_store, addButton("REC OVER", {4965, 705, 900, 495}, "Record Over current scene"));
    set(DeskButton::cmdRecordAndAddScene,
        addButton("REC + ADD", {5880, 705, 900, 495}, "Record scene and add new scene"));

    static const char* kTimeLabels[6] = {"Fade Up", "Fade Dwn", "Delay Up", "DelayDown", "Hold Time", "Next Scene"};
    for (int i = 0; i < 6; ++i) {
        // Columns are 993 twips apart with boxes 750 wide. The last one starts at 6975 + 5 * 993 =
        // 11940 and ends at 12690, just before the buttons that start at 12735.
        const int left = 6975 + i * 993;
        QLabel* l = addLabel(kTimeLabels[i], {left, 30, 750, 210});
        l->setAlignment(Qt::AlignCenter);
        auto* box = new QLineEdit(this);
        box->setAlignment(Qt::AlignCenter);
        place(box, {left, 240, 750, 315});
        txtfadeTime[static_cast<std::size_t>(i)] = box;
        // Taken now, while the box still has its ordinary colour; read later, it could already be
        // the red of a refused text.
        const QColor normal = box->palette().color(QPalette::Text);
        connect(box, &QLineEdit::textEdited, this, [this, i, box, normal](const QString& text) {
            // A text the box will not take shows in red until it is mended or left.
            const bool taken = desk_.txtfadeTime_Change(i, text.toStdString());
            setColour(box, QPalette::Text, taken ? normal : QColor(Qt::red));
        });
        // Fires on Enter and when the box loses the focus. The text is offered to the desk first,
        // then the box is put back in order, and the message comes last, so the box already shows
        // a valid state behind it.
        connect(box, &QLineEdit::editingFinished, this, [this, i, box, normal] {
            const QSignalBlocker quiet(box); // the message box takes the focus
            const bool taken = desk_.txtfadeTime_Entered(i, box->text().toStdString());
            // Shows what the model holds, so a refused text gives way to the stored one. It is set
            // directly because after Enter the box still has the focus, and setTextKeepingEdit
            // would skip it.
            box->setText(QString::fromStdString(desk_.mainState().txtfadeTime[static_cast<std::size_t>(i)]));
            setColour(box, QPalette::Text, normal);
            if (!taken)
                desk_.tellNotANumber();
        });
        // pBar has five entries for six boxes: the "Next Scene" column has no bar, and index 5
        // would be past the end of the array.
        if (i < 5) {
            auto* bar = new QProgressBar(this);
            bar->setTextVisible(false);
            place(bar, {left + 15, 570, 720, 105});
            pBar[static_cast<std::size_t>(i)] = bar;
        }
    }

    sldrFadetime = new QSlider(Qt::Horizontal, this);
    sldrFadetime->setRange(0, DeskController::kFadeSliderMax);
    sldrFadetime->setToolTip("Fadetime for current playback");
    place(sldrFadetime, {6945, 705, 4590, 450});
    addLabel("Playback Fadetime / Fade Speed", {6915, 1155, 4000, 225});
    QFont small = font();
    small.setPointSize(6);
    chkUseFadetime = new QCheckBox("FADETIME\nOveride", this);
    chkUseFadetime->setFont(small);
    chkUseFadetime->setToolTip("Override fadetime programmed into this sequence");
    place(chkUseFadetime, {11550, 705, 1125, 450});
    chkFade = new QCheckBox("  Fade Scenes", this);
    chkFade->setFont(small);
    chkFade->setToolTip("Fade from scene to scene");
    chkFade->setChecked(true);
    place(chkFade, {11550, 1170, 1125, 420});
    for (QCheckBox* c : {chkUseFadetime, chkFade}) {
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        c->setPalette(p);
        c->setFocusPolicy(Qt::NoFocus);
    }
    sldrDimmer = new QSlider(Qt::Horizontal, this);
    sldrDimmer->setRange(0, 100);
    // Set before connectButtons connects valueChanged, so this starting value is not sent to the
    // desk as a move by the operator.
    sldrDimmer->setValue(100);
    sldrDimmer->setAutoFillBackground(true);
    sldrDimmer->setToolTip("Playback dimmer controls intesity level of all fixtures controlled on this playback.");
    place(sldrDimmer, {6945, 1395, 2700, 255});
    lblPlaybackDimmer = addLabel("Playback Dimmer", {9690, 1425, 1800, 225});

    // Starts without a caption; prepareStartUpControls supplies it, and redraws change only this
    // button's colours.
    cmdBPM = addButton("", {12735, 90, 660, 750});
    {
        QFont f = cmdBPM->font();
        f.setPointSize(5);
        f.setBold(false);
        cmdBPM->setFont(f);
    }
    cmdBlackOut = addButton("", {12735, 900, 660, 750}, "Blackout current playback");
    cmdBlackOut->setThemeColour(kDeskWhite);
    cmdBlackOut->setCaptionColour(kDeskBlack);
    cmdBlind = addButton("", {13425, 90, 570, 1560}, "Toggle Blind Mode for current playback");
    // The label must stay above the CLEAR ALL button it overlaps, otherwise the button would cover
    // it and take its mouse presses.
    lblBlackout->raise();

    editMenu = new QMenu(this);
    // The actions call the desk without redrawing the strip; what they change is drawn by the next
    // tick that finds a difference.
    auto item = [this](const QString& caption, const QString& keys, auto action) {
        QAction* a = editMenu->addAction(caption, this, action);
        if (!keys.isEmpty())
            a->setShortcut(QKeySequence(keys)); // only while the pop-up is open
    };
    item("Copy Scene", "Ctrl+C", [this] { desk_.copyscene_Click(); });
    item("Paste Scene", "Ctrl+V", [this] { desk_.pastescene_Click(); });
    item("Insert Scene", "Ctrl+I", [this] { desk_.insertscene_Click(); });
    item("Insert Blackout Scene", {}, [this] { desk_.clkInsertBlackoutScene_Click(); });
    item("Remove Scene", "Del", [this] { desk_.removescene_Click(); });
    item("Show Embeded Preset Data", {}, [this] { desk_.clkShowPresetData_Click(); });
}

// Joins the controls to the desk. Must run once only, after build: a second run would connect
// everything again and each click would be handled twice.
void Main::connectButtons()
{
    for (std::size_t i = 0; i < kDeskButtonCount; ++i) {
        SkinnedButton* b = buttons_[i];
        const auto id = static_cast<DeskButton>(i);
        // A plain click reaches the desk as mouseDown, mouseUp, click, since Qt emits released
        // before clicked. Dragging off the button with the mouse held gives a mouseUp without a
        // click. The code is a fixed 1 because a push button reacts to the left mouse button
        // alone.
        connect(b, &QPushButton::pressed, this, [this, id] {
            desk_.mouseDown(id, 1, currentShiftMask());
            refreshFromModel();
        });
        connect(b, &QPushButton::released, this, [this, id] {
            desk_.mouseUp(id, 1, currentShiftMask());
            refreshFromModel();
        });
        connect(b, &QPushButton::clicked, this, [this, id] {
            desk_.click(id);
            refreshFromModel();
        });
    }
    // For buttons that need neither mouse button nor modifiers: the action runs first, so the
    // redraw shows its result.
    auto onClick = [this](QPushButton* b, auto action) {
        connect(b, &QPushButton::clicked, this, [this, action] {
            action();
            refreshFromModel();
        });
    };
    onClick(cmdReverse, [this] { desk_.cmdReverse_Click(); });
    onClick(cmdShowProperties, [this] { desk_.cmdShowProperties_Click(); });
    onClick(cmdSaveMulti, [this] { desk_.cmdSaveMulti_Click(); });
    onClick(cmdUpdateCurrentSequence, [this] { desk_.cmdUpdateCurrentSequence_Click(); });
    // popup returns at once, so the redraw that follows does not wait for the menu to close.
    onClick(cmdEdit, [this] { editMenu->popup(QCursor::pos()); });
    connect(cmdAutoFollow, &QPushButton::released, this, [this] {
        desk_.cmdAutoFollow_MouseUp();
        refreshFromModel();
    });
    connect(cmdBlackOut, &QPushButton::released, this, [this] {
        desk_.cmdBlackOut_MouseUp();
        refreshFromModel();
    });
    // The other half of the press: eventFilter sends cmdBPM_MouseDown with the mouse button, and
    // this sends the release.
    connect(cmdBPM, &QPushButton::released, this, [this] {
        desk_.cmdBPM_MouseUp();
        refreshFromModel();
    });
    // Mouse-down handlers that need the mouse button and modifiers.
    for (QWidget* w : {static_cast<QWidget*>(cmdAllPlaybacks), static_cast<QWidget*>(cmdBlind),
                       static_cast<QWidget*>(cmdBPM), static_cast<QWidget*>(cmdOveride),
                       static_cast<QWidget*>(cmdSceneList), static_cast<QWidget*>(txtSequenceDetails)})
        w->installEventFilter(this);

    // The index refers to the items filled in at the mouse press. It is checked against the list,
    // and what goes to the desk is the number stored with the item, not its position. An index
    // outside the list chooses nothing.
    connect(cmdOveride, &SkinnedButton::itemChosen, this, [this](int index) {
        const auto& items = cmdOveride->items();
        if (index >= 0 && index < static_cast<int>(items.size()))
            desk_.choosePlayback(items[static_cast<std::size_t>(index)].data.toInt());
        refreshFromModel();
    });
    connect(cmdSceneList, &SkinnedButton::itemChosen, this, [this](int index) {
        const auto& items = cmdSceneList->items();
        if (index >= 0 && index < static_cast<int>(items.size()))
            desk_.chooseScene(items[static_cast<std::size_t>(index)].data.toInt());
        refreshFromModel();
    });
    connect(txtSequenceDetails, &QLineEdit::textEdited, this,
            [this](const QString& text) { desk_.txtSequenceDetails_Change(text.toStdString()); });

    // Press and release are reported apart from the value, so the desk can tell when a drag begins
    // and ends.
    connect(sldrFadetime, &QSlider::sliderPressed, this, [this] { desk_.sldrFadetime_MouseDown(); });
    connect(sldrFadetime, &QSlider::sliderReleased, this, [this] { desk_.sldrFadetime_MouseUp(); });
    connect(sldrFadetime, &QSlider::valueChanged, this, [this](int v) { desk_.sldrFadetime_Change(v); });
    // clicked comes from the operator alone. The setChecked calls in refreshFromModel do not emit
    // it, so a redraw cannot come back as a click.
    connect(chkUseFadetime, &QCheckBox::clicked, this, [this](bool on) { desk_.chkUseFadetime_Click(on); });
    connect(chkFade, &QCheckBox::clicked, this, [this](bool on) { desk_.chkFade_Click(on); });
    // Redraws on each step because the dimmer's caption and grey follow its value. This does not
    // loop: refreshFromModel blocks the slider's signals while it writes and leaves a dragged
    // slider alone.
    connect(sldrDimmer, &QSlider::valueChanged, this, [this](int v) {
        desk_.sldrDimmer_Scroll(v);
        refreshFromModel();
    });
}

namespace {
// The number travels as the item's data and comes back through toInt when an item is chosen, so
// captions may repeat without mixing up entries.
std::vector<SkinnedButton::Item> dropDownItems(const std::vector<DeskListItem>& list)
{
    std::vector<SkinnedButton::Item> items;
    for (const DeskListItem& i : list)
        items.push_back({QString::fromStdString(i.caption), QString(), i.number});
    return items;
}
} // namespace

void Main::fillSelector() { cmdOveride->setItems(dropDownItems(desk_.playbackSelectorItems())); }

void Main::fillSceneList() { cmdSceneList->setItems(dropDownItems(desk_.sceneListItems())); }

// Sees the events of the watched controls before they do. False lets the control handle the event
// as usual; only a press on the blackout label is kept back.
bool Main::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The flag set here is what the hot-key filter asks through keepKeys, so letters typed into
    // the name stay in the box. A press or a key sets it as well as gaining the focus, which
    // covers a box that has the focus while the flag is off.
    if (watched == txtSequenceDetails) {
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress || type == QEvent::KeyPress)
            desk_.editingSceneName = true;
        else if (type == QEvent::FocusOut)
            desk_.editingSceneName = false;
        return false;
    }
    if (watched == lblBlackout) {
        if (type == QEvent::MouseButtonPress) {
            desk_.lblBlackout_Click();
            refreshFromModel();
            // Consumed, because a QLabel ignores a plain press and Qt would then offer it to the
            // strip itself.
            return true;
        }
        if (type == QEvent::Enter) {
            desk_.lblBlackout_MouseMove();
            refreshFromModel();
        }
        return false;
    }
    // Unlike the pressed signal, this sees each mouse button. A right click with Shift on
    // cmdAllPlaybacks arrives as button 2, shift 1. The two lists are filled here, before the
    // button handles its own press, so they match the desk at that moment.
    if (type == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int32_t button = mouseButtonCode(mouse->button());
        const int32_t shift = windowsShiftMask(mouse->modifiers());
        if (watched == cmdAllPlaybacks)
            desk_.cmdAllPlaybacks_MouseDown(button, shift);
        else if (watched == cmdBlind)
            desk_.cmdBlind_MouseDown(button);
        else if (watched == cmdBPM)
            desk_.cmdBPM_MouseDown(button);
        else if (watched == cmdOveride)
            fillSelector();
        else if (watched == cmdSceneList)
            fillSceneList();
        refreshFromModel();
    }
    return false;
}

// Writes the whole desk state onto the controls, whoever changed it. It may be called at any time
// and from any handler here, because it blocks the signals that would send values back to the
// desk.
void Main::refreshFromModel()
{
    DeskController& d = desk_;
    const MainState& m = d.mainState();
    const DeskTransportStrip& strip = m.deskStrip;

    for (std::size_t i = 0; i < kDeskButtonCount; ++i) {
        const auto id = static_cast<DeskButton>(i);
        const bool down = d.pressed(id);
        // A pressed button wins with white, and its caption turns black to stay readable.
        // Otherwise Pause takes its own colour and the others their theme.
        const int32_t theme = down ? kDeskWhite : id == DeskButton::cmdPause ? d.pauseColour() : d.buttonTheme(id);
        buttons_[i]->setPressedLook(down);
        setLook(buttons_[i], theme, down ? kDeskBlack : kDeskWhite);
    }
    button(DeskButton::cmdSaveChanges)->setText(QString::fromStdString(d.saveChangesCaption));
    button(DeskButton::BT_OFf)->setToolTip(QString::fromStdString(d.stopToolTip));

    // Locked: the commands that would change the locked playback are off.
    for (DeskButton b : {DeskButton::BT_OFf, DeskButton::cmdCreateNew1, DeskButton::cmdPause, DeskButton::cmdSaveChanges,
                         DeskButton::StepFoward, DeskButton::StepPrevious, DeskButton::bt_store,
                         DeskButton::cmdRecordAndAddScene, DeskButton::BTON})
        button(b)->setEnabled(strip.buttonsEnabled);
    for (QWidget* w : {static_cast<QWidget*>(cmdAutoFollow), static_cast<QWidget*>(cmdSceneList),
                       static_cast<QWidget*>(cmdEdit), static_cast<QWidget*>(cmdShowProperties)})
        w->setEnabled(strip.buttonsEnabled);

    cmdAllPlaybacks->setText(QString::fromStdString(d.cmdAllPlaybacksCaption));
    setLook(cmdAllPlaybacks, d.lockColour, kDeskWhite);
    cmdAllPlaybacks->setPressedLook(d.lockDown);
    // The caption takes the contrasting colour: white on black, black on anything else. cmdBlind
    // goes the other way round: black on white, white on anything else.
    setLook(cmdBlackOut, d.blackoutColour, d.blackoutColour == kDeskBlack ? kDeskWhite : kDeskBlack);
    cmdBlackOut->setPressedLook(d.blackoutDown);
    cmdBlackOut->setText(QStringLiteral("Black\nOut"));
    // Each space becomes a line break, so the caption runs down the button, which is 570 twips
    // wide and 1560 high.
    cmdBlind->setText(QString::fromStdString(d.blindCaption).replace(' ', '\n'));
    setLook(cmdBlind, d.blindColour, d.blindColour == kDeskWhite ? kDeskBlack : kDeskWhite);
    cmdReverse->setText(QString::fromStdString(d.reverseCaption));
    setLook(cmdBPM, d.snapshotColour, kDeskWhite);
    setLook(cmdAutoFollow, strip.cmdAutoFollowBackColour, kDeskWhite);
    cmdShowProperties->setText(QString::fromStdString(strip.cmdShowPropertiesCaption));

    const QString step = QString::fromStdString(strip.stepNumber);
    // The font is rebuilt only with a new text, since its size depends on the text.
    if (stepNumber->text() != step) {
        stepNumber->setText(step);
        QFont f = stepNumber->font();
        f.setFamily(QStringLiteral("Arial"));
        f.setBold(true);
        f.setPointSize(stepNumberFontSize(strip.stepNumber));
        stepNumber->setFont(f);
    }
    // As a Windows colour 0 is black, which would hardly show on the dark strip, so it is drawn
    // white.
    setColour(stepNumber, QPalette::WindowText,
              strip.stepNumberForeColour == 0 ? QColor(Qt::white) : fromWindowsColour(strip.stepNumberForeColour));

    // Runs before sceneNameBox is read below and before shown_ is taken, so both include whatever
    // it changes in the desk.
    d.updateSequenceDetails(strip.sceneName);
    setTextKeepingEdit(txtSequenceDetails, d.sceneNameBox);
    for (std::size_t i = 0; i < 6; ++i)
        setTextKeepingEdit(txtfadeTime[i], m.txtfadeTime[i]);
    for (std::size_t i = 0; i < 5; ++i) {
        // The maximum goes first because QProgressBar checks a value against its current range and
        // ignores one outside it. The cap keeps the bar moving: a value of 120 with a maximum of
        // 100 is shown as 100, where it would otherwise leave the old value standing.
        pBar[i]->setMaximum(strip.pBarMax[i]);
        pBar[i]->setValue(std::min(strip.pBarValue[i], strip.pBarMax[i]));
    }

    {
        // valueChanged of both sliders leads to the desk. Unblocked, setValue would report the
        // model's own value as a move by the operator, and for the dimmer it would start this
        // method again from within.
        const QSignalBlocker a(sldrFadetime), b(sldrDimmer), c(chkUseFadetime), e(chkFade);
        if (!sldrFadetime->isSliderDown())
            sldrFadetime->setValue(d.fadeSlider);
        if (!sldrDimmer->isSliderDown())
            sldrDimmer->setValue(d.dimmer);
        chkUseFadetime->setChecked(d.useFadetime);
        chkFade->setChecked(d.fadeScenes);
    }
    // The same number for red, green and blue gives a grey; QColor takes 0 to 255 for each.
    setColour(sldrDimmer, QPalette::Window, QColor(d.dimmerGrey, d.dimmerGrey, d.dimmerGrey));
    lblPlaybackDimmer->setText(QString::fromStdString(d.dimmerCaption));

    // The grand blackout label: opaque dark red while on.
    const bool on = d.returnGrandBlackoutState();
    if (lblBlackout->autoFillBackground() != on) {
        lblBlackout->setAutoFillBackground(on);
        lblBlackout->update();
    }
    // Set on each redraw whether the blackout is on or off; it shows only while the label fills
    // its background.
    setColour(lblBlackout, QPalette::Window, QColor(192, 0, 0));
    setColour(lblBlackout, QPalette::WindowText, fromWindowsColour(d.blackoutLabelForeColour));
    // paintEvent draws this text on the strip itself, not in a control, so a change needs a
    // repaint requested here. lockedShown_ keeps the text of the last request, and an unchanged
    // one costs nothing.
    if (strip.lockedText != lockedShown_) {
        lockedShown_ = strip.lockedText;
        update();
    }

    // A box the operator types in or a slider being dragged kept some of the model out: the
    // next tick draws again, as it would have before they were touched.
    bool heldByOperator = sldrFadetime->isSliderDown() || sldrDimmer->isSliderDown();
    for (const QLineEdit* box : txtfadeTime)
        heldByOperator = heldByOperator || box->hasFocus();
    if (heldByOperator || txtSequenceDetails->hasFocus())
        shown_.reset();
    else
        shown_ = shownFromModel();
}

// Draws the locked text on the strip's own surface, so the controls cover it wherever they lie. An
// empty text draws nothing.
void Main::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const std::string& locked = desk_.mainState().deskStrip.lockedText;
    if (locked.empty())
        return;
    QPainter painter(this);
    QFont f = font();
    f.setPointSize(40);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::black);
    const QFontMetrics fm(f);
    // drawText places the baseline, so adding the ascent makes the point the top left of the text.
    // On a strip 1000 by 120 pixels the text starts at x 200, with its top at y 35.
    painter.drawText(QPoint(width() / 2 - 300, height() / 2 - 25 + fm.ascent()), QString::fromStdString(locked));
}

void Main::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Relies on the layout the constructor recorded; the lines after it likewise need the
    // stepNumber that build created.
    sizer_.ResizeControls(*this);
    // The step number's size follows its digits, not the strip.
    QFont f = stepNumber->font();
    const int stepSize = stepNumberFontSize(stepNumber->text().toStdString());
    if (f.pointSize() != stepSize) {
        f.setPointSize(stepSize);
        stepNumber->setFont(f);
    }
}

// Without accepting here Qt would not deliver the drop. Having URLs is enough at this point;
// dropEvent sorts out which are local files.
void Main::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Main::dropEvent(QDropEvent* event)
{
    std::vector<std::filesystem::path> files;
    // URLs that are not local files are passed over. If none remains, the notice is still raised,
    // with an empty list.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    filesDropped.raise(files);
}

void Main::setCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Main::prepareStartUpControls()
{
    cmdBPM->setText(QStringLiteral("Static\nSnapshot"));
    cmdBPM->setToolTip(QStringLiteral("Satic Snap Shot of current scene. Will Save to Button."));
}

// The strip is shown first, so that it appears with its window when that is still hidden. A window
// already visible is left as it is, not maximised again, and a strip that is its own window needs
// only the first call.
void Main::placeAndShow()
{
    show();
    QWidget* top = window();
    if (top != this && !top->isVisible())
        top->showMaximized();
}

// Gives the desk what a left press and release of STOP without modifiers would, but no click call.
// It does not go through the widget, so it works while the button is disabled.
void Main::stopCurrentPlayback()
{
    desk_.mouseDown(DeskButton::BT_OFf, 1, 0);
    desk_.mouseUp(DeskButton::BT_OFf, 1, 0);
    refreshFromModel();
}

void Main::rebuildGroupsMenu()
{
    onRebuildGroupsMenu.raise();
}

// Makes the same "SET" call as the focus handler in the constructor, and does nothing while
// placementStore is empty.
void Main::stopFadeAndSavePosition()
{
    if (!placementStore.empty())
        saveRestoreFormPosition(*this, QStringLiteral("SET"), {}, placementStore);
}

// Updates one button instead of the whole strip. shown_ keeps the old caption, so if the caption
// changed, the next due tick sees a difference and redraws in full.
void Main::refreshCurrentPlaybackCaption()
{
    desk_.refreshCaption();
    if (cmdAllPlaybacks)
        cmdAllPlaybacks->setText(QString::fromStdString(desk_.cmdAllPlaybacksCaption));
}

// Passing null only forgets the filter; nothing is undone on the one set before.
void Main::setHotKeyFilter(HotKeyFilter* filter)
{
    keys_ = filter;
    if (!keys_)
        return;
    // Reads the flag at each call, so the filter follows what eventFilter sets there from one key
    // to the next. Assigning it replaces any function the shared filter already had.
    keys_->keepKeys = [this] { return desk_.editingSceneName; };
    keys_->watch(*this);
}

} // namespace brillor
