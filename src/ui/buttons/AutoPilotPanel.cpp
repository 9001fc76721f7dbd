/*
 * Builds the auto-pilot controls and keeps them in step with the AutoPilot model. Clicks and typed
 * text go straight to the model, and its changed notification brings control back to
 * refreshFromModel, which copies captions, colours, numbers and steps into the widgets. The panel
 * keeps no mode or step list of its own. Signals are blocked while the number boxes and the list
 * are filled, so a refresh is not taken for user input. The model is held by reference and must
 * outlive the panel.
 */
#include "ui/buttons/AutoPilotPanel.h"

#include "engine/buttons/AutoPilot.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace brillor {

namespace {
int px(int32_t twips) { return twipsToPixels(twips); }
constexpr const char* kManageTip = "This allows you to manage auto-pilot buttons";
constexpr int32_t kMarked = 255;
} // namespace

// Every widget gets the panel as its parent, so Qt deletes them with it and the raw pointers need
// no cleanup.
AutoPilotPanel::AutoPilotPanel(AutoPilot& autoPilot, std::function<int64_t()> steadyMs, QWidget* parent)
    : QWidget(parent), autoPilot_(autoPilot), steadyMs_(std::move(steadyMs)),
      cmdTime_(new SkinnedButton(QStringLiteral("Time"), this)), cmdBeats_(new SkinnedButton(QStringLiteral("Beats"), this)),
      txtTime_(new QLineEdit(this)), txtBeats_(new QLineEdit(this)),
      cmdStart_(new SkinnedButton(QStringLiteral("Start"), this)), lstSequences_(new QListWidget(this)),
      clkAutoPilotMenu_(new QMenu(QStringLiteral("autoPilot Menu"), this))
{
    setObjectName(QStringLiteral("autoPilotPanel"));
    setToolTip(QString::fromLatin1(kManageTip));
    setFixedSize(px(6540), px(795));
    cmdTime_->setObjectName(QStringLiteral("cmdTime"));
    cmdTime_->setGeometry(px(45), px(45), px(915), px(705));
    cmdTime_->setToolTip(QString::fromLatin1(kManageTip));
    cmdBeats_->setObjectName(QStringLiteral("cmdBeats"));
    cmdBeats_->setGeometry(px(990), px(45), px(915), px(705));
    cmdBeats_->setToolTip(QString::fromLatin1(kManageTip));
    // The number boxes lie over the lower half of the two buttons.
    cmdTime_->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cmdBeats_->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Digits and one point; the engine reads the leading number of whatever arrives.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), this);
    txtTime_->setObjectName(QStringLiteral("txtTime"));
    txtTime_->setGeometry(px(180), px(405), px(405), px(270));
    txtTime_->setAlignment(Qt::AlignRight);
    txtBeats_->setObjectName(QStringLiteral("txtBeats"));
    txtBeats_->setGeometry(px(1080), px(405), px(405), px(270));
    txtBeats_->setAlignment(Qt::AlignCenter);
    for (QLineEdit* box : {txtTime_, txtBeats_}) {
        box->setValidator(validator);
        box->setFrame(false);
        box->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; font: 8pt; padding: 0; }"));
    }
    // textEdited fires for typing but not for setText, so numbers written by a refresh are not
    // sent back to the model.
    connect(txtTime_, &QLineEdit::textEdited, this, [this](const QString& t) { autoPilot_.txtTime = t.toStdString(); });
    connect(txtBeats_, &QLineEdit::textEdited, this, [this](const QString& t) { autoPilot_.txtBeats = t.toStdString(); });
    // The arrows sit 45 twips right of their box: the time box ends at 180 + 405 = 585 and its
    // arrows start at 630; the beats box ends at 1485 and its arrows start at 1530.
    QWidget* udTimeArrows = arrows(630, [this](int32_t d) { udTime(d); });
    udTimeArrows->setObjectName(QStringLiteral("UdTime"));
    QWidget* udBeatArrows = arrows(1530, [this](int32_t d) { udBeat(d); });
    udBeatArrows->setObjectName(QStringLiteral("UdBeat"));
    cmdStart_->setObjectName(QStringLiteral("cmdStart"));
    cmdStart_->setGeometry(px(1890), px(45), px(915), px(690));
    cmdStart_->setToolTip(QStringLiteral("This allows you to save Changes to auto-pilot buttons"));
    lstSequences_->setObjectName(QStringLiteral("lstSequences"));
    lstSequences_->setGeometry(px(2835), px(67), px(3630), px(660));
    lstSequences_->setToolTip(QStringLiteral("List of buttons in the auto-pilot running"));
    lstSequences_->setStyleSheet(QStringLiteral("QListWidget { background: #808080; color: black; font: 8pt; }"));
    // A list widget receives its mouse events on its viewport, so a filter on the list itself
    // would miss the releases.
    lstSequences_->viewport()->installEventFilter(this);
    clkAutoPilotMenu_->setObjectName(QStringLiteral("clkAutoPilotMenu"));
    connect(clkAutoPilotMenu_->addAction(QStringLiteral("Delete Event")), &QAction::triggered, this,
            [this] { autoPilot_.clkDeleteAutoEvent_Click(); });
    connect(clkAutoPilotMenu_->addAction(QStringLiteral("Insert Event")), &QAction::triggered, this,
            [this] { autoPilot_.clkInsertAutoEvent_Click(); });

    connect(cmdTime_, &QPushButton::clicked, this, [this] { autoPilot_.cmdTime_Click(); });
    connect(cmdBeats_, &QPushButton::clicked, this, [this] { autoPilot_.cmdBeats_Click(); });
    // The clock is read at the moment of the click, not when the connection is made.
    connect(cmdStart_, &QPushButton::clicked, this, [this] { autoPilot_.cmdStart_Click(steadyMs_()); });
    // Boxes, arrows and the two large buttons are overlapping siblings; the raised ones are drawn
    // on top and get the clicks there.
    for (QWidget* w : {static_cast<QWidget*>(txtTime_), static_cast<QWidget*>(txtBeats_), udTimeArrows, udBeatArrows})
        w->raise();
    // The subscription only covers later changes, so the direct refresh after it shows the model's
    // present state.
    autoPilotChanged_ = autoPilot_.changed.subscribe([this] { refreshFromModel(); });
    refreshFromModel();
}

AutoPilotPanel::~AutoPilotPanel() = default;

// Builds an up and a down button stacked in one box, each calling click with its own direction.
// The caller names the box, which tells the two pairs apart.
QWidget* AutoPilotPanel::arrows(int32_t leftTwips, std::function<void(int32_t)> click)
{
    auto* box = new QWidget(this);
    box->setGeometry(px(leftTwips), px(135), px(255), px(540));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout adds from the top, so 1 comes first to put the up arrow above the down arrow.
    for (const int32_t direction : {1, -1}) {
        auto* b = new QToolButton(box);
        b->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(direction > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // click is captured by copy, because the connection outlives this call.
        connect(b, &QToolButton::clicked, this, [click, direction] { click(direction); });
        layout->addWidget(b);
    }
    return box;
}

void AutoPilotPanel::udTime(int32_t direction) { autoPilot_.udTimeClick(direction); }
void AutoPilotPanel::udBeat(int32_t direction) { autoPilot_.udBeatClick(direction); }

void AutoPilotPanel::listReleased(int32_t line, int32_t button, QPoint globalPos)
{
    // The model handles the release and its result decides whether the menu opens. popup returns
    // at once, and a chosen entry arrives later through its triggered signal.
    if (autoPilot_.lstSequences_MouseUp(button, line, steadyMs_()))
        clkAutoPilotMenu_->popup(globalPos);
}

bool AutoPilotPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lstSequences_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the viewport, which is what itemAt expects; a
        // release below the last step finds no item and gives line -1.
        QListWidgetItem* item = lstSequences_->itemAt(e->position().toPoint());
        const int32_t line = item ? lstSequences_->row(item) : -1;
        // The released line is made current before the model is told, so the highlight matches the
        // line being passed on.
        if (item)
            lstSequences_->setCurrentRow(line);
        // Every button other than the left is passed as 2, the middle one included.
        listReleased(line, e->button() == Qt::LeftButton ? 1 : 2, e->globalPosition().toPoint());
        // Returning true ends the event here, so the list's own release handling does not run.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AutoPilotPanel::refreshFromModel()
{
    // Exactly one of the two mode buttons is marked, since both colours come from the same flag.
    cmdTime_->setThemeColour(autoPilot_.timeMode ? kMarked : 0);
    cmdBeats_->setThemeColour(autoPilot_.timeMode ? 0 : kMarked);
    cmdBeats_->setText(QString::fromStdString(autoPilot_.cmdBeatsCaption));
    cmdStart_->setThemeColour(autoPilot_.startActive ? kMarked : 0);
    cmdStart_->setText(QString::fromStdString(autoPilot_.cmdStartCaption));
    const QString time = QString::fromStdString(autoPilot_.txtTime);
    // Text is set only when it differs, because setText moves the cursor to the end. When the
    // model reports back the text just typed, the box is left alone and editing in the middle of a
    // number goes on undisturbed.
    if (txtTime_->text() != time) {
        const QSignalBlocker block(txtTime_);
        txtTime_->setText(time);
    }
    const QString beats = QString::fromStdString(autoPilot_.txtBeats);
    if (txtBeats_->text() != beats) {
        const QSignalBlocker block(txtBeats_);
        txtBeats_->setText(beats);
    }
    // This blocker lasts to the end of the method and so covers clearing, filling and selecting.
    const QSignalBlocker block(lstSequences_);
    const auto& lines = autoPilot_.lstSequences.lines;
    // The rows are compared first, and the list is rebuilt only if the count or a text differs;
    // with three steps and one changed, all three are added anew. An unchanged list keeps its
    // items and scroll position.
    bool same = lstSequences_->count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < lstSequences_->count(); ++i)
        same = lstSequences_->item(i)->text() == QString::fromStdString(lines[static_cast<std::size_t>(i)]);
    if (!same) {
        lstSequences_->clear();
        for (const std::string& line : lines)
            lstSequences_->addItem(QString::fromStdString(line));
    }
    // The selection is restored even when the rows are unchanged, since a click may have moved it
    // and the model has the last word. A value of -1 leaves no row current.
    lstSequences_->setCurrentRow(autoPilot_.lstSequences.selected);
}

} // namespace brillor
