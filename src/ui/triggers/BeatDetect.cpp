/*
 * Lays out the panel in twips and ties its controls to the beat detector and its settings. A
 * button or menu command goes to one of these models and then through done, which raises
 * commandDone for the owner and redraws. State comes back in refresh, which copies the models'
 * values into the controls with filling_ set, so that its own writes do not count as the
 * operator's. refreshLevels is the lighter path for what moves from tick to tick. Both models are
 * held by reference and must outlive the panel.
 */
#include "ui/triggers/BeatDetect.h"

#include "engine/triggers/AudioTriggerSettings.h"
#include "engine/triggers/BeatDetector.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"

#include <QActionGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

namespace brillor {

namespace {
// buildMenu adds the submenus in this order and refresh pairs the nth submenu with the nth entry
// here, so both must keep going by this array.
constexpr AudioMenu kMenus[] = {AudioMenu::Response, AudioMenu::TriggerType, AudioMenu::Threshold,
                                AudioMenu::MusicStyle};

QRect twips(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(w), twipsToPixels(h));
}

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

SkinnedButton* button(QWidget* parent, const char* name, const char* caption, QRect at, double points, bool bold)
{
    SkinnedButton* b = panelButton(parent, name, QString::fromLatin1(caption));
    b->setGeometry(at);
    b->setFont(arial(points, bold));
    clsSizeFormControls::tagForSize(b);
    return b;
}

QSlider* slider(QWidget* parent, const char* name, Qt::Orientation o, int lo, int hi, QRect at)
{
    auto* s = new QSlider(o, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(lo, hi);
    s->setGeometry(at);
    // Neither a click nor Tab gives the slider the keyboard focus, so it does not take the arrow
    // keys for itself.
    s->setFocusPolicy(Qt::NoFocus);
    // A vertical fader has its top at the top of its range, as the desk's faders do.
    clsSizeFormControls::tagForSize(s);
    return s;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect at, bool grey = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(at);
    l->setStyleSheet(grey ? QStringLiteral("color: #808080;") : QStringLiteral("color: white;"));
    l->setFont(arial(7, false));
    clsSizeFormControls::tagForSize(l);
    return l;
}
} // namespace

BeatDetect::BeatDetect(BeatDetector& detector, AudioTriggerSettings& settings, QWidget* parent)
    : QWidget(parent), d_(detector), s_(settings)
{
    setObjectName(QStringLiteral("BeatDetect"));
    setWindowTitle(QStringLiteral("Audio Trigger"));
    // Qt fills the background with the palette's Window colour before paintEvent runs, which is
    // why paintEvent draws only the frame line.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    resize(twipsToPixels(kDesignWidthTwips), twipsToPixels(kDesignHeightTwips));

    label(this, "Label3", QStringLiteral("Beat Detect"), twips(45, 15, 1200, 240), true);
    start_ = button(this, "StartButton", "Start Audio In", twips(2430, 360, 1335, 720), 9, true);
    preferences_ = button(this, "cmdPreferences", "Settings", twips(2430, 1125, 1335, 405), 8, false);
    devices_ = button(this, "DevicesBox", "Sound Device", twips(2430, 1560, 1335, 630), 6.75, false);
    bpm_ = button(this, "cmdBPM", "120 BPM", twips(765, 360, 1245, 1425), 9, true);
    bpm_->setToolTip(QStringLiteral("Press to the Beat, Keyboard Shortcut key is the End Button."));
    // The clicked signal tells only of a finished press, so the filter is needed to learn when the
    // button goes down and when it comes up.
    bpm_->installEventFilter(this);
    stopBeat_ = button(this, "ButtonPlus1", "Stop Beat", twips(765, 1800, 1245, 390), 9, true);
    const auto& captions = AudioTriggerSettings::skipCaptions();
    // The buttons stand in a column 360 twips apart but are 390 high, so each reaches 30 twips
    // into the next: the third (i = 2) runs from 1080 to 1470, and the fourth starts at 1440.
    for (int i = 0; i < AudioTriggerSettings::kSkipButtons; ++i) {
        const QByteArray name = "cmdSkip" + QByteArray::number(i);
        skip_[static_cast<size_t>(i)] =
            button(this, name.constData(), captions[static_cast<size_t>(i)], twips(2025, 360 + 360 * i, 375, 390),
                   8.25, true);
        skip_[static_cast<size_t>(i)]->setToolTip(QStringLiteral("Skip Beats"));
        connect(skip_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            s_.cmdSkip_Click(i);
            done();
        });
    }
    skipBox_ = new QComboBox(this);
    skipBox_->setObjectName(QStringLiteral("Combo1"));
    for (const char* caption : captions)
        skipBox_->addItem(QString::fromLatin1(caption));
    skipBox_->setToolTip(QStringLiteral("Skip Every Beat"));
    skipBox_->setGeometry(twips(855, 1395, 735, 315));
    skipBox_->hide();
    threshold_ = slider(this, "Slider1", Qt::Vertical, 0, BeatDetector::kThresholdMax, twips(135, 315, 375, 1995));
    label(this, "Label1_0", QStringLiteral("Threshold"), twips(60, 2310, 700, 240));
    thresholdValue_ = label(this, "Label1_4", {}, twips(0, 180, 700, 200));
    thresholdValue_->hide();
    volBar_ = new QProgressBar(this);
    volBar_->setObjectName(QStringLiteral("volBar"));
    volBar_->setOrientation(Qt::Vertical);
    volBar_->setRange(0, BeatDetector::kThresholdMax);
    volBar_->setTextVisible(false);
    volBar_->setStyleSheet(QStringLiteral("QProgressBar { background: black; border: 1px solid #404040; }"
                                          "QProgressBar::chunk { background: #00c000; }"));
    volBar_->setGeometry(twips(555, 510, 120, 1665));
    clsSizeFormControls::tagForSize(volBar_);
    clip_ = button(this, "txtClip", "", twips(510, 330, 195, 165), 6, false);
    sensitivity_ = slider(this, "Sensitivity", Qt::Horizontal, 1, 1000, twips(2430, 2610, 1335, 300));
    label(this, "Label2", QStringLiteral("Volume Sensitiviy"), twips(2430, 2910, 1335, 240));
    tempo_ = slider(this, "hsldrTempo", Qt::Horizontal, 20, 225, twips(90, 2610, 1905, 300));
    label(this, "Label4", QStringLiteral("Tempo"), twips(90, 2910, 1905, 240));
    frequency_ = slider(this, "Slider2", Qt::Vertical, 1, 110, twips(975, 345, 375, 1995));
    frequency_->hide();
    range_ = slider(this, "rangeSlider", Qt::Vertical, 1, 15, twips(1575, 495, 285, 1710));
    range_->hide();
    frequencyLabel_ = label(this, "Label1_5", {}, twips(975, 105, 700, 200));
    frequencyLabel_->hide();
    rangeLabel_ = label(this, "rangeLabel", QStringLiteral("-- 80 Hz"), twips(1350, 105, 900, 200));
    rangeLabel_->hide();
    // The range label is seen only while one of these two handles is held down.
    for (QSlider* s : {frequency_, range_}) {
        connect(s, &QSlider::sliderPressed, rangeLabel_, &QWidget::show);
        connect(s, &QSlider::sliderReleased, rangeLabel_, &QWidget::hide);
    }

    buildMenu();
    connect(start_, &QPushButton::clicked, this, [this] {
        d_.StartButton_Click();
        done();
    });
    connect(stopBeat_, &QPushButton::clicked, this, [this] {
        d_.ButtonPlus1_Click();
        done();
    });
    connect(bpm_, &QPushButton::clicked, this, [this] {
        // Until the owner sets nowMs, a tap is handed on with time 0.
        d_.cmdBPM_Click(nowMs ? nowMs() : 0);
        done();
    });
    // popup returns at once, so the timers and the rest of the program run on while the menu is
    // open.
    connect(preferences_, &QPushButton::clicked, this, [this] { menu_->popup(QCursor::pos()); });
    connect(devices_, &SkinnedButton::itemChosen, this, [this](int index) {
        s_.chooseDevice(index);
        done();
    });
    connect(threshold_, &QSlider::valueChanged, this, [this](int v) {
        // A value written by refresh must not come back as a change by the operator; filling_
        // marks such writes, in addition to the signal blockers there.
        if (filling_)
            return;
        // The threshold changes without commandDone, so the owner is not asked to sync the timers.
        // The refresh is for the threshold text, which the settings work out again.
        d_.setThresholdSlider(v);
        refresh();
    });
    connect(sensitivity_, &QSlider::valueChanged, this, [this](int v) {
        // Only the number is stored, with no redraw, as the slider already stands at the new
        // value.
        if (!filling_)
            d_.controls.sensitivity = v;
    });
    connect(tempo_, &QSlider::valueChanged, this, [this](int v) {
        if (filling_)
            return;
        // Unlike the threshold, a tempo change goes through done, so the owner hears of it and the
        // timers are synced.
        d_.hsldrTempo_Change(v);
        done();
    });
    connect(frequency_, &QSlider::valueChanged, this, [this](int v) {
        if (filling_)
            return;
        d_.controls.frequency = v;
        refresh();
    });
    connect(range_, &QSlider::valueChanged, this, [this](int v) {
        if (filling_)
            return;
        d_.controls.range = v;
        refresh();
    });
    // refresh writes to every slider and button and walks the submenus, so it can run only after
    // the controls exist and buildMenu has set menu_.
    refresh();
    sizer_.GetLocation(*this);
}

void BeatDetect::buildMenu()
{
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("clkMenu"));
    for (AudioMenu m : kMenus) {
        QMenu* sub = menu_->addMenu(QString::fromLatin1(AudioTriggerSettings::menuCaption(m)));
        const std::vector<AudioMenuEntry>& entries = AudioTriggerSettings::entries(m);
        for (size_t i = 0; i < entries.size(); ++i) {
            QAction* a = sub->addAction(QString::fromLatin1(entries[i].caption));
            a->setObjectName(QString::fromLatin1(entries[i].stored));
            a->setCheckable(true);
            // An entry that is not to be shown is still added, only hidden. An action's position
            // thus stays equal to its entry's index, which chooseEntry gets here and refresh
            // compares with checkedEntry.
            a->setVisible(entries[i].visible);
            connect(a, &QAction::triggered, this, [this, m, i] {
                s_.chooseEntry(m, static_cast<int32_t>(i));
                done();
            });
        }
    }
}

// Ends a command. The notice goes first, so that whatever its subscribers change in the detector
// is already there when the panel is redrawn.
void BeatDetect::done()
{
    commandDone.raise();
    refresh();
}

void BeatDetect::refresh()
{
    filling_ = true;
    {
        // The blockers keep valueChanged from reaching other listeners too. They end with this
        // block, before filling_ is cleared, so signals are live again for the operator's next
        // move.
        const QSignalBlocker b1(threshold_), b2(sensitivity_), b3(tempo_), b4(frequency_), b5(range_);
        threshold_->setValue(d_.controls.threshold);
        sensitivity_->setValue(d_.controls.sensitivity);
        tempo_->setValue(d_.controls.tempoSlider);
        frequency_->setValue(d_.controls.frequency);
        range_->setValue(d_.controls.range);
    }
    filling_ = false;
    start_->setText(QString::fromStdString(d_.startCaption));
    start_->setThemeColour(d_.startColour);
    devices_->setText(QString::fromStdString(d_.deviceCaption));
    devices_->setEnabled(d_.devicesEnabled);
    std::vector<SkinnedButton::Item> items;
    for (const std::string& name : d_.devices)
        items.push_back({QString::fromStdString(name), {}, {}});
    // The list is handed over only when its length differs from the button's, so an ordinary
    // refresh does not rebuild it.
    if (items.size() != devices_->items().size())
        devices_->setItems(std::move(items));
    for (int i = 0; i < AudioTriggerSettings::kSkipButtons; ++i) {
        skip_[static_cast<size_t>(i)]->setEnabled(d_.skipEnabled);
        skip_[static_cast<size_t>(i)]->setThemeColour(s_.skipColour(i));
    }
    skipBox_->setCurrentText(QString::fromStdString(s_.skipText));
    thresholdValue_->setText(QString::fromStdString(s_.thresholdLabel()));
    frequencyLabel_->setText(QString::fromStdString(s_.frequencyLabel()));
    rangeLabel_->setText(QString::fromStdString(s_.rangeLabel()));
    // addMenu makes each submenu a direct child of menu_, and children are listed in the order
    // they were made, which is the order of kMenus. Looking only at direct children keeps deeper
    // menus from shifting that pairing.
    const QList<QMenu*> subs = menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    for (size_t m = 0; m < std::size(kMenus) && m < static_cast<size_t>(subs.size()); ++m) {
        const QList<QAction*> actions = subs[static_cast<qsizetype>(m)]->actions();
        // Choosing a checkable action flips its own tick, so the ticks are set again from the
        // settings: choosing the entry already in force would otherwise leave it unticked.
        // setChecked does not emit triggered, so this starts no new command.
        for (qsizetype i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(s_.checkedEntry(kMenus[m]) == i);
    }
    refreshLevels();
}

void BeatDetect::refreshLevels()
{
    bpm_->setText(QString::fromStdString(d_.bpmCaption));
    bpm_->setThemeColour(d_.bpmColour);
    // QProgressBar ignores a value outside its range, so a level above kThresholdMax would leave
    // the bar where it stood.
    volBar_->setValue(d_.volBar);
    clip_->setThemeColour(d_.clipColour);
}

void BeatDetect::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    // A pen 4 wide reaches 2 pixels to either side of its line, so the inset of 2 keeps the frame
    // whole: in a window 254 wide the lines run at 2 and 252 and cover 0 to 4 and 250 to 254.
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 4));
    p.drawRect(rect().adjusted(2, 2, -2, -2));
}

void BeatDetect::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizer_.ResizeControls(*this);
}

void BeatDetect::closeEvent(QCloseEvent* event)
{
    // The settings are asked before the notice goes out, so subscribers to closeAsked find the
    // detector as the closing left it.
    const bool unload = s_.Form_QueryUnload();
    closeAsked.raise();
    // On a refusal the panel is redrawn to show the changed state. Ignoring the event also keeps
    // an enclosing MDI frame from closing, and with it from being deleted on close.
    if (!unload) {
        refresh();
        event->ignore();
        return;
    }
    event->accept();
}

// The tempo button held down: the metronome waits until it is released.
bool BeatDetect::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees an event before the button does, so on release cmdBPM_MouseUp runs ahead of
    // the cmdBPM_Click which that release brings about.
    if (watched == bpm_ && event->type() == QEvent::MouseButtonPress) {
        d_.cmdBPM_MouseDown();
        done();
    } else if (watched == bpm_ && event->type() == QEvent::MouseButtonRelease) {
        d_.cmdBPM_MouseUp();
        done();
    }
    // The base class returns false, so the press and release go on to the button; returning true
    // here would swallow them and no click would follow.
    return QWidget::eventFilter(watched, event);
}

} // namespace brillor
