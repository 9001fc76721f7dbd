/*
 * Keeps the overlay controls of the palette window in step with the palette models and sends the
 * operator's actions back to them. The constructor creates the controls hidden, connects their
 * signals and registers mouse wheel routes; sync() later places, fills and shows them from model
 * state. While sync() writes, syncing_ keeps the slider and the shape box from reporting those
 * writes as input. Menus are built afresh for each pop-up, and the chosen action's name and
 * position go to PaletteMenus.
 */
#include "ui/palettes/PaletteAdjustViews.h"

#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteMenus.h"
#include "engine/show/ShowContext.h"
#include "ui/core/Twips.h"
#include "ui/palettes/EncoderWheelView.h"
#include "ui/palettes/PaletteWheelRoutes.h"
#include "ui/palettes/frmPalettes.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace brillor {

namespace {
// In twips, like the model's layout: 720 is 48 pixels at 15 twips to the pixel, the width of an
// EncoderWheelView.
constexpr int32_t kWheelWidth = 720;
constexpr int32_t kFirstWheelLeft = 90;

QRect pixels(const TwipRect& r)
{
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height));
}

// Enter in the typed-value box commits it.
class EntryKeys : public QObject {
public:
    EntryKeys(QObject* parent, std::function<void()> enter) : QObject(parent), enter_(std::move(enter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the release is consumed; the key press still reaches the line edit. Return and the
        // keypad's Enter are separate Qt keys, so both are tested.
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                enter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
};
} // namespace

PaletteAdjustViews::PaletteAdjustViews(frmPalettes& window, PaletteController& palettes, EncoderWheels& wheels,
                                       OffsetEditor& editor, PresetPresses& presses, PaletteMenus& menus)
    : QObject(&window), window_(window), palettes_(palettes), model_(wheels), editor_(editor), presses_(presses),
      menus_(menus),
      entry_(new QLineEdit(QStringLiteral("000"), &window)), slider_(new QSlider(Qt::Horizontal, &window)),
      percentage_(new QLabel(QStringLiteral("100%"), &window)), name_(new QLabel(QStringLiteral("Color"), &window)),
      shapeBox_(new QSpinBox(&window))
{
    for (int32_t i = 0; i < EncoderWheels::kCount; ++i) {
        auto* view = new EncoderWheelView(model_, i, &window);
        QObject::connect(view, &EncoderWheelView::undoRecorded, view, [this](int32_t n) {
            // The count is stored before the notice, so subscribers that read it see the new one.
            palettes_.setUndoCount(n);
            palettes_.changed.raise();
        });
        QObject::connect(view, &EncoderWheelView::doubleClicked, view, [this](int32_t index) {
            if (!model_.openDirectEntry(index))
                return;
            const QRect at = wheel(index)->geometry();
            // At 15 twips to the pixel this is about (23, 16) inside the wheel, where paintEvent()
            // prints the tag.
            entry_->move(at.left() + twipsToPixels(350), at.top() + twipsToPixels(240));
            {
                const QSignalBlocker quiet(entry_);
                entry_->setText(QString::fromStdString(model_.directEntry().text));
            }
            entry_->show();
            entry_->raise();
            entry_->setFocus();
            // Selects the first three characters, so the first digit typed replaces the old value.
            entry_->setSelection(0, 3);
        });
        // Turned from the window's background, a wheel steps as under the pointer and lets
        // the turn go on to the controls after it.
        QObject::connect(view, &EncoderWheelView::hovered, view,
                         [&window, view](int32_t) { window.wheelRoutes().hovered(*view); });
        window.wheelRoutes().add(*view, [this, view](int32_t keys, int32_t rotation) {
            model_.mouseWheel(view->index(), keys, rotation);
            view->update();
            return false;
        });
        view->hide();
        wheels_[static_cast<std::size_t>(i)] = view;
    }
    // Subscribed after the loop has filled wheels_, because the handler uses every pointer
    // unchecked.
    wheelsChanged_ = model_.changed.subscribe([this] {
        for (EncoderWheelView* v : wheels_)
            v->update();
    });
    entry_->setObjectName(QStringLiteral("txtDirectWheelValue"));
    entry_->setFixedWidth(36);
    entry_->setStyleSheet(QStringLiteral("background-color: #C0C0C0; font: bold 9pt Arial;"));
    entry_->hide();
    // textEdited fires for typing but not for setText(), so filling the box does not come back as
    // an edit.
    connect(entry_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.editDirectEntry(text.toStdString()); });
    // The filter is a child of the box and is deleted with it. The commit comes before the repaint
    // so that the wheels draw the committed value.
    entry_->installEventFilter(new EntryKeys(entry_, [this] {
        model_.commitDirectEntry();
        entry_->hide();
        for (EncoderWheelView* v : wheels_)
            v->update();
    }));

    slider_->setObjectName(QStringLiteral("vsldrAdjust"));
    percentage_->setObjectName(QStringLiteral("lblPercentage"));
    name_->setObjectName(QStringLiteral("lblPropertyName"));
    for (QLabel* l : {percentage_, name_})
        l->setStyleSheet(QStringLiteral("color: white; font: 8pt Arial;"));
    slider_->hide();
    percentage_->hide();
    name_->hide();
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        if (syncing_)
            return;
        // The caption is read only after scroll(), so that it belongs to the new value.
        editor_.scroll(value);
        percentage_->setText(QString::fromStdString(editor_.slider().percentageCaption));
    });
    // Turned from the window's background, the slider steps by one and applies it.
    window.wheelRoutes().watch(*slider_);
    window.wheelRoutes().add(*slider_, [this](int32_t, int32_t rotation) {
        // setValue() runs the valueChanged handler above, and that handler applies the step. At
        // either end of the range the value stays put and nothing is applied.
        slider_->setValue(slider_->value() + (rotation < 1 ? -1 : 1));
        return true;
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        // The order matters: the editor finishes first, then labels and wheels are refreshed, and
        // sync() last copies the state these steps leave.
        editor_.release();
        palettes_.drawPresetLabels();
        // The wheels show the level the slider left.
        palettes_.ports().wheels->setWheelValuesFromValuemem();
        sync();
        window_.update();
    });

    shapeBox_->setObjectName(QStringLiteral("txtOffsetValue"));
    // QSpinBox stops at 99 by default, so without this range larger model values would be clamped
    // when sync() sets them.
    shapeBox_->setRange(0, 255);
    shapeBox_->hide();
    // The shape file rewritten and the shape run again.
    connect(shapeBox_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!syncing_)
            presses_.stepShiftChange(value);
    });

    presetPressed_ = window.presetPressed.subscribe(
        [this](int32_t index, int32_t mouse, int32_t shift) { presses_.press(index, mouse, shift); });
    presetReleased_ =
        window.presetReleased.subscribe([this](int32_t index, int32_t mouse) { presses_.release(index, mouse); });
    backgroundPressed_ =
        window.backgroundPressed.subscribe([this](int32_t mouse, double y) { backgroundPress(mouse, y); });
    synced_ = window.synced.subscribe([this] { sync(); });
    connect(window.btnReleaseToInit(), &QPushButton::clicked, this, [this] { presses_.undoClick(); });
}

// The controls and the last menu are children of the window, which deletes them, so nothing is
// freed here.
PaletteAdjustViews::~PaletteAdjustViews() = default;

// Places are left edges in twips. With a width of 12000 and a scroll bar of 240, wheels 0 to 3
// stand at 90, 810, 1530 and 2250, wheels 4 to 7 at 8880, 9600, 10320 and 11040, and wheels 8 to
// 10 at 4800, 5520 and 6240.
void PaletteAdjustViews::layoutWheels()
{
    // Four from the left, four ending at the right edge less the scroll bar, three centred.
    const int32_t width = palettes_.width();
    const int32_t scrollBar = pixelsToTwips(16);
    for (int32_t i = 0; i <= 3; ++i)
        wheelLeft_[static_cast<std::size_t>(i)] = kFirstWheelLeft + i * kWheelWidth;
    wheelLeft_[7] = width - kWheelWidth - scrollBar;
    // Runs downwards because each place is derived from its right-hand neighbour, starting at
    // wheel 7.
    for (int32_t i = 6; i >= 4; --i)
        wheelLeft_[static_cast<std::size_t>(i)] = wheelLeft_[static_cast<std::size_t>(i) + 1] - kWheelWidth;
    wheelLeft_[9] = (width - scrollBar) / 2 - kWheelWidth / 2;
    wheelLeft_[8] = wheelLeft_[9] - kWheelWidth;
    wheelLeft_[10] = wheelLeft_[9] + kWheelWidth;
}

void PaletteAdjustViews::showEncoderWheels(bool show)
{
    // Set before sync(), which reads it to show or hide the row. Turning the row on also closes a
    // typed entry, in the model as well as on screen.
    wheelsShown_ = show;
    if (show) {
        model_.hideDirectEntry();
        entry_->hide();
    }
    sync();
}

void PaletteAdjustViews::sync()
{
    // Stops a nested call, for instance one caused by a control changing while it is being filled.
    if (syncing_)
        return;
    syncing_ = true;
    // A zero in slot 7 means the row has not been laid out. The layout waits for a known width and
    // is then kept, while the top edge below is read afresh on each sync.
    if (wheelLeft_[7] == 0 && palettes_.width() > 0)
        layoutWheels();
    const int32_t top = palettes_.bottomRow().wheelTop;
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        EncoderWheelView* v = wheels_[i];
        v->move(twipsToPixels(wheelLeft_[i]), twipsToPixels(top));
        v->setVisible(wheelsShown_);
        if (wheelsShown_) {
            v->raise();
            v->update();
        }
    }
    // This only ever hides the box; the double-click handler is what opens it.
    if (!model_.directEntry().shown)
        entry_->hide();

    const OffsetEditor::Slider& s = editor_.slider();
    if (s.visible) {
        // The range goes first, since QSlider clamps a value to the range it has at that moment.
        slider_->setRange(s.min, s.max);
        slider_->setValue(s.value);
        slider_->setGeometry(pixels(s.slider));
        percentage_->setGeometry(pixels(s.percentageLabel));
        name_->setGeometry(pixels(s.nameLabel));
        percentage_->setText(QString::fromStdString(s.percentageCaption));
        name_->setText(QString::fromStdString(s.name));
        for (QWidget* w : {static_cast<QWidget*>(slider_), static_cast<QWidget*>(percentage_),
                           static_cast<QWidget*>(name_)}) {
            // Raised after the wheels, so the slider and its labels lie over them; the shape box
            // follows and ends on top.
            w->show();
            w->raise();
        }
    } else {
        slider_->hide();
        percentage_->hide();
        name_->hide();
    }
    const OffsetEditor::ShapeBox& box = editor_.shapeBox();
    shapeBox_->setVisible(box.visible);
    if (box.visible) {
        shapeBox_->setValue(box.value);
        shapeBox_->setGeometry(pixels(box.box));
        shapeBox_->raise();
    }
    // A return added between the guard and this line would leave the flag set, silencing both
    // value handlers and turning later syncs into no-ops.
    syncing_ = false;
}

QMenu* PaletteAdjustViews::fill(PaletteMenu menu)
{
    // The previous menu lives until the next fill, so lastMenu() and a chosen action stay valid
    // after the pop-up closes. On the first call the pointer is null and delete does nothing.
    delete lastMenu_;
    lastMenu_ = new QMenu(&window_);
    const UserMode mode = palettes_.services().ctx.mainState.mode();
    // The fixture list is built from the show's contents; the other menus depend on the user mode.
    std::vector<PaletteMenuItem> items = menu == PaletteMenu::FixtureList
                                             ? PaletteMenus::fixtureListItems(palettes_.services().ctx.show)
                                             : PaletteMenus::items(menu, mode);
    static const std::map<PaletteMenu, const char*> names{
        {PaletteMenu::Preset, "clkPresetMenuButton"}, {PaletteMenu::Groups, "clkGroups"},
        {PaletteMenu::Shapes, "clkShapes"},           {PaletteMenu::Rgb, "clkRGBMenu"},
        {PaletteMenu::Video, "Video"},                {PaletteMenu::Tab, "clkTabMenu"},
        {PaletteMenu::FixtureList, "clkFixtureList"}};
    const auto named = names.find(menu);
    if (named != names.end())
        lastMenu_->setObjectName(QString::fromLatin1(named->second));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const PaletteMenuItem& item = items[k];
        QAction* a = lastMenu_->addAction(QString::fromStdString(item.caption));
        a->setObjectName(QString::fromStdString(item.name));
        a->setEnabled(item.enabled);
        // The position in the list travels with the action, counted from 0: choosing the third
        // item hands 2 to trigger().
        a->setData(static_cast<int>(k));
    }
    return lastMenu_;
}

void PaletteAdjustViews::popMenu(PaletteMenu menu, int32_t /*index*/)
{
    QMenu* m = fill(menu);
    if (m->actions().isEmpty())
        return;
    // Either way a null result means dismissed. The enabled test matters for choice, which can
    // return a disabled action.
    QAction* chosen = choice ? choice(*m) : m->exec(QCursor::pos());
    if (!chosen || !chosen->isEnabled())
        return;
    menus_.trigger(chosen->objectName().toStdString(), chosen->data().toInt());
    // The triggered item may have changed the models, so the controls are read again.
    sync();
}

void PaletteAdjustViews::backgroundPress(int32_t mouse, double yTwips)
{
    // The press height and the window height are both in twips, so the model can compare them
    // directly.
    const PaletteMenu menu =
        PaletteMenus::backgroundMenu(mouse, yTwips, palettes_.height(), palettes_.isTabActive(PaletteTabButton::Live),
                                     palettes_.movingPresetIndex() > 0);
    if (menu == PaletteMenu::GroupSelect) {
        groupMenu.raise(QCursor::pos());
        return;
    }
    // Other results are dropped here without a pop-up.
    if (menu == PaletteMenu::FixtureList)
        popMenu(menu, 0);
}

} // namespace brillor
