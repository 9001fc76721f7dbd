/*
 * Shows the model's buttons in a resizable window and turns clicks, right clicks, keys and dropped
 * files into model calls. When the model announces a change, refresh() rewrites the captions and
 * colours and then calls layOut(), which places the buttons for the current window size. In the
 * one-column form layOut() leaves the choice of visible rows to scrollTo(), which the slider also
 * drives. Keys come in through eventFilter() when a button has the focus and through
 * keyPressEvent() otherwise, both using windowsKeyCode().
 */
#include "ui/remote/Shortcuts.h"

#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QUrl>

namespace brillor {

namespace {

// Red is in the lowest byte and blue in the third, so 0x0000FF gives pure red and 0xFF0000 pure
// blue. A negative value is not a colour here; refresh() sorts those out before calling.
QColor fromWindowsColour(int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// Packs the modifiers into a bit mask with Shift as 1, Ctrl as 2 and Alt as 4, so Ctrl+Alt gives
// 6.
int32_t shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

} // namespace

Shortcuts::Shortcuts(MasterShortcutsModel& model, std::filesystem::path programFolder,
                     std::filesystem::path placementStore, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      model_(model),
      programFolder_(std::move(programFolder)),
      placementStore_(std::move(placementStore))
{
    setObjectName(QStringLiteral("Shortcuts"));
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    setGeometry(twipsToPixels(9660), twipsToPixels(630), twipsToPixels(2310), twipsToPixels(3900));

    menuBar_ = new QMenuBar(this);
    QMenu* menu = menuBar_->addMenu(QStringLiteral("Menu"));
    menu->setObjectName(QStringLiteral("MenuClick"));
    menu->addAction(QStringLiteral("Arrange Buttons Alphabetically"), this, [this] { model_.arrangeAlphabetically(); })
        ->setObjectName(QStringLiteral("arrangeAlpha"));
    menu->addAction(QStringLiteral("Arrange buttons by Chaser"), this, [this] { model_.arrangeByPlayback(); })
        ->setObjectName(QStringLiteral("arrangeChaser"));
    QMenu* font = menu->addMenu(QStringLiteral("Change Font Size"));
    font->addAction(QStringLiteral("Increase Font Size"), this, [this] { model_.changeFont(1); })
        ->setObjectName(QStringLiteral("increseFont"));
    font->addAction(QStringLiteral("Decrease Font Size"), this, [this] { model_.changeFont(-1); })
        ->setObjectName(QStringLiteral("reduceFont"));
    showNumbers_ = menu->addAction(QStringLiteral("Show Seqeunce Numbers"), this, [this] { model_.toggleShowNumbers(); });
    showNumbers_->setObjectName(QStringLiteral("showSeqeuenceNumberClick"));
    showNumbers_->setCheckable(true);
    menu->addAction(QStringLiteral("View Sequence Folder (Drag & Drop)"), this, [this] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString((programFolder_ / "Sequences").string())));
    })->setObjectName(QStringLiteral("clkDragDrop"));

    slider_ = new QSlider(Qt::Vertical, this);
    slider_->setObjectName(QStringLiteral("Slider1"));
    // The slider's value is the number of the topmost button shown. Setting the range lifts the
    // value from 0 to 1 before the signal is connected, so no scrolling starts while buttons_ is
    // still empty.
    slider_->setRange(1, MasterShortcutsModel::kButtons);
    slider_->setInvertedAppearance(true); // button 1 at the top
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { scrollTo(v); });

    // Entry 0 is created as well, so that a button's number is also its index in buttons_; it
    // stays hidden and gets no click handler.
    buttons_.reserve(MasterShortcutsModel::kButtons + 1);
    for (int32_t b = 0; b <= MasterShortcutsModel::kButtons; ++b) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("ShortcutCommand%1").arg(b));
        button->setAutoFillBackground(true);
        button->setFlat(true);
        button->installEventFilter(this);
        if (b == 0)
            button->hide();
        else
            connect(button, &QPushButton::clicked, this, [this, b] { model_.press(b, 0); });
        buttons_.push_back(button);
    }
    // Comes before the first refresh(), because the layout done there measures the window.
    saveRestoreFormPosition(*this, QStringLiteral("GET"), QString(), placementStore_);
    modelChanged_ = model_.changed.subscribe([this] { refresh(); });
    refresh();
}

Shortcuts::~Shortcuts() = default;

void Shortcuts::refresh()
{
    setWindowTitle(QString::fromStdString(model_.windowCaption()));
    showNumbers_->setChecked(model_.showNumbers());
    QFont f = font();
    f.setPointSize(model_.fontSize());
    for (int32_t b = 1; b <= MasterShortcutsModel::kButtons; ++b) {
        QPushButton* button = buttons_[static_cast<std::size_t>(b)];
        button->setText(QString::fromStdString(model_.caption(b)));
        button->setToolTip(QString::fromStdString(model_.tooltip(b)));
        button->setFont(f);
        const int32_t colour = MasterShortcutsModel::colour(model_.face(b));
        QPalette pal = button->palette();
        // A negative colour means that the button has none of its own. The fallback is read from
        // the panel's palette, because the button's palette may still hold the colour of its
        // previous face.
        pal.setColor(QPalette::Button, colour < 0 ? palette().color(QPalette::Button) : fromWindowsColour(colour));
        pal.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(pal);
        button->setProperty("faceColour", colour);
    }
    layOut();
}

// Works in twips, the unit in which the button size is given to masterShortcutLayout(), and
// converts the places back to pixels. The menu bar's height is taken off the available height
// first and added to each top afterwards, so the buttons start below the menu.
void Shortcuts::layOut()
{
    const int32_t top = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), top);
    const int32_t w = pixelsToTwips(width());
    const int32_t h = pixelsToTwips(height() - top);
    const int32_t bw = 1800, bh = 465;
    const MasterShortcutLayout layout = masterShortcutLayout(w, h, bw, bh);
    oneColumn_ = layout.oneColumn;
    for (int32_t b = 1; b <= MasterShortcutsModel::kButtons; ++b) {
        const MasterShortcutPlace& p = layout.buttons[static_cast<std::size_t>(b)];
        QPushButton* button = buttons_[static_cast<std::size_t>(b)];
        button->setGeometry(twipsToPixels(p.left), top + twipsToPixels(p.top), twipsToPixels(bw), twipsToPixels(bh));
        // A button that got no place, or whose top lies above the button area, is hidden, so it
        // can't cover the menu bar.
        button->setVisible(p.placed && p.top >= 0);
    }
    slider_->setVisible(layout.sliderVisible && oneColumn_);
    slider_->setGeometry(twipsToPixels(bw + 200), top, twipsToPixels(360), std::max(0, height() - top - 40));
    // In one column the places just set are replaced by the scrolled ones. Starting from the
    // slider's value keeps the scroll position when a resize or a model change runs the layout
    // again.
    if (oneColumn_)
        scrollTo(slider_->value());
}

void Shortcuts::scrollTo(int value)
{
    if (!oneColumn_)
        return;
    const int32_t top = menuBar_->sizeHint().height();
    const int32_t h = 465;
    // Holds the index of the last row, not the number of rows, as the loop below runs while row <=
    // rows. With 3900 twips below the menu, 3900 / 465 is 8, so rows is 7 and eight buttons are
    // shown. The lower limit of 1 keeps two rows even in a very low window.
    const int32_t rows = std::max(1, pixelsToTwips(height() - top) / h - 1);
    for (int32_t b = 1; b <= MasterShortcutsModel::kButtons; ++b)
        buttons_[static_cast<std::size_t>(b)]->hide();
    // The rows lie 485 twips apart, with tops at 120, 605, 1090 and so on. Near the end of the
    // range fewer buttons follow, and the highest slider value leaves just the last one.
    for (int32_t b = std::max(1, value), row = 0; b <= MasterShortcutsModel::kButtons && row <= rows; ++b, ++row) {
        QPushButton* button = buttons_[static_cast<std::size_t>(b)];
        button->move(twipsToPixels(120), top + twipsToPixels(120 + row * (h + 20)));
        button->show();
    }
}

void Shortcuts::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void Shortcuts::closeEvent(QCloseEvent* event)
{
    // Reached by closing the window; a plain hide() sends no close event and so stores nothing.
    saveRestoreFormPosition(*this, QStringLiteral("SET"), QString(), placementStore_);
    QWidget::closeEvent(event);
}

// Hidden buttons are skipped because they keep their old geometry after scrolling and could still
// lie under the point. The search starts at 1, which leaves 0 free to mean that no button was hit.
int32_t Shortcuts::buttonAt(const QPoint& point) const
{
    for (int32_t b = 1; b <= MasterShortcutsModel::kButtons; ++b) {
        const QPushButton* button = buttons_[static_cast<std::size_t>(b)];
        if (button->isVisible() && button->geometry().contains(point))
            return b;
    }
    return 0;
}

bool Shortcuts::dropAt(const QPoint& point, const std::vector<std::filesystem::path>& files)
{
    const int32_t b = buttonAt(point);
    if (b == 0)
        return false;
    // True tells the caller that a button was hit; it says nothing about what the model made of
    // the files.
    model_.dropFiles(b, files);
    return true;
}

void Shortcuts::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Shortcuts::dropEvent(QDropEvent* event)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile().toStdString());
    if (!files.empty() && dropAt(event->position().toPoint(), files))
        event->acceptProposedAction();
}

// Answers 0 for a key it has no code for, which both key handlers take as a sign to leave the
// event to Qt.
int32_t Shortcuts::windowsKeyCode(int qtKey, bool keypad)
{
    // The keypad test must come before the general digit test: keypad 7 gives 96 + 7 = 103, while
    // the 7 of the main row gives 55.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    if (keypad && qtKey == Qt::Key_Plus)
        return 107;
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)
        return 13;
    if (qtKey == Qt::Key_Space)
        return 32;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same codes as the virtual keys
    return 0;
}

void Shortcuts::keyPressEvent(QKeyEvent* event)
{
    const int32_t code = windowsKeyCode(event->key(), event->modifiers() & Qt::KeypadModifier);
    // Space has a code, but is passed on with the unknown keys so that it keeps its usual Qt
    // meaning.
    if (code != 0 && code != 32)
        model_.keyDown(code, shiftOf(event->modifiers()));
    else
        QWidget::keyPressEvent(event);
}

bool Shortcuts::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return QWidget::eventFilter(watched, event);
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    // The position in buttons_ is the button's number, which the model expects.
    const int32_t b = static_cast<int32_t>(it - buttons_.begin());
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a right press without modifiers is taken; with Shift, Ctrl or Alt held it goes on
        // to the button.
        if (mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier) {
            model_.rightPress(b);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Key preview: the panel sees the keys first; Space still presses the button.
        auto* key = static_cast<QKeyEvent*>(event);
        const int32_t code = windowsKeyCode(key->key(), key->modifiers() & Qt::KeypadModifier);
        if (code != 0 && code != 32) {
            model_.keyDown(code, shiftOf(key->modifiers()));
            // Stops the key here. If it went on, a button that ignores it would let it rise to
            // keyPressEvent(), and the model would get the same key twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brillor
