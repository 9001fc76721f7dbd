/*
 * Builds the Joystick tab's widgets once and from then on copies model state into them. Input runs
 * from the sliders and lock buttons to the tab's shapes and buttons models, and sync() brings
 * places, captions and values back. The palette controller's changed notice drives followTab(),
 * which sizes and syncs the view when its tab is active and hides it otherwise.
 */
#include "ui/palettes/JoystickTabView.h"

#include "engine/palettes/JoystickTab.h"
#include "engine/palettes/PaletteController.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/palettes/frmJoystick.h"
#include "ui/palettes/PaletteWheelRoutes.h"
#include "ui/palettes/frmMove.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/palettes/frmShapeGenrator.h"

#include <QLabel>
#include <QSlider>

namespace brillor {

namespace {
QRect pixels(const TwipRect& r)
{
    return QRect(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width), twipsToPixels(r.height));
}

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

QSlider* slider(QWidget* parent, const char* name, Qt::Orientation orientation)
{
    auto* s = new QSlider(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 255);
    // Set before the constructor connects valueChanged, so this start value never reaches the
    // model; sync() replaces it with the model's size.
    s->setValue(64);
    s->setFocusPolicy(Qt::NoFocus);
    return s;
}

SkinnedButton* lockButton(QWidget* parent, const char* name)
{
    auto* b = new SkinnedButton(QStringLiteral("Unlocked"), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

JoystickTabView::JoystickTabView(JoystickTab& tab, PaletteController& palettes, frmPalettes& window)
    : QWidget(&window), tab_(tab), palettes_(palettes), pad_(new frmJoystick(tab, this)), sizeX_(slider(this, "sizeX", Qt::Horizontal)),
      sizeY_(slider(this, "sizeY", Qt::Vertical)), lblPan_(label(this, "lblPan", "000:PAN:000")),
      lblTilt_(label(this, "lblTilt", "000:TILT:000")), lblFixtureName_(label(this, "lblFixtureName", "Move over Fixture")),
      cLockPan_(lockButton(this, "cLockPan")), cLockTilt_(lockButton(this, "cLockTilt")), move_(new frmMove(tab, this)),
      shapes_(new frmShapeGenrator(tab, this))
{
    setObjectName(QStringLiteral("JoystickTab"));
    // The window's encoder-wheel ground stays covered: the tab shows no wheels.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(24, 24, 24));
    setPalette(ground);
    // The window's scroller leaves it where it is.
    setProperty("tag", QStringLiteral("nomove"));
    for (QSlider* s : {sizeX_, sizeY_}) {
        // Press and release bracket a drag for the model, with the value changes arriving in
        // between; stepSize() imitates the same sequence.
        connect(s, &QSlider::sliderPressed, this, [this] { tab_.shapes.sizeMouseDown(); });
        connect(s, &QSlider::sliderReleased, this, [this] { tab_.shapes.sizeMouseUp(); });
    }
    connect(sizeX_, &QSlider::valueChanged, this, [this](int v) { tab_.shapes.sizeX_Change(v); });
    // The model may move sizeX along with sizeY, so the X slider is read back after the change.
    // Its signals are blocked, or the copy would run sizeX_Change() as if the operator had dragged
    // it.
    connect(sizeY_, &QSlider::valueChanged, this, [this](int v) {
        tab_.shapes.sizeY_Change(v);
        const QSignalBlocker quiet(sizeX_);
        sizeX_->setValue(tab_.shapes.sizeX);
    });
    connect(cLockPan_, &QPushButton::clicked, this, [this] {
        // The click goes to the model first; sync() then takes caption and colour from the
        // resulting lock state, so the button keeps no state that could differ.
        tab_.buttons.cLockPan_Click();
        sync();
    });
    connect(cLockTilt_, &QPushButton::clicked, this, [this] {
        tab_.buttons.cLockTilt_Click();
        sync();
    });
    lower();
    for (QSlider* size : {sizeX_, sizeY_}) {
        // Both calls are needed: watch() records the pointer's passage over the slider, and add()
        // says what a turn does there. Returning true ends the routing, so no later control
        // receives the same turn.
        window.wheelRoutes().watch(*size);
        window.wheelRoutes().add(*size, [this, size](int32_t, int32_t rotation) {
            stepSize(*size, rotation);
            return true;
        });
    }
    // The constructor does not call followTab() itself, so placing and filling the controls waits
    // for a notice or a direct call.
    paletteChanged_ = palettes_.changed.subscribe([this] { followTab(); });
}

void JoystickTabView::followTab()
{
    const bool shown = palettes_.isTabActive(PaletteTabButton::Joystick);
    if (shown) {
        // The size is taken from the parent on each notice while the tab is shown, so a resized
        // window is covered again at the next one. Syncing before setVisible() means the view
        // appears with current contents.
        setGeometry(0, 0, parentWidget()->width(), parentWidget()->height());
        sync();
        lower();
    }
    setVisible(shown);
}

void JoystickTabView::stepSize(QSlider& slider, int32_t rotation)
{
    tab_.shapes.sizeMouseDown();
    // setValue() raises valueChanged, which carries the step to the model. From 64, a rotation of
    // 120 gives 65 and -120 gives 63; zero also counts as down. QSlider clamps to 0..255, so at an
    // end no change is raised, though the grab and release still run.
    slider.setValue(slider.value() + (rotation < 1 ? -1 : 1));
    tab_.shapes.sizeMouseUp();
}

void JoystickTabView::sync()
{
    const JoystickLayout& l = tab_.layout();
    pad_->setGeometry(pixels(l.pad));
    sizeX_->setGeometry(pixels(l.sizeX));
    sizeY_->setGeometry(pixels(l.sizeY));
    lblPan_->setGeometry(pixels(l.lblPan));
    lblTilt_->setGeometry(pixels(l.lblTilt));
    cLockPan_->setGeometry(pixels(l.cLockPan));
    cLockTilt_->setGeometry(pixels(l.cLockTilt));
    lblFixtureName_->setGeometry(pixels(l.lblFixtureName));
    move_->setGeometry(pixels(l.frmMove));
    shapes_->setGeometry(pixels(l.frmShapeGenrator));

    const JoystickPad& pad = tab_.pad;
    lblPan_->setText(QString::fromStdString(pad.lblPan()));
    lblTilt_->setText(QString::fromStdString(pad.lblTilt()));
    lblFixtureName_->setText(QString::fromStdString(pad.lblFixtureName()));
    const MovementButtons& m = tab_.buttons;
    cLockPan_->setText(QString::fromStdString(MovementButtons::lockCaption(m.panLocked())));
    cLockPan_->setThemeColour(MovementButtons::lockColour(m.panLocked()));
    cLockTilt_->setText(QString::fromStdString(MovementButtons::lockCaption(m.tiltLocked())));
    cLockTilt_->setThemeColour(MovementButtons::lockColour(m.tiltLocked()));
    {
        // These values come from the model, so both sliders stay silent while they are set;
        // otherwise each copy would return as an operator's change. The block ends with this
        // scope.
        const QSignalBlocker quietX(sizeX_);
        const QSignalBlocker quietY(sizeY_);
        sizeX_->setValue(tab_.shapes.sizeX);
        sizeY_->setValue(tab_.shapes.sizeY);
    }
    move_->sync();
    shapes_->sync();
    pad_->update();
}

} // namespace brillor
