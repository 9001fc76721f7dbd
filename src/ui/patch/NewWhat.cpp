/*
 * Builds the patch dialog over a ChannelMapModel, which holds the numbers, the matrix, the view
 * and the universe. Edits go to the model first, and refresh() then copies the model back into the
 * widgets, with filling_ and signal blockers keeping that copy from counting as input. The model
 * can also ask for a refresh through mapChanged(), which is ignored until the widgets exist. The
 * model's state decides between patching and the bare map, and applyState() turns the widgets on
 * or off to match. OK joins the model's values with the check boxes into one request, and the
 * dialog closes only if the commit succeeds.
 */
#include "ui/patch/NewWhat.h"

#include "ui/patch/ChannelMapWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace brillor {

namespace {

constexpr const char* kHelpText =
    "Blue Boxes indicate the fixture start channel. The tooltip will tell you which fixture it is. Fixtures can be "
    "moved to different start channels by draging and dropping. More universes can be added by pressing the 'Add "
    "Universe' button.";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A number box with its up-down arrows, stepping by one as if the number were typed (the
// box's own rules keep it in range).
QWidget* withUpDown(QLineEdit* box, const QString& name)
{
    // The holder gets no parent here; the layout it is added to gives it one, and the number box
    // moves into the holder.
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(box);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    // The up arrow is added first, so it sits on top.
    for (int step : {1, -1}) {
        auto* b = new QToolButton;
        b->setObjectName(name + (step > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(18, 12);
        // setText() does not emit textEdited, which the dialog listens to, so it is emitted by
        // hand. Text that is not a number reads as 0: an empty box steps to 1 or -1, and the
        // model's rules then apply.
        QObject::connect(b, &QToolButton::clicked, box, [box, step] {
            box->setText(QString::number(box->text().toLongLong() + step));
            emit box->textEdited(box->text());
        });
        arrows->addWidget(b);
    }
    row->addLayout(arrows);
    return holder;
}

// The matrix name box empties its prompt when clicked.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject* parent, std::function<void()> onClick) : QObject(parent), onClick_(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The press is only observed: the base filter lets it through, so the line edit still
        // takes focus and sets its cursor.
        if (event->type() == QEvent::MouseButtonPress)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

// The model takes services_.map and this dialog as its view, so services_ must stay declared ahead
// of model_. At this point no widget exists, and a call from the model has to be harmless.
NewWhat::NewWhat(ShowContext& ctx, FixtureAnalyses& analyses, Services services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(std::move(services)),
      model_(std::make_unique<ChannelMapModel>(ctx, analyses, services_.map, static_cast<ChannelMapView&>(*this)))
{
    setObjectName(QStringLiteral("NewWhat"));
    setWindowTitle(QStringLiteral("Load Fixture"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (parent)
        setWindowIcon(parent->windowIcon());
    // The order matters: build() makes the column that receives the map, and the map must exist
    // before refresh() updates it. built_ is set ahead of load() so that changes reported while
    // loading are shown, and populateView() reads the loaded model.
    build();
    loadChannelBoxes();
    arrangeChannelBoxes();
    built_ = true;
    model_->load();
    populateView();
    {
        // The box's handler writes this same setting, so an unblocked change here would store the
        // value just read. Any text but "0" counts as on.
        const QSignalBlocker block(autoGroups_);
        autoGroups_->setChecked(ctx_.settings.text("Auto", "Groups", "1") != "0");
    }
    refresh();
    // The window follows its layout's size hint from here on and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The model may call this while the constructor is still running, when the pointers refresh() uses
// are null.
void NewWhat::mapChanged()
{
    if (built_)
        refresh();
}

NewWhat::~NewWhat() = default;

void NewWhat::build()
{
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    auto* help = new QLabel(QString::fromLatin1(kHelpText));
    help->setObjectName(QStringLiteral("Label2"));
    help->setWordWrap(true);
    help->setFixedWidth(330);
    left->addWidget(help);

    auto* grid = new QGridLayout;
    left->addLayout(grid);
    // A label uses the row without advancing it; the number box beside it shares the row and then
    // steps on.
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Start at channel ?")), row, 0);
    start_ = new QLineEdit;
    start_->setObjectName(QStringLiteral("Text1_0"));
    start_->setFixedWidth(70);
    QFont big(QStringLiteral("Arial"), 14, QFont::Bold);
    start_->setFont(big);
    grid->addWidget(withUpDown(start_, QStringLiteral("UpDown2")), row++, 1);
    changeStart_ = new QLabel(QStringLiteral("Change Start Channel!"));
    changeStart_->setObjectName(QStringLiteral("lblChangeStartChannel"));
    changeStart_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    grid->addWidget(changeStart_, row++, 0, 1, 2);
    countLabel_ = new QLabel;
    countLabel_->setObjectName(QStringLiteral("Label1_1"));
    countLabel_->setWordWrap(true);
    grid->addWidget(countLabel_, row, 0);
    count_ = new QLineEdit;
    count_->setObjectName(QStringLiteral("Text1_1"));
    count_->setFixedWidth(70);
    count_->setFont(big);
    grid->addWidget(withUpDown(count_, QStringLiteral("UpDown1")), row++, 1);

    matrix_ = new QCheckBox(QStringLiteral("MATRIX"));
    matrix_->setObjectName(QStringLiteral("chkMatrix"));
    grid->addWidget(matrix_, row++, 0);
    auto* size = new QHBoxLayout;
    width_ = new QLineEdit;
    width_->setObjectName(QStringLiteral("txtX"));
    width_->setFixedWidth(40);
    height_ = new QLineEdit;
    height_->setObjectName(QStringLiteral("txtY"));
    height_->setFixedWidth(40);
    size->addWidget(new QLabel(QStringLiteral("Width")));
    size->addWidget(withUpDown(width_, QStringLiteral("UpDownX")));
    size->addWidget(new QLabel(QStringLiteral("X")));
    size->addWidget(new QLabel(QStringLiteral("Height")));
    size->addWidget(withUpDown(height_, QStringLiteral("UpDownY")));
    size->addStretch();
    grid->addLayout(size, row++, 0, 1, 2);
    matrixName_ = new QLineEdit;
    matrixName_->setObjectName(QStringLiteral("txtMatrixName"));
    matrixName_->setAlignment(Qt::AlignCenter);
    grid->addWidget(matrixName_, row++, 0, 1, 2);

    // Each call appends to the left column, so the order of the calls is the order on screen.
    const auto box = [&](const char* caption, const char* name, bool on) {
        auto* c = new QCheckBox(QString::fromLatin1(caption));
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        left->addWidget(c);
        return c;
    };
    // These option boxes have no copy in the model: refresh() leaves them alone, and options()
    // reads them when a request is made.
    inverseTilt_ = box("Inverse Tilt", "InverseTiltcheck", false);
    inversePan_ = box("Inverse Pan", "Inversepancheck", false);
    fadeDimmer_ = box("Fade  Dimmer Channels", "motionFadeDimmerCheck", true);
    fadeColour_ = box("Fade  CMY and RGB Channels", "motionfadeColorCheck", true);
    fadeMotion_ = box("Fade  Pan and Tilt", "Motionfadecheck", true);
    autoGroups_ = box("Auto Create Fixture Groups", "chkAutoCreateGroups", true);
    // Hidden but checked, so options() still reports it as on.
    vezOdivaAll_ = box("Apply VEZ-odiva to all channels", "dmxpilotall", true);
    vezOdivaAll_->hide();

    selectView_ = new QPushButton(QStringLiteral("Select View To Patch Into"));
    selectView_->setObjectName(QStringLiteral("cmdSelectView"));
    selectView_->setToolTip(QStringLiteral("Select View To Patch Into"));
    left->addWidget(new QLabel(QStringLiteral("Stage view to patch into:")));
    viewMenu_ = new QMenu(selectView_);
    selectView_->setMenu(viewMenu_);
    left->addWidget(selectView_);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    newOKbutton_ = new QPushButton(QStringLiteral("Load / Patch Fixtures"));
    newOKbutton_->setObjectName(QStringLiteral("newOKbutton"));
    newOKbutton_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("Cancel"));
    buttons->addWidget(newOKbutton_);
    buttons->addWidget(cancel_);
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    top->addLayout(right);
    auto* universeRow = new QHBoxLayout;
    universes_ = new QComboBox;
    universes_->setObjectName(QStringLiteral("cmgUniverseComboListBox"));
    universes_->setToolTip(QStringLiteral("select current universe"));
    addUniverse_ = new QPushButton(QStringLiteral("Add Universe"));
    addUniverse_->setObjectName(QStringLiteral("cmdAddUniverse"));
    universeRow->addWidget(universes_);
    universeRow->addWidget(addUniverse_);
    universeRow->addStretch();
    right->addLayout(universeRow);
    mapColumn_ = right;

    // textEdited fires for typing and not for setText(), so refresh() can fill these boxes without
    // setting off the handlers again.
    connect(start_, &QLineEdit::textEdited, this, [this] { Text1_Change(0); });
    connect(count_, &QLineEdit::textEdited, this, [this] { Text1_Change(1); });
    connect(width_, &QLineEdit::textEdited, this, [this] { txtX_Change(); });
    connect(height_, &QLineEdit::textEdited, this, [this] { txtY_Change(); });
    // toggled also fires when code changes the box, which is why refresh() blocks its signals.
    connect(matrix_, &QCheckBox::toggled, this, [this](bool on) {
        model_->setMatrix(on);
        refresh();
    });
    // The name goes straight to the model with no refresh, as nothing else in the dialog is worked
    // out from it here.
    connect(matrixName_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->matrixName = t.toStdString(); });
    matrixName_->installEventFilter(new ClickWatcher(this, [this] { txtMatrixName_Click(); }));
    connect(autoGroups_, &QCheckBox::toggled, this,
            [this](bool on) { ctx_.settings.setText("Auto", "Groups", on ? "1" : "0"); });
    // activated comes only from the user's choice, so refilling the list or setting its index does
    // not select a universe. The index passed on counts from 0.
    connect(universes_, &QComboBox::activated, this, [this](int index) {
        model_->universeListDropped(); // a choice from the list redraws the map
        model_->selectUniverse(index);
    });
    connect(addUniverse_, &QPushButton::clicked, this, [this] { model_->addUniverse(); });
    connect(newOKbutton_, &QPushButton::clicked, this, [this] { newOKbutton_Click(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The profile editor unloads with the dialog; its unload releases a patched type
        // it was bound to.
        if (model_->patchMode())
            services_.program.unloadProfileEditor();
        close();
    });
}

void NewWhat::loadChannelBoxes()
{
    if (map_)
        return;
    map_ = new ChannelMapWidget(*model_, this);
    mapColumn_->addWidget(map_);
}

// Makes the map if it is missing, so it can be called first. The size is adjusted last, when the
// boxes have their places.
void NewWhat::arrangeChannelBoxes()
{
    loadChannelBoxes();
    map_->arrangeChannelBoxes();
    adjustSize();
}

// Any index but 0 means the count box. The refresh puts the model's text back, so input the model
// did not keep disappears from the box.
void NewWhat::Text1_Change(int index)
{
    if (index == 0)
        model_->typeNumber(NumberBox::Start, start_->text().toStdString());
    else
        model_->typeNumber(NumberBox::Count, count_->text().toStdString());
    refresh();
}

// Both sizes are passed whichever one changed, since the count depends on the two together.
void NewWhat::txtX_Change()
{
    model_->typeMatrixSize(width_->text().toStdString(), height_->text().toStdString());
    refresh();
}

// Either box feeds the same product.
void NewWhat::txtY_Change() { txtX_Change(); }

void NewWhat::txtMatrixName_Click()
{
    model_->matrixNameClicked();
    refresh();
}

// Clearing first keeps a second call from doubling the menu. Each action holds its own copy of the
// view name, so it does not depend on viewItems staying unchanged.
void NewWhat::populateView()
{
    viewMenu_->clear();
    for (const std::string& view : model_->viewItems) {
        viewMenu_->addAction(qs(view), this, [this, view] {
            model_->myView = view;
            selectView_->setText(qs(view));
        });
    }
    // The model and the button are set together, so the caption always names the view the request
    // will use. An empty name falls back to "View 1".
    std::string current = services_.program.currentFixtureLayer();
    if (current.empty())
        current = "View 1";
    model_->myView = current;
    selectView_->setText(qs(current));
}

// Writes the whole model into the widgets; handlers call it after each change to the model. A call
// that arrives while one is running returns at once.
void NewWhat::refresh()
{
    if (filling_)
        return;
    filling_ = true;
    const ChannelMapModel& m = *model_;
    // Equal text is left alone because setText() moves the cursor to the end, which would disturb
    // someone typing in the middle of a number.
    const auto setText = [](QLineEdit* box, const std::string& text) {
        if (box->text().toStdString() != text)
            box->setText(qs(text));
    };
    setText(start_, m.startText);
    setText(count_, m.countText);
    setText(width_, m.widthText);
    setText(height_, m.heightText);
    setText(matrixName_, m.matrixName);
    countLabel_->setText(qs(m.countCaption()));
    {
        // Unblocked, the change would run the handler, which sets the matrix in the model again.
        const QSignalBlocker block(matrix_);
        matrix_->setChecked(m.matrix);
    }
    // Outside patch mode these stay off or hidden, even where the model's own rule would allow
    // them.
    count_->setEnabled(m.countEnabled() && m.patchMode());
    changeStart_->setVisible(m.changeStartChannelShown && m.patchMode());
    newOKbutton_->setEnabled(m.okEnabled && m.patchMode());
    {
        const QSignalBlocker block(universes_);
        // The list is refilled only when its length differs from the model's. The blocker covers
        // clearing, filling and selecting as one step.
        if (universes_->count() != static_cast<int>(m.universeItems.size())) {
            universes_->clear();
            for (const std::string& item : m.universeItems)
                universes_->addItem(qs(item));
        }
        // Universes count from 1 and rows from 0: universe 3 is row 2.
        universes_->setCurrentIndex(m.selectedUniverse - 1);
    }
    setWindowTitle(qs(m.caption()));
    map_->update();
    filling_ = false;
}

// Works on a hidden or a visible dialog, as applyState() ends by updating the widgets. Returning
// to patch mode clears mapOnly, which showEvent() tests beside the state.
void NewWhat::setState(int16_t state)
{
    model_->myState = state;
    if (state > 0)
        model_->displayChannelBoxes(); // the map alone: no start search
    else
        model_->mapOnly = false;
    applyState();
}

void NewWhat::showConfigurationView()
{
    // The state is set before show(), so the window comes up already reduced to the map; for a
    // hidden dialog showEvent() also runs inside show(), while the state is still 1. Resetting it
    // afterwards calls no applyState(), so the widgets stay disabled.
    setState(1);
    show();
    raise();
    // The window stays the map it came up as; the state goes back so that the next patch
    // command finds the dialog in patch mode.
    model_->myState = 0;
}

void NewWhat::applyState()
{
    // The configuration view leaves only the map and the universe list usable.
    model_->activate();
    const bool patchMode = model_->patchMode();
    // The search goes through all levels, so the number boxes inside their holders are reached
    // too. Menus and other windows are passed over.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == map_ || w == universes_ || w == cancel_ || map_->isAncestorOf(w) || w->isWindow())
            continue;
        // Labels keep their normal look. Holders are skipped because disabling one would also
        // disable the box and arrows inside it.
        if (qobject_cast<QLabel*>(w) || w->layout())
            continue;
        w->setEnabled(patchMode);
    }
    // Must follow the loop: in patch mode the loop enables everything, and refresh() then turns
    // off the count and the OK button again where the model forbids them.
    refresh();
}

// The range goes in before the map is displayed. Unlike showConfigurationView(), this leaves the
// state at 1 and does not show the dialog; the caller does that.
void NewWhat::showStartChannelView(int32_t start, int32_t end, int32_t universe)
{
    model_->setStartEnd(start, end, universe);
    model_->myState = 1;
    model_->displayChannelBoxes();
    applyState();
}

void NewWhat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame includes the title bar, so the whole window is centred in the area free of
        // taskbars, not just its contents.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // A dialog set to the map alone gets its widgets switched again as it appears; in plain patch
    // mode nothing needs changing.
    if (model_->myState > 0 || model_->mapOnly)
        applyState();
}

ChannelOptions NewWhat::options() const
{
    ChannelOptions o;
    o.fadePanTilt = fadeMotion_->isChecked();
    o.fadeColour = fadeColour_->isChecked();
    o.fadeDimmer = fadeDimmer_->isChecked();
    o.inverseTilt = inverseTilt_->isChecked();
    o.inversePan = inversePan_->isChecked();
    o.vezOdivaAll = vezOdivaAll_->isChecked();
    return o;
}

// After a successful commit the editor's profile is released before its window is unloaded, and
// the dialog closes last. After a failure the dialog stays open with its fields refreshed, so the
// user can correct them and try again.
void NewWhat::newOKbutton_Click()
{
    const PatchOutcome outcome = services_.program.commitPatch(model_->request(options(), autoGroups_->isChecked()));
    if (outcome.ok()) {
        ctx_.editorProfile.release();
        services_.program.unloadProfileEditor();
        close();
    } else {
        refresh();
    }
}

PatchOutcome NewWhat::updatePresentProfile()
{
    {
        // The box shows "0" but the model is not told, so the request built below still carries
        // the model's count and has to be overwritten.
        const QSignalBlocker block(count_);
        count_->setText(QStringLiteral("0"));
    }
    PatchRequest request = model_->request(options(), autoGroups_->isChecked());
    request.countText = "0";
    const PatchOutcome outcome = services_.program.commitPatch(request);
    // With delete-on-close set, Qt puts the deletion off until later, and outcome is a local, so
    // returning it after close() is fine.
    if (outcome.ok())
        close();
    return outcome;
}

} // namespace brillor
