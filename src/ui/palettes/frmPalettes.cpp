/*
 * Shows a PaletteController as child widgets and passes clicks, keys, wheel turns and mouse moves
 * back to it or out through notices. sync() carries the model's state to the screen: tab buttons,
 * bottom row, then presets, picker, faders and printed texts. The model measures in twips; tab
 * buttons and the bottom row stay fixed, while the tab's content is shifted by the scroller's
 * offsets. Preset and fader views outlive a single sync and are matched to the model each time.
 * Stacking matters too: content lies lowest, the text overlay above it and the scroll bars on top.
 */
#include "ui/palettes/frmPalettes.h"

#include "ui/core/ScrollingForm.h"
#include "ui/core/Twips.h"
#include "ui/palettes/ColorPickerView.h"
#include "ui/palettes/PaletteWheelRoutes.h"
#include "ui/palettes/PresetButtonView.h"
#include "ui/palettes/WheelView.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/FixtureCommands.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/WindowsColour.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace brillor {

namespace {
constexpr int32_t kWhiteText = 0xFFFFFF;

// The scroll offset is in twips and is taken off before the conversion to pixels. Controls that do
// not scroll leave it at 0.
QRect pixels(const TwipRect& r, int32_t scrollX = 0, int32_t scrollY = 0)
{
    return QRect(twipsToPixels(r.left - scrollX), twipsToPixels(r.top - scrollY), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}

QPushButton* commandButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // A click must not take the keyboard focus, or typed characters would go to the button instead
    // of the window's key handlers.
    b->setFocusPolicy(Qt::NoFocus);
    setThemeColour(b, kTabInactiveColour, kWhiteText);
    return b;
}
} // namespace

// The texts the window prints over its buttons, above every button.
class PrintedTextsOverlay : public QWidget {
public:
    explicit PrintedTextsOverlay(frmPalettes& window) : QWidget(&window), window_(window)
    {
        // The overlay covers the whole window, so presses have to pass through it to the buttons
        // below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Nothing is filled behind the texts, which leaves the buttons visible between the
        // letters.
        setAttribute(Qt::WA_NoSystemBackground);
        setProperty("tag", QStringLiteral("nomove"));
    }

protected:
    void paintEvent(QPaintEvent*) override { window_.paintPrintedTexts(*this); }

private:
    frmPalettes& window_;
};

frmPalettes::frmPalettes(PaletteController& model, QWidget* parent)
    : QWidget(parent), model_(model), init_(commandButton(this, "Init", "Initialize All Selected Fixtures")),
      release_(commandButton(this, "release", "Release Fixture")), undo_(commandButton(this, "btnReleaseToInit", "UNDO")),
      lampOn_(commandButton(this, "LampOn", "Lamp On")), lampOff_(commandButton(this, "LampOff", "Lamp Off")),
      modeButton_(commandButton(this, "btnChangeColorMode", "Normal")), picker_(new ColorPickerView(model, this)),
      vScroll1_(new QScrollBar(Qt::Vertical, this)), hScroll1_(new QScrollBar(Qt::Horizontal, this)),
      overlay_(new PrintedTextsOverlay(*this)), wheelRoutes_(new PaletteWheelRoutes(*this)), tabMenu_(new QMenu(this)), presetMenu_(new QMenu(this))
{
    setObjectName(QStringLiteral("frmPalettes"));
    setWindowTitle(QStringLiteral("Control Palette"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(24, 24, 24));
    setPalette(pal);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);

    for (const PaletteTabInfo& info : kPaletteTabs) {
        auto* b = commandButton(this, info.name.data(), info.caption.data());
        b->setObjectName(QString::fromLatin1(info.name.data(), static_cast<int>(info.name.size())));
        b->setProperty("tag", QString::number(info.tag));
        const PaletteTabButton tab = info.tab;
        connect(b, &QPushButton::clicked, this, [this, tab] { model_.clickTab(tab); });
        tabs_[static_cast<std::size_t>(tab)] = b;
        if (tab == PaletteTabButton::Joystick || tab == PaletteTabButton::Matrix) {
            // The operator's own caption for the tab.
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(b, &QWidget::customContextMenuRequested, this, [this, tab, b](const QPoint& at) {
                // One menu serves both tabs, so the tab is noted before the menu opens and read
                // when "Rename Tab" is chosen.
                tabToRename_ = tab;
                tabMenu_->popup(b->mapToGlobal(at));
            });
        }
    }
    tabMenu_->setObjectName(QStringLiteral("clkTabMenu"));
    QAction* rename = tabMenu_->addAction(QStringLiteral("Rename Tab"));
    rename->setObjectName(QStringLiteral("clkRenameTab"));
    connect(rename, &QAction::triggered, this, [this] { model_.renameTab(tabToRename_); });
    presetMenu_->setObjectName(QStringLiteral("clkPresetMenuButton"));
    QAction* move = presetMenu_->addAction(QStringLiteral("Move Preset Position"));
    move->setObjectName(QStringLiteral("clkMovePresetPosition"));
    connect(move, &QAction::triggered, this, [this] { model_.startPresetMove(menuPresetIndex_); });
    QAction* reset = presetMenu_->addAction(QStringLiteral("Reset Preset Button Positions"));
    reset->setObjectName(QStringLiteral("clkResetPresetPositions"));
    connect(reset, &QAction::triggered, this, [this] { model_.resetPresetPositions(); });
    connect(modeButton_, &QPushButton::clicked, this, [this] { model_.btnChangeColorMode_Click(); });
    vScroll1_->setObjectName(QStringLiteral("VScroll1"));
    hScroll1_->setObjectName(QStringLiteral("HScroll1"));
    vScroll1_->setFixedWidth(16);
    hScroll1_->setFixedHeight(16);
    picker_->hide();
    modeButton_->hide();
    scroller_ = std::make_unique<ScrollingForm>(hook_, *this, *vScroll1_, *hScroll1_);
    // placePresets() takes its offsets from the scroller's model, so the scroller has to run
    // first.
    auto scrolled = [this] {
        scroller_->pScrollForm();
        placePresets();
        update();
    };
    connect(vScroll1_, &QScrollBar::valueChanged, this, scrolled);
    connect(hScroll1_, &QScrollBar::valueChanged, this, scrolled);
    // The bottom row acts on the selection.
    connect(init_, &QPushButton::clicked, this, [this] {
        // commands() can be null, in which case the click does nothing but sync.
        if (model_.commands())
            model_.commands()->Init_Click();
        sync();
    });
    connect(lampOn_, &QPushButton::clicked, this, [this] {
        if (model_.commands())
            model_.commands()->LampOn_Click();
    });
    connect(lampOff_, &QPushButton::clicked, this, [this] {
        if (model_.commands())
            model_.commands()->LampOff_Click();
    });
    // The release button takes any mouse button: another than the left adds the init look.
    release_->installEventFilter(this);
}

// Watches the press itself, since clicked comes only from the left button. The event still goes on
// to the button, so it draws as pressed in the usual way.
bool frmPalettes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == release_ && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (model_.commands())
            model_.commands()->release_MouseDown(e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4);
        sync();
    }
    return QWidget::eventFilter(watched, event);
}

void frmPalettes::wheelEvent(QWheelEvent* event)
{
    // The model gets the pointer in screen coordinates, not relative to this window.
    const QPoint global = event->globalPosition().toPoint();
    model_.mouseWheel(MouseWheelHook::keyFlags(*event), event->angleDelta().y(), global.x(), global.y());
    // Accepting ends the event here, so Qt does not offer the same turn to the parent widget.
    event->accept();
}

// Faders count from 1 and the vector from 0, so index 1 is wheels_[0]. An index outside 1 to the
// number of views gives null.
WheelView* frmPalettes::wheel(int32_t index) const
{
    return index >= 1 && index <= static_cast<int32_t>(wheels_.size()) ? wheels_[static_cast<std::size_t>(index - 1)]
                                                                        : nullptr;
}

// Redraws the existing views where they stand. When faders are added, removed or rebuilt,
// placeFaders() is needed instead, because each view refers to its own fader.
void frmPalettes::repaintFaders()
{
    for (WheelView* w : wheels_)
        w->update();
}

void frmPalettes::placeFaders()
{
    FadersTab* tab = model_.fadersTab();
    const bool shown = tab && model_.isTabActive(PaletteTabButton::Faders);
    const int32_t count = tab ? tab->count() : 0;
    // Views follow the model's faders one to one; those of a previous build go.
    for (std::size_t k = 0; k < wheels_.size(); ++k) {
        const int32_t i = static_cast<int32_t>(k) + 1;
        // A view is matched by the address of its fader, not by its content. The count is tested
        // first, so a null tab, which counts as 0, is never dereferenced. With five views and
        // fader 3 rebuilt, views 3 to 5 go, the vector shrinks to two, and the loop below makes
        // new views from 3 up to the count.
        if (i > count || &wheels_[k]->fader() != &tab->fader(i)) {
            for (std::size_t j = k; j < wheels_.size(); ++j) {
                wheels_[j]->hide();
                // Deletion waits for the event loop, as this call may come from inside an event of
                // the view itself. Hiding it takes it off the screen at once.
                wheels_[j]->deleteLater();
            }
            wheels_.resize(k);
            break;
        }
    }
    for (int32_t i = static_cast<int32_t>(wheels_.size()) + 1; i <= count; ++i)
        wheels_.push_back(new WheelView(tab->fader(i), tab->nowMs, this));
    const int32_t sx = scrollX();
    const int32_t sy = scrollY();
    for (int32_t i = 1; i <= static_cast<int32_t>(wheels_.size()); ++i) {
        WheelView* w = wheels_[static_cast<std::size_t>(i - 1)];
        // Reaching this loop body means a view exists, so the count was above 0 and tab is not
        // null.
        const ChannelFader& f = tab->fader(i);
        w->move(twipsToPixels(f.left - sx), twipsToPixels(f.top - sy));
        // Views are kept while another tab is open and are only hidden, so coming back needs no
        // rebuild.
        w->setVisible(shown && f.visible);
        w->update();
    }
}

frmPalettes::~frmPalettes()
{
    // Runs while the scroll bars and other children still exist; QWidget deletes them only after
    // this body and the members are done.
    scroller_->unhookTheMoFo();
}

PresetButtonView* frmPalettes::presetButton(int32_t index) const
{
    const auto it = presets_.find(index);
    // A view whose index the open tab lacks stays in the map but is hidden, so hidden counts as
    // absent.
    return it == presets_.end() || it->second->isHidden() ? nullptr : it->second;
}

// The constructor makes the scroller late, so until then the offset reads as 0.
int32_t frmPalettes::scrollX() const { return scroller_ ? scroller_->model().lastHorizontalValue : 0; }
int32_t frmPalettes::scrollY() const { return scroller_ ? scroller_->model().lastVerticalValue : 0; }

void frmPalettes::placeBottomRow()
{
    const PaletteController::BottomRow row = model_.bottomRow();
    init_->setGeometry(pixels(row.init));
    release_->setGeometry(pixels(row.release));
    undo_->setGeometry(pixels(row.undo));
    lampOn_->setGeometry(pixels(row.lampOn));
    lampOff_->setGeometry(pixels(row.lampOff));
    // Restyling is done only on a real change. The two buttons are always coloured together, so
    // the colour noted on release_ stands for undo_ as well.
    if (release_->property("themeColour").toInt() != model_.releaseColour()) {
        setThemeColour(release_, model_.releaseColour(), kWhiteText);
        setThemeColour(undo_, model_.releaseColour(), kWhiteText);
    }
    undo_->setText(QString::fromStdString(model_.undoCaption()));
}

// Matches the preset views, picker, mode button and faders to the model at the present scroll
// offsets. Called from sync() and from each scroll step, so it has to give the same result when
// run again without a change.
void frmPalettes::placePresets()
{
    const int32_t sx = scrollX();
    const int32_t sy = scrollY();
    const std::map<int32_t, PresetButton>& buttons = model_.buttons();
    // The widgets stay from one read to the next; those the tab no longer has are hidden.
    for (auto& [i, view] : presets_)
        if (!buttons.count(i))
            view->hide();
    for (const auto& [i, b] : buttons) {
        // A reference into the map: a new index first gets a null pointer, and the view made below
        // is stored through it.
        PresetButtonView*& view = presets_[i];
        if (!view) {
            view = new PresetButtonView(this);
            connect(view, &PresetButtonView::released, this,
                    [this](int32_t index, int32_t mouse) { presetReleased.raise(index, mouse); });
            connect(view, &PresetButtonView::pressed, this, [this, view](int32_t index, int32_t mouse) {
                // Once somebody subscribes, the press is theirs alone and the window's own menu
                // stays closed.
                if (presetPressed.subscriberCount() > 0) {
                    presetPressed.raise(index, mouse, view->lastShift());
                    return;
                }
                if (mouse == 2 && index > 0) {
                    // The index is kept for "Move Preset Position", which is chosen after this
                    // handler has returned.
                    menuPresetIndex_ = index;
                    presetMenu_->popup(view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2)));
                }
            });
        }
        view->setButton(i, b, sx, sy);
        // A disabled preset lets the mouse through, so a press on it reaches the window behind as
        // a background press.
        view->setAttribute(Qt::WA_TransparentForMouseEvents, !b.enabled);
    }
    const ColorPicker::Layout& layout = model_.pickerLayout();
    picker_->setVisible(model_.pickerVisible());
    if (model_.pickerVisible())
        picker_->place(layout, sx, sy);
    modeButton_->setVisible(layout.modeButtonVisible);
    if (layout.modeButtonVisible)
        modeButton_->setGeometry(pixels(layout.modeButton, sx, sy));
    modeButton_->setText(QString::fromUtf8(ColorPicker::modeCaption(model_.picker.colorPickerMode).data()));
    // New fader views are added on top of their siblings, so the raising of the overlay and the
    // scroll bars has to come after this.
    placeFaders();
    overlay_->setGeometry(rect());
    overlay_->raise();
    overlay_->update();
    vScroll1_->raise();
    hScroll1_->raise();
}

void frmPalettes::sync()
{
    // Setting controls can lead back here through their signals; the nested call is dropped so the
    // run in progress is not started again halfway.
    if (syncing_)
        return;
    syncing_ = true;
    for (const PaletteTabInfo& info : kPaletteTabs) {
        QPushButton* b = tabs_[static_cast<std::size_t>(info.tab)];
        b->setGeometry(pixels(model_.tabButtonRect(info.tab)));
        b->setText(QString::fromStdString(model_.tabCaption(info.tab)));
        const int32_t colour = model_.themeColor(info.tab);
        // Applies the style only when the colour differs from the one noted on the button, which
        // spares sixteen restylings per sync.
        if (b->property("themeColour").toInt() != colour)
            setThemeColour(b, colour, kWhiteText);
    }
    placeBottomRow();
    // The button's down state follows the model, so it can stay pressed after the mouse has let
    // go.
    init_->setDown(model_.initPressed());
    const bool tabChanged = model_.activeTab() != shownTab_;
    if (tabChanged) {
        // A tab opens at its top.
        shownTab_ = model_.activeTab();
        // With the signals blocked, setting the two bars to 0 does not run the scroll handler
        // twice. The scroller is called once by hand instead, and placePresets() below places the
        // controls with the new offsets.
        const QSignalBlocker v(vScroll1_);
        const QSignalBlocker h(hScroll1_);
        vScroll1_->setValue(0);
        hScroll1_->setValue(0);
        scroller_->pScrollForm();
    }
    placePresets();
    // The bars are laid out after the presets, when the new tab's controls already stand in their
    // places.
    if (tabChanged)
        relayScrollBars();
    setEnabled(model_.enabled());
    if (parentWidget())
        parentWidget()->setWindowTitle(QString::fromStdString(model_.caption()));
    update();
    // Cleared before the notice, so a hearer of synced that calls sync() is not turned away.
    syncing_ = false;
    synced.raise();
}

void frmPalettes::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model hears the new size first, because the bars are then placed from its bottom row.
    model_.resize(pixelsToTwips(width()), pixelsToTwips(height()));
    relayScrollBars();
}

void frmPalettes::relayScrollBars()
{
    // The Joystick tab fills the window by its own layout: no scrolling there.
    if (model_.isTabActive(PaletteTabButton::Joystick)) {
        vScroll1_->hide();
        hScroll1_->hide();
        return;
    }
    // The overlay covers the window; only the content counts.
    const bool overlayShown = !overlay_->isHidden();
    overlay_->hide();
    scroller_->initializeMe(false);
    overlay_->setVisible(overlayShown);
    scroller_->formResize();
    // The bars stand over the content only: above the wheels' ground and the bottom row.
    const int bottom = std::max(16, twipsToPixels(model_.bottomRow().wheelBackgroundTop));
    vScroll1_->setGeometry(width() - 16, 0, 16, bottom - 16);
    hScroll1_->setGeometry(0, bottom - 16, width() - 16, 16);
    // A bar whose range is empty has nothing to scroll and is hidden; this needs the ranges to be
    // settled by the calls above.
    hScroll1_->setVisible(hScroll1_->maximum() > hScroll1_->minimum());
    vScroll1_->setVisible(vScroll1_->maximum() > vScroll1_->minimum());
}

void frmPalettes::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const PaletteController::BottomRow row = model_.bottomRow();
    // The encoder wheels' ground above the bottom row.
    p.fillRect(QRect(0, twipsToPixels(row.wheelBackgroundTop), width(),
                     twipsToPixels(row.init.top - row.wheelBackgroundTop)),
               QColor(40, 40, 40));
}

void frmPalettes::paintPrintedTexts(QWidget& surface)
{
    QPainter p(&surface);
    const PaletteController::BottomRow row = model_.bottomRow();
    // Texts scroll with the content, so they are cut off where the wheels' ground begins instead
    // of running over the bottom row.
    p.setClipRect(QRect(0, 0, width(), twipsToPixels(row.wheelBackgroundTop)));
    p.setPen(Qt::white);
    QFont plain(QStringLiteral("Arial"));
    plain.setPointSizeF(8.25);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSize(9);
    bold.setBold(true);
    const int32_t sx = scrollX();
    const int32_t sy = scrollY();
    for (const PrintedText& t : model_.printedTexts()) {
        p.setFont(t.bold ? bold : plain);
        const QFontMetrics m(p.font());
        // drawText() wants the baseline, while the model gives the top of the text, so the ascent
        // of the font in use is added.
        p.drawText(twipsToPixels(t.x - sx), twipsToPixels(t.y - sy) + m.ascent(), QString::fromStdString(t.text));
    }
}

void frmPalettes::mouseMoveEvent(QMouseEvent* event)
{
    // Adds the scroll offset that placing takes off, giving a point in the content. Scrolled down
    // by 300 twips, a pointer 600 twips below the window's top is at 900.
    model_.windowMouseMove(static_cast<float>(pixelsToTwips(static_cast<int>(event->position().x())) + scrollX()),
                           static_cast<float>(pixelsToTwips(static_cast<int>(event->position().y())) + scrollY()));
}

void frmPalettes::mousePressEvent(QMouseEvent* event)
{
    // The notice goes out before the model handles the press, so hearers still see the state from
    // before it. The height is measured in the window, without the scroll offset.
    backgroundPressed.raise(event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4,
                            pixelsToTwips(static_cast<int>(event->position().y())));
    model_.windowMouseDown(event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4);
}

void frmPalettes::keyPressEvent(QKeyEvent* event)
{
    // Only printable text is taken, and only while somebody listens. Keys such as Enter or
    // Backspace, whose text is a control character, go on to the base class.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && typed.subscriberCount() > 0) {
        typed.raise(event->text());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmPalettes::keyReleaseEvent(QKeyEvent* event)
{
    // A held key makes Qt send repeated releases; skipping them leaves one notice, at the real
    // release.
    if (!event->isAutoRepeat())
        keyUp.raise(windowsKeyCode(event->key()), windowsShiftMask(event->modifiers()));
    QWidget::keyReleaseEvent(event);
}

// The model is told when the window appears and disappears, so its own visible state follows Qt's
// events however the window was shown or hidden.
void frmPalettes::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    model_.setVisible(true);
}

void frmPalettes::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    model_.setVisible(false);
}

} // namespace brillor
