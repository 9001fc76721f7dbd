/*
 * Shows sequence shortcuts as a scrolling field of coloured buttons and reports the operator's
 * choices as signals that carry the shortcut's entry. The model decides places, captions and
 * colours; fill makes one push button for each of its buttons in the same order, so an index means
 * the same shortcut in both lists. Mouse and key events of the buttons pass through eventFilter
 * first, which turns a left release into a press and a right press into the menu.
 */
#include "ui/playback/ShortcutPanel.h"

#include "ui/core/Twips.h"
#include "ui/core/ScrollingForm.h"
#include "ui/show/WindowsColour.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {

// A caption that is wider than its button breaks at its last blank that fits.
QString wrappedCaption(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // Searches from the end, so the first line is as long as fits. If "Blue Wash" fits but "Blue
    // Wash Slow" does not, the result is "Blue Wash" over "Slow". There is only one break, and the
    // second line is not measured.
    for (int i = static_cast<int>(text.size()) - 1; i > 0; --i)
        if (text[i] == QLatin1Char(' ') && metrics.horizontalAdvance(text.left(i)) <= width)
            return text.left(i) + QLatin1Char('\n') + text.mid(i + 1);
    // No blank leaves a first part that fits, so the caption stays on one line.
    return text;
}

QString buttonStyle(int32_t windowsColour)
{
    // The weights add up to 1000 and favour green, as the eye does. A dark blue of 0, 0, 128 gives
    // 128 * 114 / 1000 = 14 and white text; a grey of 192 gives 192 and black text.
    const QColor c = fromWindowsColour(windowsColour);
    // Captions stay readable on the dark blue of a running sequence.
    const QString fore = (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000 > 128 ? QStringLiteral("black")
                                                                                      : QStringLiteral("white");
    return QStringLiteral("QPushButton { background-color: rgb(%1,%2,%3); color: %4; border: 1px solid #202020; }")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(fore);
}

} // namespace

ShortcutPanel::ShortcutPanel(QWidget* parent)
    : QFrame(parent),
      vScroll1_(new QScrollBar(Qt::Vertical, this)),
      hScroll1_(new QScrollBar(Qt::Horizontal, this)),
      buttonMenu_(new QMenu(this))
{
    setObjectName(QStringLiteral("frmShorstcuts"));
    setWindowTitle(QStringLiteral("Playback Shortcuts"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    vScroll1_->setRange(0, 10000);
    vScroll1_->setSingleStep(50);
    vScroll1_->setPageStep(700);
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    hScroll1_->setEnabled(false);
    buttonMenu_->setObjectName(QStringLiteral("shortcutMenu"));
    // The menu's actions run long after the right press that opened it, so they go by the index
    // stored then. The range test covers the -1 that fill sets.
    buttonMenu_->addAction(QStringLiteral("Delete Sequence File"), this, [this] {
        if (menuShortcutIndex_ >= 0 && menuShortcutIndex_ < static_cast<int32_t>(buttons_.size()))
            emit deleteFile(model_.buttons()[static_cast<std::size_t>(menuShortcutIndex_)].entry);
    });
    buttonMenu_->addAction(QStringLiteral("Rename Sequence File"), this, [this] {
        if (menuShortcutIndex_ >= 0 && menuShortcutIndex_ < static_cast<int32_t>(buttons_.size()))
            emit renameFile(model_.buttons()[static_cast<std::size_t>(menuShortcutIndex_)].entry);
    });
    buttonMenu_->addAction(QStringLiteral("Show Embedded Preset Data"), this, [this] {
        if (menuShortcutIndex_ >= 0 && menuShortcutIndex_ < static_cast<int32_t>(buttons_.size()))
            emit viewPresetData(model_.buttons()[static_cast<std::size_t>(menuShortcutIndex_)].entry);
    });
    // The bar moves the buttons by its change since the last move; the other bar hides.
    auto scroll = [this] {
        // The scroller is made by the first fill; until then there is nothing to move.
        if (scroller_)
            scroller_->pScrollFormSpecial();
        hScroll1_->hide();
    };
    connect(vScroll1_, &QScrollBar::valueChanged, this, scroll);
    connect(vScroll1_, &QScrollBar::sliderMoved, this, scroll);
}

// Defined here, where ScrollingForm is a complete type and its owner can delete it.
ShortcutPanel::~ShortcutPanel() = default;

void ShortcutPanel::fill(const std::vector<ShortcutCandidate>& candidates, int32_t myPlaybackNumber,
                         int32_t frameWidthTwips)
{
    show();
    // A fill may run from a button's own press: the old buttons go once it has returned.
    for (QPushButton* b : buttons_) {
        b->hide();
        b->removeEventFilter(this);
        b->setProperty("tag", QVariant()); // the scroller moves it no more
        b->deleteLater();
    }
    buttons_.clear();
    // A menu still open from before the fill must not act on whichever new button has the old
    // index.
    menuShortcutIndex_ = -1;
    model_.fill(candidates, myPlaybackNumber, frameWidthTwips);
    // New buttons start unscrolled: the bar starts again at the top.
    {
        // Without the blocker, setValue would run the scroll handler while the buttons are being
        // replaced.
        const QSignalBlocker block(vScroll1_);
        vScroll1_->setValue(0);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    for (const ShortcutPanelModel::Button& m : model_.buttons()) {
        auto* b = new QPushButton(this);
        // Measured with the font the button is given below, 6 pixels short of its width so that
        // the text keeps clear of the edges.
        b->setText(wrappedCaption(QString::fromStdString(m.caption), QFontMetrics(font),
                                  twipsToPixels(ShortcutPanelModel::kButtonWidth) - 6));
        b->setObjectName(QStringLiteral("cmdShortcut"));
        b->setProperty("tag", QStringLiteral("Shortcut"));
        b->setToolTip(QString::fromStdString(m.entry));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setFont(font);
        b->setGeometry(twipsToPixels(static_cast<int32_t>(std::lround(m.left))),
                       twipsToPixels(static_cast<int32_t>(std::lround(m.top))),
                       twipsToPixels(ShortcutPanelModel::kButtonWidth), twipsToPixels(ShortcutPanelModel::kButtonHeight));
        // Needed for the panel to see the button's clicks, keys and focus changes.
        b->installEventFilter(this);
        b->show();
        buttons_.push_back(b);
    }
    paintButtons();
    // Newly made children lie on top of older ones, so the bars are brought back above the
    // buttons.
    vScroll1_->raise();
    hScroll1_->raise();
    // One scroller serves the panel for good; it is set up afresh on each fill, once the new
    // buttons are tagged and placed.
    if (!scroller_)
        scroller_ = std::make_unique<ScrollingForm>(hook_, *this, *vScroll1_, *hScroll1_);
    scroller_->initializeMe(true);
}

// Relies on the model and buttons_ having the same order and length, which fill establishes.
void ShortcutPanel::paintButtons()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setStyleSheet(buttonStyle(model_.buttons()[i].backColour));
}

void ShortcutPanel::recolour(const std::string& entry, bool entryRunning)
{
    model_.recolour(entry, entryRunning);
    paintButtons();
}

// Answers whether the panel has the entry; with play set it also presses its button. Without play
// nothing is started.
bool ShortcutPanel::checkForShortcut(const std::string& entry, bool play)
{
    const int32_t i = model_.find(entry);
    if (i < 0)
        return false;
    if (play)
        press(i);
    return true;
}

// Mouse and checkForShortcut both come through here. An index out of range is ignored.
void ShortcutPanel::press(int32_t index)
{
    if (index >= 0 && index < static_cast<int32_t>(model_.buttons().size()))
        emit pressed(model_.buttons()[static_cast<std::size_t>(index)].entry);
}

bool ShortcutPanel::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return QFrame::eventFilter(watched, event);
    // Only buttons of the current fill are handled; others go to the base class.
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end())
        return QFrame::eventFilter(watched, event);
    const auto index = static_cast<int32_t>(it - buttons_.begin());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // popup returns at once, so the index is stored for the action chosen later. The press is
        // consumed, and the button does not go down.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            menuShortcutIndex_ = index;
            buttonMenu_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The push button does not see this release, so its pressed look is undone by hand,
            // and before press, after which the button may be gone.
            button->setDown(false);
            press(index); // may refill the panel and delete this button
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A click from the keyboard starts nothing.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the key's press and its release are swallowed, since a push button needs them to
        // click. Other keys pass on.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // Bold marks the button that has the focus; the event still goes on to the button.
        QFont f = button->font();
        f.setBold(event->type() == QEvent::FocusIn);
        button->setFont(f);
        break;
    }
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void ShortcutPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The vertical bar at the frame's right edge, 100 twips short of its height; the
    // horizontal one under the frame. The buttons keep their places until the next fill.
    const int barWidth = vScroll1_->sizeHint().width();
    vScroll1_->setGeometry(width() - barWidth, 0, barWidth, std::max(0, height() - twipsToPixels(100)));
    // At y = height() the bar starts just past the bottom edge, where the frame clips it from
    // view.
    hScroll1_->setGeometry(0, height(), width(), hScroll1_->sizeHint().height());
}

} // namespace brillor
