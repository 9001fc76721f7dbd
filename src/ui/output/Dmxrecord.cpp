/*
 * Lets the operator choose a channel range and an offset, and switches the open interfaces into
 * and out of a recording session. Edits go to model_, and formLoad writes the model's values back
 * into the widgets. command1 starts session_ and settle_, whose timeouts step the session until
 * its interfaces have settled. Editing a channel or closing the window ends a running recording
 * through stopRecording. session_.start and session_.step must be given times from the same
 * clock_.
 */
#include "ui/output/Dmxrecord.h"
#include "ui/core/Twips.h"

#include "engine/core/Prompter.h"
#include "engine/output/DmxDongleCollection.h"
#include "ui/show/WindowsColour.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <numeric>

namespace brillor {

namespace {
constexpr int32_t kIdleColour = 0x00C0C0C0;
// Windows colours keep red in the lowest byte, so this value is pure red.
constexpr int32_t kRecordingColour = 0x000000FF;
constexpr int kSettleCheckMs = 100;

void colourButton(QPushButton* button, const QColor& colour)
{
    button->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(colour.name()));
}
} // namespace

Dmxrecord::Dmxrecord(DeskScalars& desk, int32_t channelCount, DmxDongleCollection* dongles, Prompter& prompter,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool), model_(desk, channelCount), dongles_(dongles), prompter_(prompter),
      session_(dongles)
{
    setObjectName(QStringLiteral("Dmxrecord"));
    setWindowTitle(QStringLiteral("DMX Record"));
    setFixedSize(twipsToPixels(3975), twipsToPixels(2685));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    clock_.start();
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(0, 1);
    const char* startTip = "Start recording from this dmx channel.";
    const char* stopTip = "The last channel to record.";
    auto label = [this](const QString& text, const char* tip) {
        auto* l = new QLabel(text, this);
        if (tip)
            l->setToolTip(QString::fromLatin1(tip));
        return l;
    };
    grid->addWidget(label(QStringLiteral("Start Recording at Channel"), startTip), 0, 0);
    grid->addWidget(label(QStringLiteral("Stop Recording at Channel"), stopTip), 1, 0);
    for (int i = 0; i < 2; ++i) {
        boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        boxes_[i]->setAlignment(Qt::AlignCenter);
        boxes_[i]->setToolTip(QString::fromLatin1(i == 0 ? startTip : stopTip));
        boxes_[i]->setMaximumWidth(50);
        grid->addWidget(boxes_[i], i, 1);
        // textEdited reports the operator's typing but not setText, so formLoad can fill the boxes
        // without coming back through textChanged.
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) { textChanged(i, t); });
    }
    grid->addWidget(label(QStringLiteral("Offset record at channel?"), nullptr), 2, 0);
    offsets_ = new QListWidget(this);
    offsets_->setObjectName(QStringLiteral("offsetlist"));
    offsets_->setToolTip(QStringLiteral("Where to offset the dmx data. For example, say you start recording from "
                                        "channel 20 to 30. The offset of -19 would move the data from channel 1 to "
                                        "10."));
    offsets_->setMaximumWidth(50);
    offsets_->setMaximumHeight(twipsToPixels(700));
    grid->addWidget(offsets_, 2, 1);
    // currentTextChanged also fires for changes made in code, which is why formLoad blocks the
    // list's signals.
    connect(offsets_, &QListWidget::currentTextChanged, this, &Dmxrecord::offsetChosen);
    grid->addWidget(label(QStringLiteral("Record Start Channel w/ offset     = "), nullptr), 3, 0);
    startWithOffset_ = new QLabel(this);
    startWithOffset_->setObjectName(QStringLiteral("Label1_4"));
    grid->addWidget(startWithOffset_, 3, 1);

    command1_ = new QPushButton(QStringLiteral("Start Recording"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setToolTip(QStringLiteral("Start Recording Data."));
    colourButton(command1_, fromWindowsColour(kIdleColour));
    connect(command1_, &QPushButton::pressed, this, &Dmxrecord::command1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1_, 1);
    command2_ = new QPushButton(QStringLiteral("Close"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setToolTip(QStringLiteral("Stop Recording and close window."));
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(command2_);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // The interfaces go into input mode once their pause after reopening is over.
    settle_ = new QTimer(this);
    settle_->setInterval(kSettleCheckMs);
    connect(settle_, &QTimer::timeout, this, [this] {
        session_.step(clock_.elapsed());
        if (!session_.settling())
            settle_->stop();
    });
    // Comes last because it writes to both boxes, the list and the offset label.
    formLoad();
}

Dmxrecord::~Dmxrecord() = default; // the session hands the interfaces back

// Refills the widgets from the model. With the list's signals blocked, neither clear() nor
// setCurrentItem reaches offsetChosen, which would otherwise write an offset back into the model
// while it is being shown. When the model's offset is missing from the list, no row is selected
// here.
void Dmxrecord::formLoad()
{
    QSignalBlocker quiet(offsets_);
    offsets_->clear();
    for (const std::string& o : model_.offsetList())
        offsets_->addItem(QString::fromStdString(o));
    boxes_[0]->setText(QString::number(model_.startChannel()));
    boxes_[1]->setText(QString::number(model_.stopChannel()));
    const auto found = offsets_->findItems(QString::number(model_.offset()), Qt::MatchExactly);
    if (!found.isEmpty())
        offsets_->setCurrentItem(found.first());
    startWithOffset_->setText(QString::number(model_.startWithOffset()));
}

// Index 0 is the start box and 1 the stop box. An edit ends a running recording before the model
// sees the text, even when the text turns out not to be a number. A rejected entry leaves the
// list, the label and the typed text untouched.
void Dmxrecord::textChanged(int index, const QString& text)
{
    if (recording_)
        stopRecording();
    const auto entry = index == 0 ? model_.setStartText(text.toStdString()) : model_.setStopText(text.toStdString());
    if (entry == DmxRecordModel::Entry::NotANumber) {
        prompter_.message("Please Enter a valid Channel Number");
        return;
    }
    if (entry == DmxRecordModel::Entry::Taken) {
        // The box keeps the text as typed; the list and the label follow the new value.
        QSignalBlocker quiet(boxes_[index]);
        // Read before formLoad, because setText moves the cursor to the end. Without the restore
        // below, a typed 07 taken as 7 would be rewritten to 7 under the operator's hands.
        const int cursor = boxes_[index]->cursorPosition();
        formLoad();
        boxes_[index]->setText(text);
        boxes_[index]->setCursorPosition(cursor);
    }
}

// Empty text means that the list has no current item, so the model keeps its offset.
void Dmxrecord::offsetChosen(const QString& text)
{
    if (text.isEmpty())
        return;
    model_.chooseOffset(text.toStdString());
    startWithOffset_->setText(QString::number(model_.startWithOffset()));
}

void Dmxrecord::command1()
{
    if (recording_) {
        stopRecording();
        return;
    }
    command1_->setText(QStringLiteral("Stop Recording"));
    colourButton(command1_, fromWindowsColour(kRecordingColour));
    // Zero-based indices of the open interfaces: three of them give 0, 1, 2. Without a collection
    // the list is empty and the session starts with no interface.
    std::vector<int32_t> all(static_cast<std::size_t>(dongles_ ? dongles_->count() : 0));
    std::iota(all.begin(), all.end(), 0);
    session_.start(all, clock_.elapsed());
    settle_->start();
    recording_ = true;
}

void Dmxrecord::stopRecording()
{
    // The timer goes first, so no further step is due for a session that has been stopped.
    settle_->stop();
    session_.stop();
    command1_->setText(QStringLiteral("Start Recording"));
    colourButton(command1_, palette().color(QPalette::Button));
    recording_ = false;
}

// Covers the Close button and the title bar alike, since both end in a close event.
void Dmxrecord::closeEvent(QCloseEvent* event)
{
    if (recording_)
        stopRecording();
    QWidget::closeEvent(event);
}

} // namespace brillor
