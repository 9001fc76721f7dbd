/*
 * Walks the operator through interval, recording and naming, and drives the AutoPilot object as it
 * goes. wizardStep_ holds the page: Next and Back change it, and showStep() then sets the texts,
 * shows or hides the controls and switches recording on or off. The Next button's caption doubles
 * as state, since "Save" on it makes cmdNext_Click() save instead of advance. Marks and number
 * boxes are passed to autoPilot_ at each change, so the final save hands over only the file name.
 */
#include "ui/buttons/frmAutoPilotWizard.h"

#include "engine/buttons/AutoPilot.h"
#include "engine/core/Prompter.h"
#include "ui/core/SkinnedButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace brillor {

namespace {
constexpr int32_t kRed = 0x0000FF; // Windows colour numbers: red 255, 0, 0
constexpr int32_t kBlack = 0;
} // namespace

frmAutoPilotWizard::frmAutoPilotWizard(AutoPilot& autoPilot, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), autoPilot_(autoPilot), prompter_(prompter),
      lblTitle_(new QLabel(QStringLiteral("~Auto Pilot Button Wizard~"), this)), lblInstuctions_(new QLabel(this)),
      interval_(new QWidget(this)), cmdTime_(new SkinnedButton(QStringLiteral("Time"), interval_)),
      cmdBeats_(new SkinnedButton(QStringLiteral("Beats"), interval_)), txtTime_(new QLineEdit(QStringLiteral("1"), interval_)),
      txtBeats_(new QLineEdit(QStringLiteral("32"), interval_)),
      txtFileName_(new QLineEdit(QString::fromLatin1(kPlaceholder), this)),
      cmdNext_(new SkinnedButton(QStringLiteral("Next"), this)), cmdBack_(new SkinnedButton(QStringLiteral("Back"), this))
{
    setObjectName(QStringLiteral("frmAutoPilotWizard"));
    setWindowTitle(QStringLiteral("Auto Pilot Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#frmAutoPilotWizard { background: rgb(64,64,64); }"
                                 "QLabel#lblTitle { color: white; background: rgb(192,0,0); font: bold 12pt; }"
                                 "QLabel#lblInstuctions { color: white; }"));
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblInstuctions_->setObjectName(QStringLiteral("lblInstuctions"));
    lblInstuctions_->setWordWrap(true);
    lblInstuctions_->setMinimumHeight(80);
    cmdTime_->setObjectName(QStringLiteral("cmdTime"));
    cmdBeats_->setObjectName(QStringLiteral("cmdBeats"));
    txtTime_->setObjectName(QStringLiteral("txtTime"));
    txtBeats_->setObjectName(QStringLiteral("txtBeats"));
    // Accepts digits with at most one point, such as "5", "1.5" or ".5", and also an empty box,
    // which lets the operator clear it before typing. A minus sign or a letter is rejected.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*\\.?\\d*$")), this);
    auto* row = new QGridLayout(interval_);
    row->setContentsMargins(0, 0, 0, 0);
    int column = 0;
    // Each entry gives button, box, arrow step and lowest value: time moves by 0.5 down to 0,
    // beats by 1 down to 1. Time fills grid columns 0 to 2, beats 3 to 5.
    for (auto [button, box, step, least] : {std::tuple{cmdTime_, txtTime_, 0.5, 0.0}, std::tuple{cmdBeats_, txtBeats_, 1.0, 1.0}}) {
        button->setMinimumHeight(40);
        box->setValidator(validator);
        box->setAlignment(Qt::AlignCenter);
        box->setMaximumWidth(60);
        row->addWidget(button, 0, column);
        row->addWidget(box, 0, column + 1);
        QWidget* ud = arrows(box, step, least);
        ud->setObjectName(box == txtTime_ ? QStringLiteral("UdTime") : QStringLiteral("UdBeat"));
        // Kept so that the constructor can disable the beat arrows below.
        if (box == txtBeats_)
            udBeat_ = ud;
        row->addWidget(ud, 0, column + 2);
        column += 3;
    }
    // The text is stored first, then the current mode is selected again, unchanged, just to make
    // the panel show it. textChanged also fires for setText(), so the arrows take this path too.
    // The starting texts were set before this connection and do not pass through it.
    connect(txtTime_, &QLineEdit::textChanged, this, [this](const QString& t) {
        autoPilot_.txtTime = t.toStdString();
        autoPilot_.selectAutoPilotMode(autoPilot_.timeMode); // the panel redraws
    });
    connect(txtBeats_, &QLineEdit::textChanged, this, [this](const QString& t) {
        autoPilot_.txtBeats = t.toStdString();
        autoPilot_.selectAutoPilotMode(autoPilot_.timeMode);
    });
    connect(cmdTime_, &QPushButton::clicked, this, [this] { cmdTime_Click(); });
    connect(cmdBeats_, &QPushButton::clicked, this, [this] { cmdBeats_Click(); });
    txtFileName_->setObjectName(QStringLiteral("txtFileName"));
    txtFileName_->setAlignment(Qt::AlignCenter);
    txtFileName_->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; color: #606060; font: bold 10pt; }"));
    txtFileName_->installEventFilter(this);
    connect(txtFileName_, &QLineEdit::returnPressed, this, [this] { cmdNext_Click(); });
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    cmdBack_->setObjectName(QStringLiteral("cmdBack"));
    connect(cmdNext_, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdNext_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle_);
    layout->addWidget(lblInstuctions_);
    layout->addWidget(interval_);
    layout->addWidget(txtFileName_);
    layout->addLayout(buttons);
    setFixedWidth(460);

    // Page 1; the beat choice is not offered, and "Time" is marked.
    cmdNext_Click();
    udBeat_->setEnabled(false);
    cmdBeats_->setEnabled(false);
    txtBeats_->setEnabled(false);
    cmdBeats_->setThemeColour(kBlack);
    // swapMarks() flips the flag, so it must be false here for the call below to end with Time
    // marked red, Beats black and the time mode selected in autoPilot_.
    timeMarked_ = false;
    cmdTime_Click();
}

QWidget* frmAutoPilotWizard::arrows(QLineEdit* box, double step, double least)
{
    auto* ud = new QWidget(interval_);
    auto* v = new QVBoxLayout(ud);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const int direction : {1, -1}) {
        auto* b = new QToolButton(ud);
        b->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        connect(b, &QToolButton::clicked, this, [box, step, least, direction] {
            // The number is read from the box at each press, so typed values count. Time "1" goes
            // up to "1.5"; "0" going down gives -0.5, which is raised to 0. Beats "1" going down
            // gives 0 and is raised to 1. There is no upper limit.
            const double v = std::max(least, AutoPilot::boxNumber(box->text().toStdString()) + step * direction);
            box->setText(QString::number(v));
        });
        v->addWidget(b);
    }
    return ud;
}

void frmAutoPilotWizard::swapMarks()
{
    // Flips the mark whichever of the two buttons called, then recolours both and passes the new
    // mode on. The flag, the colours and the mode in autoPilot_ change together only here.
    timeMarked_ = !timeMarked_;
    cmdTime_->setThemeColour(timeMarked_ ? kRed : kBlack);
    cmdBeats_->setThemeColour(timeMarked_ ? kBlack : kRed);
    autoPilot_.selectAutoPilotMode(timeMarked_);
}

void frmAutoPilotWizard::cmdTime_Click() { swapMarks(); }
void frmAutoPilotWizard::cmdBeats_Click() { swapMarks(); }

void frmAutoPilotWizard::showStep()
{
    switch (wizardStep_) {
    case 1:
        lblInstuctions_->setText(QStringLiteral(
            "Set the time interval (in minutes or number of beats per minute) by selecting from the menu below. You may "
            "override this feature during playback later if you wish.  Press next to Continue."));
        cmdNext_->setText(QStringLiteral("Next"));
        interval_->show();
        txtFileName_->hide();
        break;
    case 2:
        lblInstuctions_->setText(QStringLiteral(
            "On the pages above press all the Sequence buttons in the order to be pressed on Auto Pilot. Remember the "
            "Top of the button releases all but the one being pressed and the bottom Stacks the Buttons. When Done "
            "Press Next."));
        cmdNext_->setText(QStringLiteral("Next"));
        interval_->hide();
        txtFileName_->hide();
        // Recording is switched on upon entering page 2, whether by Next from page 1 or by Back
        // from page 3, and page 3 switches it off again.
        autoPilot_.createNewAutoPilot(true);
        break;
    case 3:
        lblInstuctions_->setText(QStringLiteral(
            "Once you have selected all the sequence buttons you want to play on Auto Pilot, Enter the Name for this "
            "new Auto Pilot Button below and press the Save button."));
        cmdNext_->setText(QStringLiteral("Save"));
        interval_->hide();
        txtFileName_->show();
        autoPilot_.createNewAutoPilot(false);
        break;
    // Step 0, reached by Back from page 1, has no page of its own, so what is on screen stays.
    default:
        return;
    }
    cmdBack_->setText(QStringLiteral("Back"));
}

void frmAutoPilotWizard::cmdNext_Click()
{
    // The caption must match the one showStep() sets on page 3, or the wizard would step past its
    // last page. Going back to page 2 restores "Next" and with it the stepping.
    if (cmdNext_->text() != QLatin1String("Save")) {
        ++wizardStep_;
        showStep();
        return;
    }
    // Works because eventFilter() leaves the placeholder in place until the box is clicked or
    // typed in.
    if (txtFileName_->text() == QLatin1String(kPlaceholder)) {
        prompter_.message("Enter Name for Auto Pilot Button");
        return;
    }
    // Read before closing. The window deletes itself on close, but Qt defers that to the event
    // loop, so autoPilot_ can still be used below.
    const std::string name = txtFileName_->text().toStdString();
    close();
    autoPilot_.saveAutoDMXPilot(name + ".ATO", false);
}

void frmAutoPilotWizard::cmdBack_Click()
{
    if (wizardStep_ <= 0)
        return;
    --wizardStep_;
    showStep();
}

bool frmAutoPilotWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFileName_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Enter is left out so that pressing it in an untouched box keeps the placeholder, and
        // cmdNext_Click() can ask for a name. Any other key or a click clears the placeholder
        // before the box handles the event, so the first letter typed lands in an empty box.
        if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) {
            txtFileName_->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; color: black; font: bold 10pt; }"));
            if (txtFileName_->text() == QLatin1String(kPlaceholder))
                txtFileName_->clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brillor
