/*
 * Shows one playback and turns the operator's clicks, drags, taps and keys into calls on it.
 * Handlers change the playback or ask the program port, and refresh then copies the playback's
 * state back to the widgets; tickRefresh does the same but skips the moving parts when they are
 * not due or the window is covered. The port may be null, so it is fetched and tested at each use.
 * The refreshing_ flag and the shown and filled fields keep a redraw from acting as an operator's
 * move or repeating work.
 */
#include "ui/playback/frmPlayBackControl.h"
#include "io/core/SteadyClock.h"
#include "ui/playback/PhaseSlider.h"

#include "engine/core/ParsePath.h"
#include "engine/playback/FadeTimeControls.h"
#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/PlaybackWindowLayout.h"
#include "engine/playback/SequenceFileCommands.h"
#include "engine/playback/ShutterBlackout.h"
#include "engine/playback/TapTempo.h"
#include "ui/core/StyleSheetIfChanged.h"
#include "ui/core/Twips.h"
#include "ui/core/WorkAreaCover.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/playback/StepGridTableModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QChildEvent>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace brillor {

namespace {

// A phase length in ticks (a float) as a maximum, at least 1 so an empty phase draws empty.
int phaseMaximum(float ticks)
{
    // The length is rounded up so that a part of a tick still has its place: 12.3 ticks give 13. A
    // length of 0 gives 1, because a progress bar takes a range of 0 to 0 as a sign to show itself
    // busy.
    return std::max(1, static_cast<int>(std::ceil(ticks)));
}

// What a phase slider shows for a count.
int phaseValue(float lengthTicks, int count) { return std::clamp(count, 0, phaseMaximum(lengthTicks)); }

void showPhase(QSlider* slider, float lengthTicks, int count)
{
    // The range goes first because setValue clips to the range in force: going from a maximum of
    // 10 to 50 with a count of 40, the other order would leave the slider at 10. A changed value
    // fires valueChanged, which connectControls passes to mirrorBar.
    slider->setRange(0, phaseMaximum(lengthTicks));
    slider->setValue(phaseValue(lengthTicks, count));
}

// A progress bar paints at once whenever its value moves a pixel; set on every tick, such
// a move waits instead for the window's next paint, with the sliders beside it. A value
// that leaves the filled part as it is paints nothing.
int filledPixels(const QProgressBar* bar, int value)
{
    // Counts whole filled pixels: a width of 100 over a range of 0 to 300 gives 3 for both 10 and
    // 11, and 4 for 12. The span is at least 1 to keep the division defined, and the product is
    // taken in 64 bits so that a wide bar with a long phase does not overflow.
    const int span = std::max(1, bar->maximum() - bar->minimum());
    return static_cast<int>(static_cast<int64_t>(bar->contentsRect().width()) * (value - bar->minimum()) / span);
}

void showPhase(QProgressBar* bar, float lengthTicks, int count)
{
    const int maximum = phaseMaximum(lengthTicks);
    const int value = std::clamp(count, 0, maximum);
    // With the range unchanged, an equal value needs nothing, and one that fills the same pixels
    // is simply stored. A new range or a visible move goes through the block below.
    if (bar->minimum() == 0 && bar->maximum() == maximum) {
        if (bar->value() == value)
            return;
        if (filledPixels(bar, value) == filledPixels(bar, bar->value())) {
            bar->setValue(value);
            return;
        }
    }
    // With updates off, setRange and setValue cannot paint at once, so the two changes end in a
    // single queued paint.
    bar->setUpdatesEnabled(false);
    bar->setRange(0, maximum);
    bar->setValue(value);
    bar->setUpdatesEnabled(true); // marks the bar for the next paint
}

QColor fromWindowsColour(int32_t colour)
{
    // Red is in the low byte, then green, then blue: 0xFF8000 gives red 0, green 128 and blue 255.
    // Bits above the third byte are dropped.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString colourStyle(int32_t windowsColour)
{
    const QColor c = fromWindowsColour(windowsColour);
    // The text is black on light colours and white on dark ones, parted at about half of the
    // largest sum, 765: (200,200,0) sums to 400 and gets black, (64,64,64) sums to 192 and gets
    // white.
    const QString fore = (c.red() + c.green() + c.blue()) > 382 ? QStringLiteral("black") : QStringLiteral("white");
    return QStringLiteral("background-color: rgb(%1,%2,%3); color: %4;").arg(c.red()).arg(c.green()).arg(c.blue()).arg(fore);
}

// Puts a small caption under a control. Adding the control to the box's layout makes the box its
// parent, so a slider first made as a child of the window moves into the column here. The stretch
// of 1 gives the control the spare height.
QWidget* labelled(const QString& caption, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(control, 1, Qt::AlignHCenter);
    auto* label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    label->setFont(small);
    layout->addWidget(label);
    return box;
}

// The window icon: a green play mark while the playback runs, a grey stop mark otherwise.
QIcon playbackIcon(bool running)
{
    QPixmap pixmap(16, 16);
    // A new pixmap's pixels are undefined until filled, so the area around the mark has to be
    // cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (running) {
        QPainterPath triangle;
        triangle.moveTo(3, 2);
        triangle.lineTo(14, 8);
        triangle.lineTo(3, 14);
        triangle.closeSubpath();
        painter.fillPath(triangle, QColor(40, 200, 60));
    } else {
        painter.fillRect(QRect(3, 3, 10, 10), QColor(150, 150, 150));
    }
    return QIcon(pixmap);
}

// Windows' shift mask of a key event: Shift 1, Ctrl 2, Alt 4.
int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // The bits combine: Ctrl with Shift gives 3 and all three keys give 7. Other modifiers are
    // left out.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

// Runs from the constructor's initialiser list, before most members are set, so it must use
// nothing of the window but its role as parent. The range of 0 to 1 lasts until showPhase sets the
// phase's own.
QSlider* frmPlayBackControl::makeProgressSlider(const char* name)
{
    auto* slider = new PhaseSlider(Qt::Vertical, this);
    slider->setObjectName(name);
    slider->setRange(0, 1);
    slider->setInvertedAppearance(false);
    return slider;
}

// The order of the body matters. The two areas are built before connectControls, which connects
// the grid and its editors, and before setBackColour, which skips a grid or panel not yet made.
// previewKeys follows them so that it finds their widgets, and refresh comes last to fill
// everything from the playback.
frmPlayBackControl::frmPlayBackControl(Playback& playback, QWidget* parent)
    : QWidget(parent),
      playback_(playback),
      grid_(playback),
      lblCaption_(new QLabel(this)),
      lblStepNumber_(new QLabel(this)),
      pbDelayIn_(makeProgressSlider("pbDelayIn")),
      pbFadeIn_(makeProgressSlider("pbFadeIn")),
      pbDelayOut_(makeProgressSlider("pbDelayOut")),
      pbFadeOut_(makeProgressSlider("pbFadeOut")),
      pbFollow_(new QProgressBar(this)),
      vsliderFadeTime_(new QSlider(Qt::Vertical, this)),
      ckForceFadeTime_(new QCheckBox(QStringLiteral("Use Fadetime"), this)),
      chkUseMotionfade_(new QCheckBox(QStringLiteral("Motionfade"), this)),
      cmbBeatSync_(new QPushButton(QStringLiteral("Tap"), this)),
      lblBPM_(new QLabel(this)),
      cmdBlackOut_(new QPushButton(QStringLiteral("BlackOut"), this)),
      cmdGo_(new QPushButton(QStringLiteral("GO"), this)),
      cmdPause_(new QPushButton(QStringLiteral("Pause"), this)),
      cmdClear_(new QPushButton(QStringLiteral("Clear"), this)),
      cmdBack_(new QPushButton(QStringLiteral("<<"), this)),
      cmdFoward_(new QPushButton(QStringLiteral(">>"), this)),
      optMode_{new QRadioButton(QStringLiteral("Auto Trigger"), this),
               new QRadioButton(QStringLiteral("Play Trigger"), this), new QRadioButton(QStringLiteral("Audio"), this)},
      optModeGroup_(new QButtonGroup(this)),
      menuButton_(new QToolButton(this)),
      clkMenu_(new QMenu(this)),
      clkRemoteMenu_(new QMenu(this))
{
    setObjectName(QStringLiteral("frmPlayBackControl"));
    lblCaption_->setObjectName("lblCaption");
    lblStepNumber_->setObjectName("lblStepNumber");
    pbFollow_->setObjectName("pbFollow");
    pbFollow_->setTextVisible(false);
    pbFollow_->setRange(0, 1);
    pbFollow_->setMaximumHeight(10);
    vsliderFadeTime_->setObjectName("vsliderFadeTime");
    vsliderFadeTime_->setRange(0, kFadeTimeFullScale);
    vsliderFadeTime_->setPageStep(kFadeTimeFullScale / 30);
    ckForceFadeTime_->setObjectName("ckForceFadeTime");
    chkUseMotionfade_->setObjectName("chkUseMotionfade");
    cmbBeatSync_->setObjectName("cmbBeatSync");
    cmbBeatSync_->setToolTip(QStringLiteral("Tap to the Tempo to change Fadetimes for Active Playback"));
    // Brings the button's mouse presses and releases to eventFilter, which turns them into taps.
    // previewKeys installs the same filter again later; Qt keeps it once.
    cmbBeatSync_->installEventFilter(this);
    lblBPM_->setObjectName("lblBPM");
    cmdBlackOut_->setObjectName("cmdBlackOut");
    cmdBlackOut_->setToolTip(QStringLiteral("Black Out all Fixtures controlled By This Playback"));
    cmdGo_->setObjectName("cmdGo");
    cmdPause_->setObjectName("cmdPause");
    cmdClear_->setObjectName("cmdClear");
    cmdBack_->setObjectName("cmdBack");
    cmdFoward_->setObjectName("cmdFoward");
    // The group id is the button's index, 0 to 2. connectControls casts it to a TriggerOption, and
    // refreshParts indexes optMode_ by the selected option, so the buttons must stay in the enum's
    // order.
    for (int i = 0; i < 3; ++i) {
        optMode_[i]->setObjectName(QStringLiteral("optMode%1").arg(i));
        optModeGroup_->addButton(optMode_[i], i);
    }
    menuButton_->setText(QStringLiteral("Menu"));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setMenu(clkMenu_);
    buildMenus();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(buildLeftColumn());
    splitter->addWidget(buildRightArea());
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter);

    setAutoFillBackground(true);
    setBackColour(PlaybackWindowLayout::kBackColour);
    resize(twipsToPixels(PlaybackWindowLayout::kWidth), twipsToPixels(PlaybackWindowLayout::kHeight));
    setRunningIcon(false);
    connectControls();
    previewKeys(this);
    refresh();
}

frmPlayBackControl::~frmPlayBackControl() = default;

// Fills the window's own menu and the shorter remote menu that showMenu opens. Both share one load
// action, and the remote Play and Stop run the same commands as the GO and Clear buttons.
void frmPlayBackControl::buildMenus()
{
    clkMenu_->setObjectName("clkMenu");
    clkMenu_->setTitle(QStringLiteral("Menu"));
    // The menu is the connection's context object, so a handler is disconnected when its menu is
    // destroyed.
    auto add = [](QMenu* menu, const char* name, const QString& caption, auto&& slot) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        QObject::connect(action, &QAction::triggered, menu, slot);
        return action;
    };
    // The port does the loading if there is one; otherwise the sequence is loaded straight into
    // the playback. displaySequenceData fills the grid and notes the new state, so the refresh
    // after it does not fill it a second time.
    auto load = [this] {
        if (PlaybackControlPort* p = program.get())
            p->loadSequence();
        else
            brillor::loadSequence(playback_);
        displaySequenceData();
        refresh();
    };
    add(clkMenu_, "clkLoadSeqence", QStringLiteral("Load Seqence Cuelist"), load);
    add(clkMenu_, "clkStartnewSequence", QStringLiteral("Clear Current Sequence/ Start New Sequence"), [this] {
        if (PlaybackControlPort* p = program.get())
            p->clearSequence();
        refresh();
    });
    add(clkMenu_, "clkSaveChangesToSequence", QStringLiteral("Save Changes to current Sequence Cuelist"), [this] {
        if (PlaybackControlPort* p = program.get())
            p->saveChanges();
    });
    add(clkMenu_, "clkNamePlayback", QStringLiteral("Rename/Name Playback Alias"), [] {});
    add(clkMenu_, "clkClosePlaybackControl", QStringLiteral("Hide Playback Control"), [this] { hidePlaybackControl(); });
    add(clkMenu_, "clkExitProgram", QStringLiteral("Exit Program"), [] {});

    clkRemoteMenu_->setObjectName("clkRemoteMenu");
    clkRemoteMenu_->setTitle(QStringLiteral("RemoteMenu"));
    add(clkRemoteMenu_, "clkRemoteLoadSeq", QStringLiteral("Load Sequence Cuelist"), load);
    add(clkRemoteMenu_, "clkPlay", QStringLiteral("Play"), [this] {
        cmdGo_Click(playback_);
        refresh();
    });
    add(clkRemoteMenu_, "clkStop", QStringLiteral("Stop"), [this] {
        cmdClear_Click(playback_);
        refresh();
    });
}

QWidget* frmPlayBackControl::buildLeftColumn()
{
    auto* column = new QWidget(this);
    column->setObjectName("leftColumn");
    // The splitter can move this column's edge within 50 pixels, from 10 under the design width to
    // 40 over it.
    column->setMinimumWidth(twipsToPixels(PlaybackWindowLayout::kRightAreaLeft) - 10);
    column->setMaximumWidth(twipsToPixels(PlaybackWindowLayout::kRightAreaLeft) + 40);

    // The inner layouts are made without a parent. Adding them to the column's layout hands over
    // their ownership and moves their widgets, made as children of the window, into the column.
    auto* top = new QHBoxLayout;
    top->addWidget(lblCaption_, 1);
    top->addWidget(menuButton_);

    auto* transport = new QGridLayout;
    transport->setSpacing(2);
    transport->addWidget(cmdGo_, 0, 0);
    transport->addWidget(cmdPause_, 0, 1);
    transport->addWidget(cmdClear_, 0, 2);
    transport->addWidget(cmdBack_, 1, 0);
    transport->addWidget(cmdFoward_, 1, 1);
    transport->addWidget(cmdBlackOut_, 1, 2);

    auto* modes = new QHBoxLayout;
    modes->setSpacing(2);
    for (QRadioButton* option : optMode_)
        modes->addWidget(option);

    auto* sliders = new QHBoxLayout;
    sliders->setSpacing(2);
    // From left to right the strip pairs delay with fade, up before down. This is not the order of
    // the bar numbers in connectControls, so the two must not be mixed up.
    sliders->addWidget(labelled(QStringLiteral("DelayUP"), pbDelayIn_, column));
    sliders->addWidget(labelled(QStringLiteral("FadeUp"), pbFadeIn_, column));
    sliders->addWidget(labelled(QStringLiteral("DelayDwn"), pbDelayOut_, column));
    sliders->addWidget(labelled(QStringLiteral("FadeDwn"), pbFadeOut_, column));
    sliders->addWidget(labelled(QStringLiteral("Master FadeTime"), vsliderFadeTime_, column));

    auto* boxes = new QGridLayout;
    boxes->addWidget(ckForceFadeTime_, 0, 0);
    boxes->addWidget(chkUseMotionfade_, 0, 1);
    boxes->addWidget(cmbBeatSync_, 1, 0);
    auto* bpm = new QHBoxLayout;
    bpm->addWidget(lblBPM_);
    bpm->addWidget(new QLabel(QStringLiteral("BPM's"), column));
    boxes->addLayout(bpm, 1, 1);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(lblStepNumber_);
    auto* hold = new QHBoxLayout;
    hold->addWidget(new QLabel(QStringLiteral("Hold Time"), column));
    hold->addWidget(pbFollow_, 1);
    layout->addLayout(hold);
    layout->addLayout(transport);
    layout->addLayout(modes);
    // The sliders are the only row with a stretch, so they take the height the other rows do not
    // need.
    layout->addLayout(sliders, 1);
    layout->addLayout(boxes);
    return column;
}

// Stacks the step grid over the shortcut panel in a vertical splitter, so that the two trade
// height. The table model belongs to the view and reads its cells from grid_, which cellClicked
// and the editors also change.
QWidget* frmPlayBackControl::buildRightArea()
{
    rightArea_ = new QSplitter(Qt::Vertical, this);
    rightArea_->setObjectName("rightArea");
    rightArea_->setChildrenCollapsible(false);

    msfgSequenceDetail_ = new QTableView(rightArea_);
    msfgSequenceDetail_->setObjectName("msfgSequenceDetail");
    gridTable_ = new StepGridTableModel(grid_, msfgSequenceDetail_);
    msfgSequenceDetail_->setModel(gridTable_);
    msfgSequenceDetail_->verticalHeader()->hide();
    msfgSequenceDetail_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    msfgSequenceDetail_->verticalHeader()->setDefaultSectionSize(18);
    msfgSequenceDetail_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    QFont gridFont = msfgSequenceDetail_->font();
    gridFont.setPointSizeF(gridFont.pointSizeF() * 0.85);
    msfgSequenceDetail_->setFont(gridFont);
    msfgSequenceDetail_->horizontalHeader()->setFont(gridFont);
    // The design widths, widened where this desktop's font needs more for the header.
    const QFontMetrics metrics(gridFont);
    // A column takes the larger of its design width and its header text plus 10 pixels: a design
    // width of 40 under a header 52 pixels wide gives 62.
    for (int c = 0; c < StepGridModel::kColumnCount; ++c) {
        const auto& column = StepGridModel::kColumns[static_cast<std::size_t>(c)];
        msfgSequenceDetail_->setColumnWidth(
            c, std::max(twipsToPixels(column.widthTwips), metrics.horizontalAdvance(QString::fromLatin1(column.header)) + 10));
    }
    msfgSequenceDetail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msfgSequenceDetail_->setSelectionMode(QAbstractItemView::SingleSelection);
    msfgSequenceDetail_->setSelectionBehavior(QAbstractItemView::SelectItems);
    msfgSequenceDetail_->setAutoFillBackground(true);
    msfgSequenceDetail_->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(64,64,64); }"
                                                      "QTableView::item { background-color: white; color: black; }"
                                                      "QTableView::item:selected { background-color: rgb(0,0,128); color: white; }"));

    // The in-place editors lie over the grid, hidden until a cell asks for one.
    txtSceneName_ = new QLineEdit(msfgSequenceDetail_->viewport());
    txtSceneName_->setObjectName("txtSceneName");
    txtSceneName_->hide();
    txtCellEditor_ = new QLineEdit(msfgSequenceDetail_->viewport());
    txtCellEditor_->setObjectName("txtCellEditor");
    txtCellEditor_->hide();

    frmShorstcuts_ = new ShortcutPanel(rightArea_);
    // The load comes first because the recolouring works from the filename the playback holds
    // after it. The panel's other three commands are only passed on to the port.
    connect(frmShorstcuts_, &ShortcutPanel::pressed, this, [this](const std::string& entry) {
        if (PlaybackControlPort* p = program.get())
            p->loadShortcut(entry);
        refreshPlaybackStatusOnShortcuts();
    });
    connect(frmShorstcuts_, &ShortcutPanel::deleteFile, this, [this](const std::string& entry) {
        if (PlaybackControlPort* p = program.get())
            p->deleteShortcut(entry);
    });
    connect(frmShorstcuts_, &ShortcutPanel::renameFile, this, [this](const std::string& entry) {
        if (PlaybackControlPort* p = program.get())
            p->renameShortcut(entry);
    });
    connect(frmShorstcuts_, &ShortcutPanel::viewPresetData, this, [this](const std::string& entry) {
        if (PlaybackControlPort* p = program.get())
            p->viewPresetData(entry);
    });
    rightArea_->addWidget(msfgSequenceDetail_);
    rightArea_->addWidget(frmShorstcuts_);
    // Both stay in sight: the panel keeps room for a row of buttons.
    frmShorstcuts_->setMinimumHeight(twipsToPixels(ShortcutPanelModel::kTop + ShortcutPanelModel::kButtonHeight) + 12);
    msfgSequenceDetail_->setMinimumHeight(80);
    // Height gained by the window is shared 3 to 2 between grid and panel, starting from 190 and
    // 130.
    rightArea_->setStretchFactor(0, 3);
    rightArea_->setStretchFactor(1, 2);
    rightArea_->setSizes({190, 130});
    return rightArea_;
}

int64_t frmPlayBackControl::now() const
{
    // The taps and the pace of the moving parts both take their time from here, so setting clockMs
    // replaces the steady clock for both at once.
    if (clockMs)
        return clockMs();
    return steadyClockMs();
}

// Wires the controls to the playback. Button and box handlers act first and refresh afterwards, so
// the widgets end up showing what the playback really holds. Boxes and options listen to clicked
// signals, which setChecked does not emit, so refreshParts can set them without running these
// handlers.
void frmPlayBackControl::connectControls()
{
    // The master slider: the operator's moves apply the fade time; the redraw does not.
    connect(vsliderFadeTime_, &QSlider::valueChanged, this, [this](int value) {
        // valueChanged also fires for the setValue in refreshParts. Without this test a redraw
        // would apply the fade time again and call refresh from within itself.
        if (refreshing_)
            return;
        moveFadeTimeSlider(playback_, value);
        refresh();
    });
    connect(ckForceFadeTime_, &QCheckBox::clicked, this, [this](bool checked) {
        useSequenceFadetimeBox(playback_, checked);
        refresh();
    });
    connect(chkUseMotionfade_, &QCheckBox::clicked, this, [this](bool checked) {
        // With a port the change is left to it; without one the flag is set here. The refresh then
        // shows useMotionfade as it stands, so the box springs back if the flag was not changed.
        if (PlaybackControlPort* p = program.get())
            p->motionfadeChanged(checked);
        else
            playback_.useMotionfade = checked;
        refresh();
    });

    // Progress sliders: every change is mirrored on the desk's bars; drags scrub.
    const std::array<std::pair<QSlider*, int>, 4> bars{
        {{pbFadeIn_, 0}, {pbFadeOut_, 1}, {pbDelayIn_, 2}, {pbDelayOut_, 3}}};
    // The number beside each slider is its bar on the desk: 0 fade up, 1 fade down, 2 delay up, 3
    // delay down. tickRefresh uses the same numbers when it reports for a covered window.
    for (const auto& [slider, bar] : bars)
        connect(slider, &QSlider::valueChanged, this, [this, bar](int value) { mirrorBar(bar, value); });
    // Taking hold of a fade slider clears isRunning; taking hold of a delay slider leaves it as it
    // is.
    for (QSlider* fade : {pbFadeIn_, pbFadeOut_})
        connect(fade, &QSlider::sliderPressed, this, [this] { playback_.isRunning = false; });
    // sliderMoved comes from a drag and not from setValue, so showPhase can move these sliders
    // without scrubbing the playback.
    connect(pbFadeIn_, &QSlider::sliderMoved, this, [this](int v) { scrubFadeUp(playback_, v); });
    connect(pbFadeOut_, &QSlider::sliderMoved, this, [this](int v) { scrubFadeDown(playback_, v); });
    connect(pbDelayIn_, &QSlider::sliderMoved, this, [this](int v) { dragDelayUp(playback_, v); });
    connect(pbDelayOut_, &QSlider::sliderMoved, this, [this](int v) { dragDelayDown(playback_, v); });

    connect(cmdBlackOut_, &QPushButton::clicked, this, [this] {
        // The returned text is an error to show the operator; an empty one means there is nothing
        // to report.
        if (const std::string error = blackOutMyControlledShutters(playback_, false, false, false, false);
            !error.empty())
            playback_.context().prompter.message(error);
        refresh();
    });
    // These four commands are plain functions on a playback, so a function pointer is all that
    // differs between them. Pause calls a member of the playback and is connected separately
    // below.
    auto transport = [this](QPushButton* button, void (*command)(Playback&)) {
        connect(button, &QPushButton::clicked, this, [this, command] {
            command(playback_);
            refresh();
        });
    };
    transport(cmdGo_, &cmdGo_Click);
    transport(cmdClear_, &cmdClear_Click);
    transport(cmdBack_, &cmdBack_Click);
    transport(cmdFoward_, &cmdFoward_Click);
    connect(cmdPause_, &QPushButton::clicked, this, [this] {
        playback_.setTimerStatus();
        refresh();
    });
    connect(optModeGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        optMode_Click(playback_, static_cast<TriggerOption>(id));
        refresh();
    });

    // The grid: a click starts the edit of its cell.
    connect(msfgSequenceDetail_, &QTableView::clicked, this,
            [this](const QModelIndex& index) { cellClicked(index.row() + 1, index.column()); });
    // Return stores into editRow_, the row noted when the cell was clicked, so the target stays
    // the same even if the grid's current cell has moved since.
    connect(txtSceneName_, &QLineEdit::returnPressed, this, [this] {
        grid_.storeName(editRow_, txtSceneName_->text().toStdString());
        gridTable_->rowEdited(editRow_);
        txtSceneName_->hide();
    });
    connect(txtCellEditor_, &QLineEdit::returnPressed, this, [this] {
        // The box is hidden before the entry is stored, so a message about a refused value appears
        // with the editor already gone. Hiding keeps its text, which the next line reads.
        txtCellEditor_->hide();
        keypadEntered(editRow_, editColumn_, txtCellEditor_->text());
    });
}

// --- Keys ---

void frmPlayBackControl::previewKeys(QWidget* widget)
{
    // Puts the key filter on the widget and on the widgets below it at any depth, leaving out the
    // two typing boxes. Installing it again on the same widget does not double it, so this can be
    // run once more after the panel is refilled.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child != txtSceneName_ && child != txtCellEditor_)
            child->installEventFilter(this);
}

void frmPlayBackControl::childEvent(QChildEvent* event)
{
    // Picks up widgets added directly to the window later on. Widgets added deeper down send no
    // event here, which is why loadShortcutsOnFrame calls previewKeys for the panel's new buttons.
    QWidget::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
}

bool frmPlayBackControl::forwardKey(QObject* watched, QEvent* event)
{
    // Hands key presses and releases to the port and returns false on every path, so the control
    // still receives its key. While a key is held, its repeated presses are passed on but its
    // repeated releases are not, so keyUp is called when the key is let go.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // The typing boxes keep their keys to themselves.
    if (watched == txtSceneName_ || watched == txtCellEditor_)
        return false;
    // A key the first control did not take travels up to its parents, each of which this
    // filter watches: the key is handed on at the first of them only.
    static const QEvent* lastEvent = nullptr;
    // A key that the GO button does not take reaches its column and then the splitter as the same
    // event object. Both are ancestors of the button, so only the first call hands it on.
    // lastWatched stays at the button meanwhile, and as a QPointer it becomes null if that control
    // is deleted. The two statics are shared by all windows of this class.
    static QPointer<QObject> lastWatched;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* last = qobject_cast<QWidget*>(lastWatched.data());
    // The event's address alone is not enough, as a later event can be built in the same place.
    // The widget must also be an ancestor of the first one, so a new key on the same control is
    // handed on again.
    const bool travelling = event == lastEvent && last && widget && widget != last && widget->isAncestorOf(last);
    // The window itself is the last of its widgets that the key passes.
    lastEvent = watched == this ? nullptr : event;
    if (travelling)
        return false;
    lastWatched = watched;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int shift = shiftMask(key->modifiers());
    if (event->type() == QEvent::KeyPress) {
        if (PlaybackControlPort* p = program.get())
            p->keyDown(key->key(), shift);
    } else if (!key->isAutoRepeat()) {
        if (PlaybackControlPort* p = program.get())
            p->keyUp(key->key(), shift);
    }
    return false;
}

bool frmPlayBackControl::eventFilter(QObject* watched, QEvent* event)
{
    // The result can be dropped because forwardKey lets each key continue to its control. The tap
    // button needs the mouse events below because clicked reports neither the right button nor the
    // moment of the press.
    forwardKey(watched, event);
    if (watched == cmbBeatSync_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress)
                tapRightButtonDown(playback_);
            else
                tapRightButtonUp(playback_, now());
            refresh();
            // The right button's press and release stop here, so the button itself does not see
            // them.
            return true;
        }
        // A left tap counts at the press, so the tempo does not depend on how long the button is
        // held. The event then goes on, and the button still draws itself pressed.
        if (mouse->button() == Qt::LeftButton && event->type() == QEvent::MouseButtonPress) {
            cmbBeatSync_Click(playback_, now());
            refresh();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- Grid ---

void frmPlayBackControl::displaySequenceData()
{
    // The selected row is read before the reload, because a model reset clears the view's current
    // cell. It is kept as a grid row from 1, with 0 for no selection.
    const QModelIndex selected = msfgSequenceDetail_->currentIndex();
    const int32_t remembered = selected.isValid() ? selected.row() + 1 : 0;
    gridTable_->reload();
    // refreshParts compares these three with the playback to decide on a refill. They are noted
    // wherever the grid is filled, so the same state is not filled in twice.
    filledStamp_ = playback_.loadStamp;
    filledSteps_ = playback_.stepCount;
    filledUndo_ = playback_.undoCount();
    // The grid may answer with no row, and then no cell is selected. Otherwise its row is shifted
    // back by 1 for Qt and the cell in the Command column becomes current.
    if (const auto row = grid_.selectionAfterFill(remembered))
        msfgSequenceDetail_->setCurrentIndex(gridTable_->index(*row - 1, StepGridModel::Command));
}

void frmPlayBackControl::placeEditorOverCell(QLineEdit* editor, int32_t row, int32_t column)
{
    // visualRect answers in the viewport's coordinates, and the editors are children of the
    // viewport, so the rectangle can be used as it is. Selecting all the text at the end lets the
    // first typed key replace it.
    const QRect cell = msfgSequenceDetail_->visualRect(gridTable_->index(row - 1, column));
    editor->setGeometry(cell);
    editor->setText(QString::fromStdString(grid_.cell(row, column)));
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void frmPlayBackControl::cellClicked(int32_t row, int32_t column)
{
    // Noted before anything opens, since the editors' Return handlers carry no cell of their own
    // and read it from here.
    editRow_ = row;
    editColumn_ = column;
    switch (grid_.click(row, column)) {
    case StepGridModel::Edit::Keypad:
        txtSceneName_->hide();
        // The port is asked first and given the cursor's position. The box over the cell is used
        // only if there is no port or openKeypad returns false.
        if (PlaybackControlPort* p = program.get(); !p || !p->openKeypad(row, column, QCursor::pos()))
            placeEditorOverCell(txtCellEditor_, row, column);
        break;
    case StepGridModel::Edit::Name:
        txtCellEditor_->hide();
        placeEditorOverCell(txtSceneName_, row, column);
        // The typed name replaces the whole caption: start from the step's name.
        txtSceneName_->setText(QString::fromStdString(playback_.validStep(row) ? playback_.sceneNames[static_cast<std::size_t>(row)] : std::string{}));
        txtSceneName_->selectAll();
        break;
    case StepGridModel::Edit::Command:
        if (PlaybackControlPort* p = program.get())
            p->editCommand();
        break;
    case StepGridModel::Edit::None:
        break;
    }
}

void frmPlayBackControl::keypadEntered(int32_t row, int32_t column, const QString& text)
{
    // storeCell returns a text only when the entry is in error; the text is shown and the row is
    // not announced as changed. Otherwise rowEdited makes the view read the whole row again.
    if (const auto error = grid_.storeCell(row, column, text.toStdString())) {
        playback_.context().prompter.message(*error);
        return;
    }
    gridTable_->rowEdited(row);
}

// --- Shortcut panel ---

void frmPlayBackControl::loadShortcutsOnFrame(const std::vector<ShortcutCandidate>& candidates)
{
    // The panel sets its buttons per row from the width the last resizeEvent worked out. fill
    // makes new buttons, so the key filter can only be installed on them after it.
    frmShorstcuts_->fill(candidates, playback_.myPlaybackNumber, frameWidthTwips_);
    previewKeys(frmShorstcuts_);
}

bool frmPlayBackControl::checkForShortcut(const std::string& entry, bool play)
{
    return frmShorstcuts_->checkForShortcut(entry, play);
}

void frmPlayBackControl::checkActivePlaybacks(const std::string& entry)
{
    // The panel is told whether the entry is running according to the port, which counts as no
    // when there is none. The window icon instead follows this playback's own isRunning.
    PlaybackControlPort* p = program.get();
    frmShorstcuts_->recolour(entry, p && p->entryRunning(entry));
    setRunningIcon(playback_.isRunning);
}

void frmPlayBackControl::refreshPlaybackStatusOnShortcuts()
{
    const std::string& file = playback_.theSequenceFilename;
    // Names under six characters, an empty one included, recolour nothing.
    if (file.size() < 6)
        return;
    // An entry is the filename without the Sequences folder and with backslashes: Set1/Intro.ASQ
    // in that folder becomes Set1\Intro.ASQ. A file from elsewhere keeps its whole path, with its
    // slashes changed too.
    const std::string sequences = (playback_.context().programFolder / "Sequences").string() + "/";
    std::string entry = file.rfind(sequences, 0) == 0 ? file.substr(sequences.size()) : file;
    std::replace(entry.begin(), entry.end(), '/', '\\');
    if (PlaybackControlPort* p = program.get())
        p->masterShortcutsRecolour(entry);
    checkActivePlaybacks(entry);
}

void frmPlayBackControl::setRunningIcon(bool running)
{
    // Remembering the state lets refreshParts call this only when it changes. The parent is given
    // the icon as well, so that a frame around this widget shows the same mark.
    runningIcon_ = running;
    setWindowIcon(playbackIcon(running));
    if (QWidget* frame = parentWidget())
        frame->setWindowIcon(windowIcon());
}

// --- Chrome ---

void frmPlayBackControl::setBackColour(int32_t windowsColour)
{
    backColour_ = windowsColour;
    const QColor colour = fromWindowsColour(windowsColour);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    if (frmShorstcuts_) {
        QPalette framePalette = frmShorstcuts_->palette();
        framePalette.setColor(QPalette::Window, colour);
        frmShorstcuts_->setPalette(framePalette);
    }
    // The grid already has a style sheet, which outranks its palette, so the colour must go into a
    // sheet too. The new sheet replaces the old one whole, so the item rules are repeated to keep
    // the cells white.
    if (msfgSequenceDetail_)
        msfgSequenceDetail_->setStyleSheet(
            QStringLiteral("QTableView { background-color: rgb(%1,%2,%3); }"
                           "QTableView::item { background-color: white; color: black; }"
                           "QTableView::item:selected { background-color: rgb(0,0,128); color: white; }")
                .arg(colour.red())
                .arg(colour.green())
                .arg(colour.blue()));
}

void frmPlayBackControl::setCaption(const std::string& caption)
{
    caption_ = caption;
    // A caption set here is not tied to a sequence. With captionFile_ empty, refreshParts does not
    // drop it when the playback's sequence is cleared.
    captionFile_.clear();
    playback_.originalHeading = caption;
    if (PlaybackControlPort* p = program.get())
        p->captionChanged(caption);
    refresh();
}

void frmPlayBackControl::setPriority(int32_t level)
{
    playback_.playbackPriority = level;
}

void frmPlayBackControl::activate()
{
    // The show's current playback is set before the port is told, so the port already finds this
    // window's number there. The active colour is put on after the port has dealt with the other
    // windows.
    playback_.context().show.currentPlayback = static_cast<int16_t>(playback_.myPlaybackNumber);
    if (PlaybackControlPort* p = program.get())
        p->activated(); // the desk's caption, the submaster column, the other windows' colour
    setBackColour(PlaybackWindowLayout::kActiveColour);
    caption_ = playback_.originalHeading + " : " + parsePath(playback_.theSequenceFilename, 4);
    // Noting the file marks the caption as naming a sequence, so refreshParts can return to the
    // plain heading once that sequence is gone.
    captionFile_ = playback_.theSequenceFilename;
    if (PlaybackControlPort* p = program.get())
        p->captionChanged(caption_);
    refresh();
}

void frmPlayBackControl::hidePlaybackControl()
{
    // The run is stopped and the channels are released before Clear, and only then does the window
    // go out of sight. wasIVisible returns to false here until the next paintEvent sets it.
    playback_.isRunning = false;
    playback_.releaseAllMyChannels();
    cmdClear_Click(playback_);
    playback_.wasIVisible = false;
    playback_.visible = false;
    // Inside a work area the parent is the sub-window; hiding just this widget would leave its
    // empty frame standing.
    if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->hide();
    else
        hide();
}

void frmPlayBackControl::showMenu()
{
    clkRemoteMenu_->popup(QCursor::pos());
}

void frmPlayBackControl::mousePressEvent(QMouseEvent* event)
{
    // A click on the window's background opens its menu.
    clkMenu_->popup(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void frmPlayBackControl::paintEvent(QPaintEvent* event)
{
    playback_.wasIVisible = true;
    QWidget::paintEvent(event);
}

void frmPlayBackControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout works in twips, so the pixel sizes are converted first. Only the frame width is
    // kept, never below 0, and it is used at the next loadShortcutsOnFrame; no buttons are laid
    // out again here.
    const PlaybackWindowLayout layout = PlaybackWindowLayout::resized(
        pixelsToTwips(width()), pixelsToTwips(height()), pixelsToTwips(frmShorstcuts_->vScroll1()->sizeHint().width()));
    frameWidthTwips_ = std::max(0, layout.frameWidth);
}

void frmPlayBackControl::refresh()
{
    // Used after the operator's actions, so it draws the moving parts without asking whether they
    // are due. The drawing is reported to movingParts_, just as tickRefresh reports its own.
    refreshParts(true);
    movingParts_.drawn(now());
}

void frmPlayBackControl::tickRefresh()
{
    // The caption, grid and icon are checked on every call, while the step label, bars and boxes
    // wait for the pace and for the window to be in sight. One time is read at the start and used
    // for both due and drawn.
    Playback& p = playback_;
    const int64_t at = now();
    // Until the labels have been drawn once, shownStep_ stands for nothing on screen, so that case
    // counts as a new step too.
    const bool newStep = !labelsShown_ || p.lblStepNumber != shownStep_;
    // The pace is asked first: most ticks skip the bars, and then the stacking need not be
    // looked at. A covered window is due on every tick (it drew nothing); the stacking is
    // worked out again only after the work area's windows changed, so a window the others
    // cover costs the tick next to nothing, and one uncovered catches up at the next tick.
    bool moving = movingParts_.due(at, newStep);
    if (moving) {
        const bool covered = cover_.covered(*this);
        // The desk mirrors the current playback's bars: covered, the window tells the desk
        // what they would show and leaves its own widgets (and their repaints) alone.
        if (covered && p.context().show.currentPlayback == p.myPlaybackNumber) {
            // phaseValue clips as the sliders would, so the desk sees the same numbers either way:
            // a count of 60 in a phase of 50 ticks is sent as 50.
            mirrorBar(0, phaseValue(p.fadeUpTicks, p.fadeUpCount));
            mirrorBar(1, phaseValue(p.fadeDownTicks, p.fadeDownCount));
            mirrorBar(2, phaseValue(p.delayUpTicks, p.delayUpCount));
            mirrorBar(3, phaseValue(p.delayDownTicks, p.delayDownCount));
        }
        moving = !covered;
    }
    refreshParts(moving);
    if (moving)
        movingParts_.drawn(at);
}

void frmPlayBackControl::mirrorBar(int bar, int value)
{
    // Once per value, as the slider itself reports it: a covered window's value reaches the
    // desk once, not again when its slider catches up.
    auto& mirrored = mirroredBars_[static_cast<std::size_t>(bar)];
    if (mirrored == value)
        return;
    mirrored = value;
    mirrorProgressOnDesk(playback_, bar, value);
}

void frmPlayBackControl::refreshParts(bool movingParts)
{
    // The flag tells the fade slider's handler that the coming changes are not the operator's. It
    // has to be cleared on the way out; left set, it would make that handler ignore real moves.
    refreshing_ = true;
    const Playback& p = playback_;
    // The sequence the caption named is gone (cleared, or its show closed): the caption goes
    // back to the heading alone.
    if (!captionFile_.empty() && p.theSequenceFilename.empty()) {
        captionFile_.clear();
        caption_.clear();
    }
    const std::string& caption = !p.PlaybackAlias.empty() ? p.PlaybackAlias
                                 : caption_.empty()        ? p.originalHeading
                                                           : caption_;
    // The number is compared as well because a blank caption is replaced by it: playback 3 with
    // nothing but spaces as its caption reads Playback : 3.
    if (!captionShown_ || caption != shownCaption_ || p.myPlaybackNumber != shownNumber_) {
        captionShown_ = true;
        shownCaption_ = caption;
        shownNumber_ = p.myPlaybackNumber;
        QString text = QString::fromStdString(caption);
        if (text.trimmed().isEmpty())
            text = QStringLiteral("Playback : %1").arg(p.myPlaybackNumber);
        lblCaption_->setText(text);
        setWindowTitle(text);
    }
    if (movingParts) {
        // labelsShown_ is false until the first drawing, which forces out the step, the tempo and
        // the button colour even if they equal the starting values of the shown fields. It is set
        // only after all three tests.
        if (!labelsShown_ || p.lblStepNumber != shownStep_) {
            shownStep_ = p.lblStepNumber;
            lblStepNumber_->setText(QString::fromStdString(shownStep_));
        }
        showPhase(pbFollow_, p.followTicks, p.followCount);
        // A slider being dragged keeps the operator's position.
        if (!pbDelayIn_->isSliderDown())
            showPhase(pbDelayIn_, p.delayUpTicks, p.delayUpCount);
        if (!pbFadeIn_->isSliderDown())
            showPhase(pbFadeIn_, p.fadeUpTicks, p.fadeUpCount);
        if (!pbDelayOut_->isSliderDown())
            showPhase(pbDelayOut_, p.delayDownTicks, p.delayDownCount);
        if (!pbFadeOut_->isSliderDown())
            showPhase(pbFadeOut_, p.fadeDownTicks, p.fadeDownCount);
        vsliderFadeTime_->setValue(p.vsliderFadeTime);
        ckForceFadeTime_->setChecked(p.useSequenceFadeTime);
        chkUseMotionfade_->setChecked(p.useMotionfade);
        // The selected option's number must lie within 0 to 2, as it is used directly as an index.
        // Checking one button of the group unchecks the others.
        optMode_[static_cast<int>(p.transport.selectedOption)]->setChecked(true);
        if (!labelsShown_ || p.controls.lblBPM != shownBpm_) {
            shownBpm_ = p.controls.lblBPM;
            lblBPM_->setText(QString::fromStdString(shownBpm_));
        }
        // Building and setting a style sheet costs far more than comparing a number, so the colour
        // is looked at first.
        if (!labelsShown_ || p.controls.cmdBlackOutBackColour != shownBlackOut_) {
            shownBlackOut_ = p.controls.cmdBlackOutBackColour;
            setStyleSheetIfChanged(cmdBlackOut_, colourStyle(shownBlackOut_));
        }
        labelsShown_ = true;
    }
    // A new load, steps added or taken away, or an edit that keeps an undo snapshot fills
    // the grid again.
    if (p.loadStamp != filledStamp_ || p.stepCount != filledSteps_ || p.undoCount() != filledUndo_)
        displaySequenceData();
    // Like the grid check above, this stands outside the moving parts, so the icon of a covered
    // window still follows its playback.
    if (runningIcon_ != p.isRunning)
        setRunningIcon(p.isRunning);
    refreshing_ = false;
}

} // namespace brillor
