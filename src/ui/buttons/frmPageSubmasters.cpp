/*
 * Turns presses and slider moves on the strip window into calls on the model, and draws the
 * model's state back onto the controls. Presses and releases pass through one event filter, which
 * looks up the control's role and column in parts_; slider values arrive through Qt signals.
 * refresh() sets the sliders with their signals blocked, so its own changes are not reported back
 * as moves by the operator, and ends in followModel(), which places the controls again when a
 * design box changed. The constructor must create, place and tag the controls before the sizer
 * records them, and refreshes last.
 */
#include "ui/buttons/frmPageSubmasters.h"

#include "engine/buttons/GroupSubmasterPanelModel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/buttons/GreyFaderLook.h"
#include "ui/core/StyleSheetIfChanged.h"
#include "ui/shell/cLogo.h"
#include "ui/show/WindowsColour.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>

namespace brillor {

namespace {

// Packs the modifier keys into one number for the model: Shift counts 1, Control 2 and Alt 4, so
// Shift with Alt gives 5 and no key gives 0.
int32_t shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

frmPageSubmasters::frmPageSubmasters(GroupSubmasterPanelModel& model, QWidget* parent)
    : QWidget(parent), model_(model), grandMaster_(new QSlider(Qt::Vertical, this)),
      blackout_(new SkinnedButton(QString(), this)), menu_(new QMenu(this)), logo_(std::make_unique<cLogo>())
{
    setObjectName(QStringLiteral("frmPageSubmasters"));
    setWindowTitle(QStringLiteral("Group Submaster"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);

    grandMaster_->setObjectName(QStringLiteral("sldrGrandMaster"));
    grandMaster_->setRange(0, 100);
    grandMaster_->setToolTip(QStringLiteral("Grand Master"));
    // Runs for moves by the operator; refresh() blocks this signal, or the model would be told its
    // own value again.
    connect(grandMaster_, &QSlider::valueChanged, this, [this](int v) { model_.setGrandMaster(v); });
    // Column 0 stands for a control outside the columns, which count from 1.
    parts_[grandMaster_] = {Part::GrandMaster, 0};
    grandMaster_->installEventFilter(this);
    blackout_->setObjectName(QStringLiteral("cmdBlackOut"));
    blackout_->setToolTip(QStringLiteral("Blackout"));
    // The press has reached cmdBlackOut_MouseDown through the event filter by now; the filter lets
    // a left press go on to the button, so that this click can follow on the release.
    connect(blackout_, &QPushButton::clicked, this, [this] { model_.cmdBlackOut_Click(); });
    parts_[blackout_] = {Part::Blackout, 0};
    blackout_->installEventFilter(this);

    menu_->setObjectName(QStringLiteral("clkMenu"));
    QAction* assign = menu_->addAction(QStringLiteral("Assign/Delete Midi Note"));
    assign->setObjectName(QStringLiteral("clkAssignMidiNote"));
    // An empty answer raises nothing, and the status line keeps the text it has.
    connect(assign, &QAction::triggered, this, [this] {
        const std::string text = model_.clkAssignMidiNote_Click();
        if (!text.empty())
            status.raise(text);
    });
    // The columns must exist before designPlaces() below reads their control pointers; a null
    // pointer there would be used at once by setGeometry.
    for (int i = 1; i <= GroupSubmasterPanelModel::kColumns; ++i)
        build(i);
    // Recorded at the design size, with every control at its design place.
    resize(twipsToPixels(GroupSubmasterPanelModel::kDesignWidth), twipsToPixels(GroupSubmasterPanelModel::kDesignHeight));
    for (const auto& [w, b] : designPlaces()) {
        w->setGeometry(twipsToPixels(b.left), twipsToPixels(b.top), twipsToPixels(b.width), twipsToPixels(b.height));
        clsSizeFormControls::tagForSize(w);
    }
    sizer_.GetLocation(*this);
    refresh();
}

// Defined here because the header only declares cLogo: the unique_ptr needs the complete type to
// delete it.
frmPageSubmasters::~frmPageSubmasters() = default;

// Creates the controls of column i and connects them, all of them hidden and unplaced: the
// constructor gives the geometry and refresh() decides which columns show. The sliders are
// connected to the model directly, while the buttons and labels report through the event filter.
void frmPageSubmasters::build(int i)
{
    ColumnView& c = columns_[static_cast<std::size_t>(i)];
    const QString n = QString::number(i);
    // Makes the event filter see a control: the column number goes into the object name (cmdGo in
    // column 3 becomes cmdGo3) and into parts_, without which eventFilter() would pass its presses
    // on unhandled.
    auto watch = [&](QWidget* w, Part part, const QString& name) {
        w->setObjectName(name + n);
        w->installEventFilter(this);
        parts_[w] = {part, i};
        w->hide();
    };
    c.sldrGroupSubMaster = new QSlider(Qt::Vertical, this);
    c.sldrGroupSubMaster->setRange(0, 100);
    watch(c.sldrGroupSubMaster, Part::Fader, QStringLiteral("sldrGroupSubMaster"));
    connect(c.sldrGroupSubMaster, &QSlider::valueChanged, this,
            [this, i](int v) { model_.sldrGroupSubMaster_Change(i, v); });
    // The filter handles just the press of this fader, so the release reaches the model from here.
    connect(c.sldrGroupSubMaster, &QSlider::sliderReleased, this, [this, i] { model_.sldrGroupSubMaster_MouseUp(i); });

    QFont arrows(QStringLiteral("Arial"), 24, QFont::Bold);
    c.cmdGo = new SkinnedButton(QString(), this);
    c.cmdGo->setToolTip(QStringLiteral("Go button"));
    watch(c.cmdGo, Part::Go, QStringLiteral("cmdGo"));
    c.cmdNextSequence = new SkinnedButton(QStringLiteral(">"), this);
    c.cmdNextSequence->setFont(arrows);
    c.cmdNextSequence->setToolTip(QStringLiteral("Next Button in group"));
    watch(c.cmdNextSequence, Part::Next, QStringLiteral("cmdNextSequence"));
    c.CmdPreviousSequence = new SkinnedButton(QStringLiteral("<"), this);
    c.CmdPreviousSequence->setFont(arrows);
    c.CmdPreviousSequence->setToolTip(QStringLiteral("Previous Button in group"));
    watch(c.CmdPreviousSequence, Part::Previous, QStringLiteral("CmdPreviousSequence"));

    // Not passed to watch(): this label only shows text, so it has no entry in parts_ and gets its
    // name and hidden state by hand.
    c.txtSequence = new QLabel(this);
    c.txtSequence->setAlignment(Qt::AlignCenter);
    c.txtSequence->setWordWrap(true);
    c.txtSequence->setToolTip(QStringLiteral("Next Sequence Name"));
    c.txtSequence->setObjectName(QStringLiteral("txtSequence") + n);
    c.txtSequence->hide();
    c.pctGroupName = new QLabel(this);
    c.pctGroupName->setToolTip(QStringLiteral("Click here to Change crossfade Time"));
    // The strip is drawn at its design size; scaling lets the same picture fill the label after
    // the window was resized.
    c.pctGroupName->setScaledContents(true);
    watch(c.pctGroupName, Part::Name, QStringLiteral("pctGroupName"));
    c.crossFader = new QSlider(Qt::Vertical, this);
    c.crossFader->setRange(0, 100);
    c.crossFader->setToolTip(QStringLiteral("Manual Crossfader"));
    c.crossFader->setStyleSheet(QStringLiteral("QSlider { background: black; }"));
    watch(c.crossFader, Part::Crossfader, QStringLiteral("crossFader"));
    // The slider's own signals report the whole drag: press, values, release. The event filter
    // adds nothing for this control.
    connect(c.crossFader, &QSlider::sliderPressed, this, [this, i] { model_.crossFader_MouseDown(i); });
    connect(c.crossFader, &QSlider::valueChanged, this, [this, i](int v) { model_.crossFader_Change(i, v); });
    connect(c.crossFader, &QSlider::sliderReleased, this, [this, i] { model_.crossFader_MouseUp(i); });
    c.txtCurrentSequence = new QLabel(this);
    c.txtCurrentSequence->setAlignment(Qt::AlignCenter);
    c.txtCurrentSequence->setWordWrap(true);
    c.txtCurrentSequence->setStyleSheet(QStringLiteral("background: black; color: white;"));
    c.txtCurrentSequence->setToolTip(QStringLiteral("Current Sequence Name, Also Used as a Bump Button"));
    watch(c.txtCurrentSequence, Part::Current, QStringLiteral("txtCurrentSequence"));
}

// popup() returns at once, so the event filter finishes the press while the menu is still open.
void frmPageSubmasters::popMenu()
{
    menu_->popup(QCursor::pos());
}

// Returning true keeps the event from the control, and returning the base class's answer lets the
// control act on it too. The buttons and labels are handled here completely; faders, grand master
// and blackout still need a left press themselves to drag or click.
bool frmPageSubmasters::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = parts_.find(watched);
    if (it == parts_.end() ||
        (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const bool press = event->type() == QEvent::MouseButtonPress;
    // Any button other than the right one counts as 1, the middle one included.
    const int32_t button = mouse->button() == Qt::RightButton ? 2 : 1;
    const auto [part, i] = it->second;
    switch (part) {
    case Part::Go:
        if (press)
            model_.cmdGo_MouseDown(i, button, shiftOf(mouse->modifiers()));
        else
            model_.cmdGo_MouseUp(i);
        return true; // the model gives the pressed look
    case Part::Next:
        if (press)
            model_.cmdNextSequence_MouseDown(i, button);
        else
            model_.cmdNextSequence_MouseUp(i);
        return true;
    case Part::Previous:
        if (press)
            model_.CmdPreviousSequence_MouseDown(i, button);
        else
            model_.CmdPreviousSequence_MouseUp(i);
        return true;
    case Part::Current:
        if (press) {
            // The model hears of the press for either button, before the menu opens on a right
            // press.
            model_.txtCurrentSequence_MouseDown(i);
            if (button == 2)
                popMenu();
        } else {
            model_.txtCurrentSequence_MouseUp(i);
        }
        return true;
    case Part::Name:
        if (!press) {
            // The point takes its x from the name strip and its y from the window's top edge: with
            // the window at (100, 700) on the screen and the strip at (300, 40) inside it, the
            // notice carries (400, 700).
            const QWidget* w = columns_[static_cast<std::size_t>(i)].pctGroupName;
            nameStripReleased.raise(i, QPoint(w->mapToGlobal(QPoint(0, 0)).x(), mapToGlobal(QPoint(0, 0)).y()));
        }
        return true;
    case Part::Fader:
        // The model is told of the press first. A right press then opens the menu and is kept from
        // the slider; a left press falls through so that the slider can be dragged.
        if (press) {
            model_.sldrGroupSubMaster_MouseDown(i);
            if (button == 2) {
                popMenu();
                return true;
            }
        }
        break;
    case Part::GrandMaster:
        if (press) {
            model_.sldrGrandMaster_MouseDown();
            if (button == 2) {
                popMenu();
                return true;
            }
        }
        break;
    case Part::Blackout:
        if (press) {
            model_.cmdBlackOut_MouseDown();
            if (button == 2) {
                popMenu();
                return true;
            }
        }
        break;
    case Part::Crossfader:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Copies the model's state into the controls. This class does not subscribe to the model, so
// whoever changes the model has to call this afterwards.
void frmPageSubmasters::refresh()
{
    {
        // setValue() emits valueChanged when the value differs, which would call setGrandMaster
        // again from inside the refresh.
        const QSignalBlocker block(grandMaster_);
        grandMaster_->setValue(model_.grandMaster);
    }
    showValueAsGrey(grandMaster_, model_.grandMaster);
    blackout_->setThemeColour(model_.blackedOut ? 0 : 0xFFFFFF);
    for (int i = 1; i <= GroupSubmasterPanelModel::kColumns; ++i) {
        ColumnView& c = columns_[static_cast<std::size_t>(i)];
        const GroupSubmasterColumn& m = model_.column(i);
        for (QWidget* w : std::initializer_list<QWidget*>{c.sldrGroupSubMaster, c.cmdGo, c.cmdNextSequence,
                                                          c.CmdPreviousSequence, c.txtSequence, c.pctGroupName,
                                                          c.crossFader, c.txtCurrentSequence})
            w->setVisible(m.visible);
        // A hidden column keeps its old contents and its drawn values; once it shows again, the
        // comparison below finds out whether its strip is out of date.
        if (!m.visible)
            continue;
        {
            const QSignalBlocker a(c.sldrGroupSubMaster);
            const QSignalBlocker b(c.crossFader);
            c.sldrGroupSubMaster->setValue(m.fader);
            c.crossFader->setValue(m.crossfader);
        }
        showValueAsGrey(c.sldrGroupSubMaster, m.fader);
        // The style sheet needs the colour as a QColor name, while the buttons and the logo take
        // the model's number as it is.
        const QColor colour = fromWindowsColour(m.colour);
        setStyleSheetIfChanged(c.txtSequence, QStringLiteral("background: %1; color: white;").arg(colour.name()));
        c.txtSequence->setText(QString::fromStdString(m.nextName));
        c.txtCurrentSequence->setText(QString::fromStdString(m.currentName));
        for (SkinnedButton* b : {c.cmdGo, c.cmdNextSequence, c.CmdPreviousSequence})
            b->setThemeColour(m.colour);
        c.cmdGo->setPressedLook(m.goPressed);
        c.cmdNextSequence->setPressedLook(m.nextPressed);
        c.CmdPreviousSequence->setPressedLook(m.previousPressed);
        const QString name = QString::fromStdString(m.name), time = QString::fromStdString(m.timeCaption);
        // Drawing the strip costs more than the comparison, so it is repeated only for another
        // name, time or colour. The null test covers the first drawing, before there is any strip.
        if (name != c.drawnName || time != c.drawnTime || m.colour != c.drawnColour || c.strip.isNull()) {
            const PanelBox& box = m.namePicture;
            // An image with no width or height would be null: nothing could be drawn on it, and
            // the test above would ask for a new strip at each refresh. Hence at least one pixel
            // each way.
            c.strip = QImage(std::max(1, twipsToPixels(box.width)), std::max(1, twipsToPixels(box.height)),
                             QImage::Format_RGB32);
            c.strip.fill(Qt::white);
            // One logo_ serves all the columns, so its target, captions and colours are set anew
            // for each strip.
            logo_->setDrawingObject(&c.strip);
            logo_->Caption = name;
            logo_->secondCaption = time;
            logo_->setStartColor(0);
            logo_->setEndColor(m.colour);
            logo_->Draw();
            // Lets go of the strip, so that logo_ holds no pointer to an image which a later
            // refresh replaces.
            logo_->setDrawingObject(nullptr);
            c.pctGroupName->setPixmap(QPixmap::fromImage(c.strip));
            c.drawnName = name;
            c.drawnTime = time;
            c.drawnColour = m.colour;
        }
    }
    followModel();
}

// Pairs the controls with their boxes in twips, hidden columns included. The constructor and
// followModel() both read this list, so a new control that should scale with the window belongs
// here.
std::vector<std::pair<QWidget*, PanelBox>> frmPageSubmasters::designPlaces() const
{
    std::vector<std::pair<QWidget*, PanelBox>> places{{grandMaster_, GroupSubmasterPanelModel::grandMasterBox()},
                                                      {blackout_, GroupSubmasterPanelModel::blackoutBox()}};
    for (int i = 1; i <= GroupSubmasterPanelModel::kColumns; ++i) {
        const ColumnView& c = columns_[static_cast<std::size_t>(i)];
        const GroupSubmasterColumn& m = model_.column(i);
        places.insert(places.end(), {{c.sldrGroupSubMaster, m.groupFader},
                                     {c.cmdGo, m.go},
                                     {c.cmdNextSequence, m.next},
                                     {c.CmdPreviousSequence, m.previous},
                                     {c.txtSequence, m.nextText},
                                     {c.pctGroupName, m.namePicture},
                                     {c.crossFader, m.crossfaderBox},
                                     {c.txtCurrentSequence, m.currentText}});
    }
    return places;
}

void frmPageSubmasters::followModel()
{
    // A page load lays columns out again at the design size: the record follows, and the
    // controls are placed for the window's size once.
    bool moved = false;
    // The call stands left of the || on purpose: the other way round, the first change would stop
    // the remaining controls from having their places recorded.
    for (const auto& [w, b] : designPlaces())
        moved = sizer_.setDesignPlace(w, QRect(b.left, b.top, b.width, b.height)) || moved;
    if (moved)
        sizer_.ResizeControls(*this);
}

void frmPageSubmasters::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizer_.ResizeControls(*this);
}

// Loads the picture again only when its path changes, not at each paint. With no seated port the
// path is empty, and the empty pixmap leaves the grey background.
void frmPageSubmasters::paintEvent(QPaintEvent*)
{
    SubmasterSheetPort* picture = sheet.get();
    const QString file = picture ? QString::fromStdString(picture->sheetPicture().string()) : QString();
    if (file != sheetFile_) {
        sheetFile_ = file;
        sheet_ = file.isEmpty() ? QPixmap() : QPixmap(file);
    }
    if (sheet_.isNull())
        return; // the window's own grey shows
    QPainter p(this);
    // Stretched to the window's size without keeping its proportions.
    p.drawPixmap(rect(), sheet_);
}

} // namespace brillor
