#include "ui/shell/frmTop.h"

#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "ui/core/SkinnedButton.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace brillor {

namespace {
constexpr double kTwipsPerPixel = 15.0;

// A layer button answers the release of the left button (the right one opens the layer
// menu, which the bar does not carry yet).
class LayerButtonFilter : public QObject {
public:
    LayerButtonFilter(ModeSwitches& switches, int index, QObject* parent)
        : QObject(parent), switches_(switches), index_(index)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* e = static_cast<QMouseEvent*>(event);
            auto* w = static_cast<QWidget*>(watched);
            if (e->button() == Qt::LeftButton && w->isEnabled() && w->rect().contains(e->position().toPoint()))
                switches_.selectLayer(index_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ModeSwitches& switches_;
    int index_;
};

SkinnedButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int32_t colour)
{
    auto* b = new SkinnedButton(caption, parent);
    b->setObjectName(name);
    b->setThemeColour(colour);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A command the bar lays out but does not carry yet: it stays disabled, also when the
// user-mode lock lifts and enables the bar's commands.
class StaysDisabled : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isEnabled())
                w->setEnabled(false);
        }
        return QObject::eventFilter(watched, event);
    }
};

SkinnedButton* notBuiltYet(SkinnedButton* b)
{
    b->setEnabled(false);
    b->setToolTip(QStringLiteral("not built yet"));
    b->installEventFilter(new StaysDisabled(b));
    return b;
}
} // namespace

frmTop::frmTop(TopBar& bar, ModeSwitches& switches, QWidget* parent) : QWidget(parent), bar_(bar), switches_(switches)
{
    setObjectName(QStringLiteral("frmTop"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    QFont modeFont(QStringLiteral("Arial"));
    modeFont.setPointSize(12);
    modeFont.setBold(true);
    cmdPlaybackMode_ = makeButton(this, QStringLiteral("cmdPlaybackMode"), QStringLiteral("Playback Mode"),
                                  TopBar::kOtherModeColour);
    cmdPlaybackMode_->setToolTip(QStringLiteral("Show sceen that shows the programmed buttons"));
    cmdPlaybackMode_->setFont(modeFont);
    cmdProgramingMode_ = makeButton(this, QStringLiteral("cmdProgramingMode"), QStringLiteral("Programming Mode"),
                                    TopBar::kOtherModeColour);
    cmdProgramingMode_->setToolTip(
        QStringLiteral("Go to screen that allows the programming of a button or live scene manipulation"));
    cmdProgramingMode_->setFont(modeFont);
    connect(cmdPlaybackMode_, &QPushButton::clicked, this, [this] { switches_.cmdPlaybackMode_Click(); });
    connect(cmdProgramingMode_, &QPushButton::clicked, this, [this] { switches_.cmdProgramingMode_Click(); });

    static const char* const topCaptions[10] = {"", "Tools", "New", "Load", "Save", "Patch", "3D", "BackUp",
                                                "Settings", ""};
    for (int i = 0; i < 10; ++i) {
        cmdTop_[static_cast<std::size_t>(i)] = notBuiltYet(makeButton(
            this, QStringLiteral("cmdTop(%1)").arg(i), QString::fromLatin1(topCaptions[i]), 0x404040));
        // 0 and 9 carry no command.
        cmdTop_[static_cast<std::size_t>(i)]->setVisible(i != 0 && i != 9);
    }
    cmdBlackOut_ = notBuiltYet(makeButton(this, QStringLiteral("cmdBlackOut"), QString(), 0xFFFFFF));

    for (int i = 0; i < TopBar::kLayerButtons; ++i) {
        SkinnedButton* b = makeButton(this, QStringLiteral("cmdLayers(%1)").arg(i), QString(), TopBar::kLayerColour);
        b->setCaptionColour(0x000000);
        b->setToolTip(QStringLiteral("Layer for Fixture Layout"));
        b->installEventFilter(new LayerButtonFilter(switches_, i, b));
        b->hide();
        cmdLayers_[static_cast<std::size_t>(i)] = b;
    }

    static const char* const pageNames[7] = {"cmdClealAll",   "cmdReleasePage", "cmdCreateButtonGroup", "cmdResetPage",
                                             "cmdButtonMode", "cmdButtonWizard", "cmdMasterPause"};
    static const char* const pageCaptions[7] = {"Clear All",    "Release Page",  "Group Buttons", "Reset Page",
                                                "Default Mode", "Button Wizard", "Master Pause"};
    for (int k = 0; k < 7; ++k) {
        SkinnedButton* b = notBuiltYet(makeButton(this, QString::fromLatin1(pageNames[k]),
                                                  QString::fromLatin1(pageCaptions[k]), 0x404040));
        b->hide();
        pageButtons_[static_cast<std::size_t>(k)] = b;
    }

    lblDateTime_ = new QLabel(QStringLiteral("12:20 PM"), this);
    lblDateTime_->setObjectName(QStringLiteral("lblDateTime"));
    lblDateTime_->setAlignment(Qt::AlignCenter);
    lblDateTime_->setAutoFillBackground(true);
    QPalette clock = lblDateTime_->palette();
    clock.setColor(QPalette::Window, QColor(64, 64, 64));
    clock.setColor(QPalette::WindowText, Qt::white);
    lblDateTime_->setPalette(clock);
    QFont clockFont(QStringLiteral("Arial"));
    clockFont.setPointSizeF(11.25);
    clockFont.setBold(true);
    lblDateTime_->setFont(clockFont);
    lblDateTime_->hide();

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setAttribute(Qt::WA_TransparentForMouseEvents);
    refresh();
}

void frmTop::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    lblStatus_->setGeometry(0, 0, width(), height());
}

void frmTop::place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(static_cast<int>(std::lround(left / kTwipsPerPixel)), static_cast<int>(std::lround(top / kTwipsPerPixel)),
                   static_cast<int>(std::lround(width / kTwipsPerPixel)),
                   static_cast<int>(std::lround(height / kTwipsPerPixel)));
}

void frmTop::refresh()
{
    const BarGeometry& g = bar_.geometry();
    setFixedHeight(static_cast<int>(std::lround(g.height / kTwipsPerPixel)));

    place(cmdPlaybackMode_, g.playbackLeft, g.modeTop, g.modeWidth, g.modeHeight);
    place(cmdProgramingMode_, g.programmingLeft, g.modeTop, g.modeWidth, g.modeHeight);
    cmdPlaybackMode_->setThemeColour(bar_.playbackModeColour);
    cmdProgramingMode_->setThemeColour(bar_.programmingModeColour);
    cmdPlaybackMode_->setEnabled(bar_.playbackButtonEnabled);
    cmdProgramingMode_->setEnabled(bar_.programmingButtonEnabled);

    for (int i = 0; i < 10; ++i) {
        const TwipsBox b = commandButtonBox(g, i);
        place(cmdTop_[static_cast<std::size_t>(i)], b.left, b.top, b.width, b.height);
    }
    place(cmdBlackOut_, g.blackoutLeft, g.rowTop, kBlackoutWidth, g.modeHeight);
    cmdBlackOut_->setVisible(bar_.blackoutVisible);

    // Layer buttons side by side from the middle of the second row.
    double left = g.layer0Left;
    for (int i = 0; i < TopBar::kLayerButtons; ++i) {
        const TopBar::LayerButton& layer = bar_.layers[static_cast<std::size_t>(i)];
        SkinnedButton* b = cmdLayers_[static_cast<std::size_t>(i)];
        b->setText(QString::fromStdString(layer.caption));
        b->setThemeColour(layer.colour);
        b->setCaptionColour(layer.colour == TopBar::kShownColour ? 0xFFFFFF : 0x000000);
        place(b, left, g.rowTop, kLayerButtonWidth, g.modeHeight);
        left += kLayerButtonWidth;
        b->setVisible(layer.visible);
    }

    const PageButtonRow row = pageButtonRow(g, bar_.pageButtonsTopRow);
    for (int k = 0; k < 7; ++k) {
        SkinnedButton* b = pageButtons_[static_cast<std::size_t>(k)];
        place(b, row.left(k), row.top, kPageButtonWidth, row.height);
        b->setVisible(bar_.pageButtonsVisible);
    }

    // The clock takes the blackout button's place at the right end of the second row.
    place(lblDateTime_, g.clockLeft, g.clockTop, kClockWidth, g.modeHeight - 60 > 200 ? g.modeHeight - 60 : 300);
    if (lblDateTime_->text() != QString::fromStdString(bar_.clockText()) && !bar_.clockText().empty())
        lblDateTime_->setText(QString::fromStdString(bar_.clockText()));
    lblDateTime_->setVisible(bar_.clockVisible());
    lblDateTime_->raise();

    // Console mode's status line fills the bar behind the buttons; the text sits at its
    // bottom left (WidgetStatusLine sets the margins).
    lblStatus_->setGeometry(0, 0, width(), height());
    lblStatus_->lower();
}

} // namespace brillor
