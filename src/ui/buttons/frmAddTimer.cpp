/*
 * Lets the operator edit one button's timer in a window laid out in twips, and saves it as the
 * window closes. The pickers and day boxes write straight into timer_, so nothing has to be
 * collected at save time. Every close passes through closeEvent() to saveTimerSettings(), which
 * may refuse and keep the window open. saved_ records that the save is done, so that neither a
 * second close nor the destructor repeats it. The start-up box stands apart and goes to the
 * settings at once.
 */
#include "ui/buttons/frmAddTimer.h"

#include "engine/core/Prompter.h"
#include "engine/show/ZelIni.h"
#include "ui/core/SectionTimeEdit.h"
#include "ui/core/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QTimeEdit>

namespace brillor {

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

constexpr int kHalf = 3290;     // the right half starts here
constexpr int kColumn = 3050;   // width of a half's controls
// Box i starts at kDayTop + i * kDayStep: the last, i = 7, at 1080 + 4200 = 5280, and with its
// height of 540 it ends at 5820. The start-up box follows at 1080 + 4800 + 60 = 5940 and the Done
// button at 6360, ending at 6855, inside the window's 6960. Another step or a ninth day moves all
// of these.
constexpr int kDayTop = 1080;   // the first day box
constexpr int kDayStep = 600;

QTime toQTime(TimeOfDay t) { return QTime(t.hour, t.minute); }
// Only hour and minute are carried over; seconds are dropped.
TimeOfDay fromQTime(const QTime& t) { return TimeOfDay{t.hour(), t.minute()}; }

} // namespace

frmAddTimer::frmAddTimer(ButtonTimersFile timer, const ZelIni& settings, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool), timer_(std::move(timer)), settings_(settings), prompter_(prompter),
      on_(new SectionTimeEdit(this)),
      off_(new SectionTimeEdit(this)), autoStart_(new QCheckBox(QStringLiteral("Start Button On Startup"), this)),
      done_(new QPushButton(QStringLiteral("Done / SaveTimer Settings"), this))
{
    setObjectName(QStringLiteral("frmAddTimer"));
    setWindowTitle(QStringLiteral(" Add timer to: ") + QString::fromStdString(timer_.button()));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QWidget#frmAddTimer { background: #404040; } QWidget { font: bold 8.25pt Arial; }"
                                 "QCheckBox { color: white; }"));
    setFixedSize(twipsToPixels(6585), twipsToPixels(6960));

    auto heading = [this](const char* text, const char* colour, int left) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setGeometry(twipsRect(left, 120, kColumn, 330));
        label->setStyleSheet(QStringLiteral("color: %1; font: bold 12pt Arial;").arg(QLatin1String(colour)));
    };
    heading("Turn On At:", "#00ff00", 120);
    heading("Turn OFF At:", "#ff3030", kHalf + 120);

    auto picker = [this](QTimeEdit* edit, const char* name, int left, TimeOfDay time) {
        edit->setObjectName(QString::fromLatin1(name));
        // The file's times are on the 12-hour clock with AM/PM whatever the operator's locale.
        edit->setLocale(QLocale::c());
        edit->setDisplayFormat(QStringLiteral("hh:mm AP"));
        edit->setTime(toQTime(time));
        edit->setGeometry(twipsRect(left, 510, kColumn, 420));
        edit->setStyleSheet(QStringLiteral("font: bold 12pt Arial;"));
    };
    picker(on_, "DTPickerON", 120, timer_.onTime);
    picker(off_, "DTPickeroff", kHalf + 120, timer_.offTime);
    // Connected after picker() has set the times, so filling the pickers does not write back into
    // timer_; only later changes do.
    connect(on_, &QTimeEdit::timeChanged, this, [this](const QTime& t) { timer_.onTime = fromQTime(t); });
    connect(off_, &QTimeEdit::timeChanged, this, [this](const QTime& t) { timer_.offTime = fromQTime(t); });

    auto days = [this](std::array<QPushButton*, ButtonTimersFile::kDayCount>& boxes,
                       std::array<bool, ButtonTimersFile::kDayCount>& ticked, const char* name, int left) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto* box = new QPushButton(QString::fromLatin1(ButtonTimersFile::kDays[i]), this);
            box->setObjectName(QString::fromLatin1(name) + QString::number(i));
            box->setCheckable(true);
            box->setChecked(ticked[i]);
            box->setGeometry(twipsRect(left, kDayTop + static_cast<int>(i) * kDayStep, kColumn, 540));
            box->setStyleSheet(QStringLiteral("QPushButton { background: black; color: white; font: bold 14.25pt Arial;"
                                              " border: 1px solid #808080; }"
                                              "QPushButton:checked { background: #2060c0; }"));
            // ticked refers to the array inside timer_, which lives as long as the window, while i
            // is copied because the loop variable is gone when the box is pressed. Connecting
            // after setChecked() keeps the first state from being written back.
            connect(box, &QPushButton::toggled, this, [&ticked, i](bool on) { ticked[i] = on; });
            boxes[i] = box;
        }
    };
    days(onDays_, timer_.onDays, "chkDailyOn", 120);
    days(offDays_, timer_.offDays, "chkDailyOff", kHalf + 120);

    autoStart_->setObjectName(QStringLiteral("chkSetAsAutoStart"));
    autoStart_->setGeometry(twipsRect(120, kDayTop + 8 * kDayStep + 60, 6300, 330));
    autoStart_->setChecked(settings_.autoStartButton() == timer_.autoStartValue());
    // The start-up button is written at once, not on closing.
    connect(autoStart_, &QCheckBox::clicked, this, [this](bool on) {
        // The handler hangs on clicked, which setChecked() does not emit, so showing the stored
        // state above writes nothing. After a failed write the box stays as the operator left it.
        const bool written =
            on ? settings_.setAutoStartButton(timer_.autoStartValue()) : settings_.clearAutoStartButton();
        if (!written)
            prompter_.message("The start-up button could not be written to zel.ini");
    });

    done_->setObjectName(QStringLiteral("cmdAddTimer"));
    done_->setGeometry(twipsRect(120, kDayTop + 8 * kDayStep + 480, 6300, 495));
    connect(done_, &QPushButton::clicked, this, [this] {
        // Without a day the save leaves the button with no timer: the operator is told so.
        if (!timer_.anyDay())
            prompter_.message(timer_.noDayText());
        // The save happens inside closeEvent(), so this close can be turned down and the window
        // stay.
        close();
    });
}

frmAddTimer::~frmAddTimer()
{
    // Reached with saved_ false when the window is destroyed without an accepted close. save()
    // runs without the prompter, hence the check for times held by others first; saved is not
    // raised here.
    if (!saved_ && timer_.heldByOthers().empty())
        timer_.save();
}

void frmAddTimer::reportProblems()
{
    if (timer_.problems().empty())
        return;
    std::string text = "Error loading timer settings:";
    for (const std::string& p : timer_.problems())
        text += "\n" + p;
    prompter_.message(text);
}

bool frmAddTimer::saveTimerSettings()
{
    if (saved_)
        return true;
    std::string error;
    // Only a false result keeps the window open. An error text that comes with true is told below,
    // and closing goes on.
    if (!timer_.saveAsking(prompter_, error))
        return false;
    // Set before the message and the notice, so a close arriving during either returns at once
    // instead of saving again.
    saved_ = true;
    if (!error.empty())
        prompter_.message(error);
    saved.raise();
    return true;
}

void frmAddTimer::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window from closing and so from being deleted
    // (WA_DeleteOnClose); the edits stay in timer_ for another try.
    if (!saveTimerSettings()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace brillor
