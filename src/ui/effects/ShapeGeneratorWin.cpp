/*
 * Builds the FX tool window in code, sends the input of its controls to ShapeGeneratorModel,
 * FxToolControls or the chase panel of ColourEffects, and shows their state again. A control's
 * signal changes one of these, and sync() then copies their fields into the widgets. While that
 * copy runs syncing_ is set, so that sliders and radio buttons moved by it are not taken for user
 * input. build() has to come before connectAll() and the first sync(), which both use the widgets
 * it creates. Opening the library, saving a shape and the groups menu are only announced, for
 * subscribers to carry out.
 */
#include "ShapeGeneratorWin.h"

#include "engine/effects/ColourEffects.h"
#include "engine/effects/FxToolControls.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "ui/core/TwipsGeometry.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/ShapePicturePainter.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace brillor {

namespace {
// Twips of the design; the menu bar sits above the design's client area.
constexpr int32_t kWidth = 6120, kHeight = 7695, kMenu = 300;
// Side, in twips, of the square around the joystick's marker circle; goboLeft and goboTop give the
// square's top left corner.
constexpr int32_t kMarker = 255;

const char* const kPreCalculated[] = {"Circle", "Figure Eight", "Vertical Line", "Horizontal Line", "Atomic",
                                      "Wiggle", "Sine",         "PingPong",      "Diagonal",        "Random"};
const char* const kFxItems[] = {"CoSine Wave", "Sine Wave", "Wave 1", "Wave 2"};

QLineEdit* numberBox(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    e->setStyleSheet(QStringLiteral("background: white; color: black;"));
    return e;
}

// An up/down control: two small arrow buttons one above the other.
void arrows(QWidget* parent, QToolButton* (&pair)[2], const char* name, int32_t left, int32_t top)
{
    // Index 0 is the up arrow and 1 the down arrow, an order connectAll() relies on. Each is 150
    // twips high, so a pair at top 420 has its buttons at 420 and 570.
    for (int i = 0; i < 2; ++i) {
        pair[i] = placedInTwips(new QToolButton(parent), left, top + i * 150, 255, 150);
        pair[i]->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        pair[i]->setObjectName(QString::fromLatin1(name) + (i == 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
    }
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void choices(QWidget* parent, QRadioButton* (&options)[3], const char* name, int32_t left, int32_t top)
{
    // Radio buttons with the same parent exclude one another by default, so without a group of its
    // own for each set, choosing in Option1 would clear Option2. The index doubles as the model's
    // value: 0 Pan, 1 Tilt, 2 Both.
    auto* group = new QButtonGroup(parent);
    const char* captions[] = {"Pan", "Tilt", "Both"};
    for (int i = 0; i < 3; ++i) {
        options[i] = placedInTwips(new QRadioButton(QString::fromLatin1(captions[i]), parent), left + i * 800, top,
                                   780, 255);
        options[i]->setObjectName(QString::fromLatin1(name) + QString::number(i));
        options[i]->setStyleSheet(QStringLiteral("color: white;"));
        group->addButton(options[i], i);
    }
}

QComboBox* combo(QWidget* parent, const char* name, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    return c;
}

// Refills a box and puts its text back, since clear() drops both the items and the selection. An
// editable box shows the text even when no item matches; a fixed one selects the matching item, or
// nothing when findText() returns -1.
void setItems(QComboBox* box, const std::vector<std::string>& items, const std::string& text)
{
    box->clear();
    for (const std::string& item : items)
        box->addItem(QString::fromStdString(item));
    if (box->isEditable())
        box->setEditText(QString::fromStdString(text));
    else
        box->setCurrentIndex(box->findText(QString::fromStdString(text)));
}

void showPreview(QLabel* label, const EfxPreview& preview)
{
    // Drops an earlier picture first, which would otherwise stay in front of the new background
    // colour.
    label->clear();
    if (preview.kind == EfxPreview::Kind::Swatch) {
        // The low byte is red, so a colour of 255 gives the style #ff0000.
        const QColor c(preview.colour & 0xFF, (preview.colour >> 8) & 0xFF, (preview.colour >> 16) & 0xFF);
        label->setStyleSheet(QStringLiteral("background: %1;").arg(c.name()));
    } else {
        label->setStyleSheet(QStringLiteral("background: black;"));
        // Stretched to the label's size without keeping its proportions. A file that can't be
        // loaded gives an empty pixmap, and the black background stays.
        if (preview.kind == EfxPreview::Kind::Picture)
            label->setPixmap(QPixmap(QString::fromStdString(preview.picture.string())).scaled(label->size()));
    }
}
} // namespace

JoystickFrame::JoystickFrame(ShapeGeneratorModel& model, FxToolControls& controls, QWidget* parent)
    : QWidget(parent), model_(model), controls_(controls)
{
    setObjectName(QStringLiteral("Frame2"));
    setToolTip(QStringLiteral("Move the cirle to indicate the center of where the movement shape will be created"));
}

// The layers are painted from back to front: background and border, caption, axes, the shape, and
// the marker last so that the shape's lines can't cover it.
void JoystickFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x20, 0x20, 0x20));
    painter.setPen(Qt::gray);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("JOYSTICK"));
    // build() makes this widget kFrame twips on each side, so half of that is the centre where the
    // two axes cross. Another size there would need another centre here.
    const int mid = twipsToPixels(ShapePreview::kFrame / 2);
    painter.setPen(Qt::yellow);
    painter.drawLine(0, mid, width(), mid);
    painter.setPen(Qt::white);
    painter.drawLine(mid, 0, mid, height());
    paintShapePreview(painter, model_.preview, 2, Qt::white);
    painter.setPen(QPen(QColor(0x80, 0xC0, 0xFF), 2));
    painter.drawEllipse(QRect(twipsToPixels(controls_.goboLeft), twipsToPixels(controls_.goboTop),
                              twipsToPixels(kMarker), twipsToPixels(kMarker)));
}

// Presses and drags both end here. The test uses buttons(), the buttons held down, because a move
// event reports no button() of its own. The pixel position becomes twips, the unit in which
// paintEvent() reads the marker's place.
void JoystickFrame::press(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint p = event->position().toPoint();
    controls_.Frame2_Mouse(pixelsToTwips(p.x()), pixelsToTwips(p.y()));
    update();
}

void JoystickFrame::mousePressEvent(QMouseEvent* event) { press(event); }
void JoystickFrame::mouseMoveEvent(QMouseEvent* event) { press(event); }

ShapeGeneratorWin::ShapeGeneratorWin(ShapeGeneratorModel& model, FxToolControls& controls, ColourEffects& colour,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(model), controls_(controls), colour_(colour)
{
    setObjectName(QStringLiteral("ShapeGeneratorWin"));
    setWindowTitle(QStringLiteral("Advanced FX Tool"));
    setEffectWindowLook(this);
    // The menu bar's height is added to the design's: 7695 + 300 = 7995 twips, so the controls
    // moved down by kMenu in build() still fit.
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight + kMenu));
    build();
    connectAll();
    // The generators and the dialog redraw the preview; the boxes follow them.
    shapeRefreshed_ = model_.shapeRefreshed.subscribe([this] { sync(); });
    // A change in the chase panel refreshes the chase controls alone and leaves the shape boxes as
    // they are.
    efxChanged_ = colour_.panel.changed.subscribe([this] { syncEfx(); });
    sync();
}

// The panel lives in colour_ and not in this window, so the flag changeEvent() raised has to be
// taken back here. colour_ must therefore outlive the window.
ShapeGeneratorWin::~ShapeGeneratorWin()
{
    colour_.panel.visible = false;
}

void ShapeGeneratorWin::build()
{
    menu = new QMenuBar(this);
    // Where the desktop has a global menu bar, a native one would move there and leave the strip
    // reserved at the top of the window empty.
    menu->setNativeMenuBar(false);
    menu->setGeometry(0, 0, twipsToPixels(kWidth), twipsToPixels(kMenu));
    shapesClick = menu->addMenu(QStringLiteral("Shapes"));
    shapesClick->setObjectName(QStringLiteral("shapesClick"));
    preCalShapes = menu->addMenu(QStringLiteral("Pre Calculated Shapes"));
    preCalShapes->setObjectName(QStringLiteral("preCalShapes"));
    clkFXMenu = menu->addMenu(QStringLiteral("fxMenu"));
    clkFXMenu->setObjectName(QStringLiteral("clkFXMenu"));
    // Design positions count from below the menu bar, so each control adds y to its design top: y
    // + 120 is 420 twips from the window's upper edge. A control placed without y would sit 300
    // twips too high.
    const int32_t y = kMenu;

    // 1. The step range and the fixture offset.
    placedInTwips(whiteLabel(this, "lblFrom", "From Step"), 120, y + 150, 800, 255);
    fromChText = placedInTwips(numberBox(this, "fromChText", true), 930, y + 120, 600, 300);
    arrows(this, UpdnStart, "UpdnStart", 1540, y + 120);
    placedInTwips(whiteLabel(this, "lblTo", "TO"), 1920, y + 150, 300, 255);
    toChText = placedInTwips(numberBox(this, "toChText", true), 2240, y + 120, 600, 300);
    arrows(this, UpdnEnd, "UpdnEnd", 2850, y + 120);
    placedInTwips(whiteLabel(this, "lblOffset2", "Fixture Offset"), 3300, y + 150, 1200, 255);
    Offset2 = placedInTwips(numberBox(this, "Offset2", true), 4500, y + 120, 600, 300);
    arrows(this, UpDown2, "UpDown2", 5110, y + 120);

    // 2. The display: the JOYSTICK frame and "Refresh Shape".
    placedInTwips(whiteLabel(this, "lblDisplay", "Display"), 120, y + 540, 1000, 255);
    Frame2 = placedInTwips(new JoystickFrame(model_, controls_, this), 120, y + 780, ShapePreview::kFrame,
                           ShapePreview::kFrame);
    RefreshShape = placedInTwips(button(this, "RefreshShape", QStringLiteral("Refresh Shape")), 120, y + 3420, 2580,
                                 375);

    // 3. Rotation.
    placedInTwips(whiteLabel(this, "lblRotation", "Rotation"), 2880, y + 540, 1500, 255);
    placedInTwips(whiteLabel(this, "lblOffsettxt", "Fixture Offset"), 2880, y + 840, 1300, 255);
    Offsettxt = placedInTwips(numberBox(this, "Offsettxt", false), 4200, y + 810, 900, 300);
    arrows(this, UpDown1, "UpDown1", 5110, y + 810);
    placedInTwips(whiteLabel(this, "lblRotatePan", "Rotate Pan"), 2880, y + 1230, 1300, 255);
    RotateTXT = placedInTwips(numberBox(this, "RotateTXT", false), 4200, y + 1200, 900, 300);
    arrows(this, UpDown3, "UpDown3", 5110, y + 1200);
    placedInTwips(whiteLabel(this, "lblRotateTilt", "Rotate Tilt"), 2880, y + 1620, 1300, 255);
    RotateYTxt = placedInTwips(numberBox(this, "RotateYTxt", false), 4200, y + 1590, 900, 300);
    arrows(this, UpDown4, "UpDown4", 5110, y + 1590);
    Command1 = placedInTwips(button(this, "Command1", QStringLiteral("Apply Rotation")), 2880, y + 2010, 2500, 375);

    // 4. Size.
    placedInTwips(whiteLabel(this, "lblSize", "Size"), 2880, y + 2520, 1000, 255);
    ShapeSize = placedInTwips(new QSlider(Qt::Horizontal, this), 2880, y + 2790, 3000, 300);
    ShapeSize->setObjectName(QStringLiteral("ShapeSize"));
    // Setting the range lifts the slider from its initial 0 to 1, which emits valueChanged. As
    // connectAll() has not run yet, that 1 does not overwrite the model's size.
    ShapeSize->setRange(1, 200);
    choices(this, Option2, "Option2", 2880, y + 3120);
    SmallerBtn = placedInTwips(button(this, "SmallerBtn", QStringLiteral("smaller")), 2880, y + 3420, 1200, 375);
    LargerBtn = placedInTwips(button(this, "LargerBtn", QStringLiteral("larger")), 4200, y + 3420, 1200, 375);

    // 5. Channel step shift, colour effects and the movement shift.
    placedInTwips(whiteLabel(this, "lblChannelType", "Select Channel Type"), 120, y + 3960, 1800, 255);
    Combo1 = placedInTwips(combo(this, "Combo1", false), 120, y + 4230, 1800, 315);
    Command2 = placedInTwips(button(this, "Command2", QStringLiteral("Channel StepShift")), 2040, y + 4200, 1800, 375);
    cmdFxCreate = placedInTwips(button(this, "cmdFxCreate", QStringLiteral("FX Create")), 3960, y + 4200, 1400, 375);
    placedInTwips(whiteLabel(this, "lblStepOffset", "Step Offset"), 120, y + 4710, 1100, 255);
    ShiftTxt = placedInTwips(numberBox(this, "ShiftTxt", true), 1260, y + 4680, 660, 300);
    arrows(this, UpDown5, "UpDown5", 1930, y + 4680);
    placedInTwips(whiteLabel(this, "lblMovementType", "Select Movement Type"), 2400, y + 4710, 1900, 255);
    choices(this, Option1, "Option1", 2400, y + 5010);
    ShiftShape = placedInTwips(button(this, "ShiftShape", QStringLiteral("Shift Movement FX")), 120, y + 5340, 2580,
                               375);
    cmdGenShape = placedInTwips(button(this, "cmdGenShape", QStringLiteral("Movement FX")), 2880, y + 5340, 2500, 375);

    // 6. The channel chase.
    placedInTwips(whiteLabel(this, "lblChase", "Channel Chase EFX"), 120, y + 5880, 2000, 255);
    placedInTwips(whiteLabel(this, "lblEfxChannel", "EFX  Channel"), 120, y + 6180, 1200, 255);
    cmbChannelList = placedInTwips(combo(this, "cmbChannelList", false), 1380, y + 6150, 1800, 315);
    CmdCreateChase = placedInTwips(button(this, "CmdCreateChase", QStringLiteral("Create Chase")), 3360, y + 6120,
                                   2000, 375);
    placedInTwips(whiteLabel(this, "lblValue1", "Value 1"), 120, y + 6630, 700, 255);
    cmbValue1 = placedInTwips(combo(this, "cmbValue1", true), 840, y + 6600, 1500, 315);
    sldrLowValue = placedInTwips(new QSlider(Qt::Horizontal, this), 2400, y + 6600, 2400, 300);
    sldrLowValue->setObjectName(QStringLiteral("sldrLowValue"));
    preview1 = placedInTwips(new QLabel(this), 4920, y + 6570, 360, 360);
    placedInTwips(whiteLabel(this, "lblValue2", "Value 2"), 120, y + 7080, 700, 255);
    cmbValue2 = placedInTwips(combo(this, "cmbValue2", true), 840, y + 7050, 1500, 315);
    sldrHighValue = placedInTwips(new QSlider(Qt::Horizontal, this), 2400, y + 7050, 2400, 300);
    sldrHighValue->setObjectName(QStringLiteral("sldrHighValue"));
    preview2 = placedInTwips(new QLabel(this), 4920, y + 7020, 360, 360);
    for (QSlider* s : {sldrLowValue, sldrHighValue})
        s->setRange(0, 255);
}

void ShapeGeneratorWin::connectAll()
{
    // Wraps a command so that sync() follows it and the widgets show what it changed. The action
    // is copied into the slot, so whatever it captured by value is still there after connectAll()
    // has returned.
    auto run = [this](auto&& action) {
        return [this, action] {
            action();
            sync();
        };
    };
    // Menus.
    QAction* a = shapesClick->addAction(QStringLiteral("Apply Shape ( start at step 1 )"));
    a->setObjectName(QStringLiteral("loadshape"));
    // The flag tells subscribers where the shape goes: false here to start at step 1, true in the
    // next entry to append.
    connect(a, &QAction::triggered, this, [this] {
        openLibrary.raise(false);
    });
    a = shapesClick->addAction(QStringLiteral("Apply Shape (append to last step )"));
    a->setObjectName(QStringLiteral("loadshapeappend"));
    connect(a, &QAction::triggered, this, [this] {
        openLibrary.raise(true);
    });
    a = shapesClick->addAction(QStringLiteral("Save Shape ( of selected fixture )"));
    a->setObjectName(QStringLiteral("saveshape"));
    connect(a, &QAction::triggered, this, [this] {
        saveShape.raise();
    });
    a = shapesClick->addAction(QStringLiteral("Close Window"));
    a->setObjectName(QStringLiteral("closeWindow"));
    connect(a, &QAction::triggered, this, &QWidget::close);
    for (const char* item : kPreCalculated) {
        QAction* entry = preCalShapes->addAction(QString::fromLatin1(item));
        // The menu caption is also the argument the model receives, so rewording an entry changes
        // what is asked of it. Capturing the bare pointer is enough, as it points to a string
        // literal that lasts as long as the program.
        connect(entry, &QAction::triggered, this, run([this, item] { model_.preCalShapes(item); }));
    }
    for (const char* item : kFxItems) {
        QAction* entry = clkFXMenu->addAction(QString::fromLatin1(item));
        connect(entry, &QAction::triggered, this, run([this, item] { colour_.fxMenu(item); }));
    }
    // The button opens the same menu as the menu bar, at its own lower left corner. popup()
    // expects screen coordinates, hence mapToGlobal().
    connect(cmdGenShape, &QPushButton::clicked, this,
            [this] { preCalShapes->popup(cmdGenShape->mapToGlobal(QPoint(0, cmdGenShape->height()))); });
    connect(cmdFxCreate, &QPushButton::clicked, this,
            [this] { clkFXMenu->popup(cmdFxCreate->mapToGlobal(QPoint(0, cmdFxCreate->height()))); });

    // Arrows.
    auto pair = [this, run](QToolButton* (&buttons)[2], void (FxToolControls::*arrow)(bool)) {
        // The first button passes true for up, the second false for down. The member function
        // pointer is copied into each slot, so one helper serves all the pairs.
        connect(buttons[0], &QToolButton::clicked, this, run([this, arrow] { (controls_.*arrow)(true); }));
        connect(buttons[1], &QToolButton::clicked, this, run([this, arrow] { (controls_.*arrow)(false); }));
    };
    pair(UpdnStart, &FxToolControls::UpdnStart);
    pair(UpdnEnd, &FxToolControls::UpdnEnd);
    // Both fixture offset pairs call the same function, so UpDown1 and UpDown2 have the same
    // effect whichever is pressed.
    pair(UpDown1, &FxToolControls::UpDownFixtureOffset);
    pair(UpDown2, &FxToolControls::UpDownFixtureOffset);
    pair(UpDown3, &FxToolControls::UpDown3);
    pair(UpDown4, &FxToolControls::UpDown4);
    pair(UpDown5, &FxToolControls::UpDown5);

    // Typed boxes.
    connect(Offsettxt, &QLineEdit::textEdited, this, [this](const QString& t) { model_.Offsettxt = t.toStdString(); });
    // textEdited reports typing but not setText(), so the sync() here can rewrite boxes without
    // calling back in. This box goes through controls_ and may change other fields, hence the
    // sync(); the other two typed boxes only store their text in the model.
    connect(RotateTXT, &QLineEdit::textEdited, this, [this](const QString& t) {
        controls_.RotateTXT_Change(t.toStdString());
        sync();
    });
    connect(RotateYTxt, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.RotateYTxt = t.toStdString(); });
    for (QLineEdit* box : {fromChText, toChText, Offset2, Offsettxt, RotateTXT, RotateYTxt})
        box->installEventFilter(this);

    // Commands.
    connect(RefreshShape, &QPushButton::clicked, this, run([this] { model_.RefreshShape_Click(); }));
    connect(Command1, &QPushButton::clicked, this, run([this] { model_.Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this, run([this] { model_.Command2_Click(); }));
    connect(ShiftShape, &QPushButton::clicked, this, run([this] { model_.ShiftShape_Click(); }));
    connect(LargerBtn, &QPushButton::clicked, this, run([this] { model_.LargerBtn_Click(); }));
    connect(SmallerBtn, &QPushButton::clicked, this, run([this] { model_.SmallerBtn_Click(); }));
    // Dragging only stores the size. The model's ShapeSize_MouseUp() runs once, on release, and
    // not for every value passed on the way.
    connect(ShapeSize, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_)
            model_.ShapeSize = v;
    });
    connect(ShapeSize, &QSlider::sliderReleased, this, run([this] { model_.ShapeSize_MouseUp(); }));
    // textActivated comes only from a choice by the user, so the refilling in setItems() can't
    // reach the model this way and no syncing_ test is needed.
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString& t) { model_.Combo1 = t.toStdString(); });
    for (int i = 0; i < 3; ++i) {
        // A new choice toggles two buttons, and only the one switched on may store its index.
        // Going from Pan to Tilt, button 0 reports false and is ignored, then or before that
        // button 1 reports true and Option1 becomes 1.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !syncing_)
                model_.Option1 = i;
        });
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !syncing_)
                model_.Option2 = i;
        });
    }

    // The channel chase.
    EfxPanel& panel = colour_.panel;
    // The text is stored first because the click function takes no argument and can find the
    // choice only in the panel. The captured reference names the panel inside colour_, not a
    // local, so it stays valid after this function ends. The display follows when the panel raises
    // changed.
    connect(cmbChannelList, &QComboBox::textActivated, this, [this, &panel](const QString& t) {
        panel.channelText = t.toStdString();
        panel.cmbChannelList_Click();
    });
    connect(cmbValue1, &QComboBox::textActivated, this, [&panel](const QString& t) {
        panel.value1.text = t.toStdString();
        panel.cmbValue1_Click();
    });
    connect(cmbValue2, &QComboBox::textActivated, this, [&panel](const QString& t) {
        panel.value2.text = t.toStdString();
        panel.cmbValue2_Click();
    });
    // valueChanged also fires for setValue(), so without the test syncEfx() would send the value
    // it is showing back to the panel as a scroll.
    connect(sldrLowValue, &QSlider::valueChanged, this, [this, &panel](int v) {
        if (!syncing_)
            panel.sldrLowValue_Scroll(v);
    });
    connect(sldrHighValue, &QSlider::valueChanged, this, [this, &panel](int v) {
        if (!syncing_)
            panel.sldrHighValue_Scroll(v);
    });
    connect(CmdCreateChase, &QPushButton::clicked, this, run([this] { colour_.createChannelChase(); }));
}

void ShapeGeneratorWin::setKeyFilter(HotKeyFilter* filter)
{
    // The filter watches the window's widgets; the boxes' own handling (installed before
    // it) runs after it, so the window sees each key before the box does.
    if (filter)
        filter->watch(*this);
}

// Reports focus and key events of the six boxes to controls_. An object that is not in the table
// matches nothing and goes straight to the base class. The base class returns false, so the box
// still receives the event; this function listens and does not consume.
bool ShapeGeneratorWin::eventFilter(QObject* watched, QEvent* event)
{
    using Box = FxToolControls::Box;
    const std::pair<QLineEdit*, Box> boxes[] = {{fromChText, Box::fromChText}, {toChText, Box::toChText},
                                                {Offset2, Box::Offset2},       {Offsettxt, Box::Offsettxt},
                                                {RotateTXT, Box::RotateTXT},   {RotateYTxt, Box::RotateYTxt}};
    for (const auto& [edit, box] : boxes) {
        if (watched != edit)
            continue;
        switch (event->type()) {
        case QEvent::FocusIn:
            controls_.gotFocus(box);
            break;
        case QEvent::FocusOut:
            controls_.lostFocus(box);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool digit = key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9;
            // Keys without text, such as the arrows or Shift, and keys in read-only boxes don't
            // count as typing. Backspace and minus do have text and arrive with digit false. The
            // line edit has not taken the key yet, so a sync() here changes the text to which the
            // key is then applied.
            if (!edit->isReadOnly() && !key->text().isEmpty() && controls_.keyTyped(box, digit))
                sync();
            if (box == Box::RotateTXT)
                controls_.RotateTXT_Key();
            break;
        }
        case QEvent::KeyRelease:
            // By the release the box has handled the key and textEdited has passed the new text
            // on, so this call comes after the change, whereas the one on the press comes before
            // it.
            if (box == Box::RotateTXT)
                controls_.RotateTXT_Key();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShapeGeneratorWin::changeEvent(QEvent* event)
{
    // ActivationChange comes when the window gains activation and also when it loses it;
    // isActiveWindow() picks out the gain. sync() comes after Form_Activate(), so the widgets show
    // the state that call leaves behind.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        colour_.panel.visible = true;
        controls_.Form_Activate();
        sync();
    }
    QWidget::changeEvent(event);
}

void ShapeGeneratorWin::mousePressEvent(QMouseEvent* event)
{
    // Reached by presses on the window's bare area and by those a child widget ignored; a child
    // that accepts its press, as the joystick frame does, keeps it.
    if (event->button() == Qt::RightButton)
        groupsMenu.raise();
    QWidget::mousePressEvent(event);
}

void ShapeGeneratorWin::sync()
{
    // Set for the whole copy, because setValue() and setChecked() emit the same signals as a
    // user's action and a half-copied state would be written back to the model.
    syncing_ = true;
    auto text = [](QLineEdit* box, const std::string& value) {
        // Equal text is left alone, since setText() moves the cursor to the end and would disturb
        // someone typing in the middle of a number.
        if (box->text().toStdString() != value)
            box->setText(QString::fromStdString(value));
    };
    text(fromChText, model_.fromChText);
    text(toChText, model_.toChText);
    text(Offset2, model_.Offset2);
    text(Offsettxt, model_.Offsettxt);
    text(RotateTXT, model_.RotateTXT);
    text(RotateYTxt, model_.RotateYTxt);
    text(ShiftTxt, model_.ShiftTxt);
    // The slider clamps to its range of 1 to 200: a model size of 250 shows as 200, while the
    // model keeps 250 because syncing_ blocks the write back.
    ShapeSize->setValue(model_.ShapeSize);
    for (int i = 0; i < 3; ++i) {
        // In an exclusive group the checked button ignores setChecked(false) and is cleared when
        // another is checked. From Pan to Both, the call for 0 does nothing and the call for 2
        // moves the mark.
        Option1[i]->setChecked(model_.Option1 == i);
        Option2[i]->setChecked(model_.Option2 == i);
    }
    Command2->setText(QString::fromStdString(controls_.Command2Caption));
    ShiftShape->setText(QString::fromStdString(controls_.ShiftShapeCaption));
    setItems(Combo1, controls_.Combo1List, model_.Combo1);
    syncing_ = false;
    // The chase controls come last, with syncing_ already cleared, as syncEfx() sets and restores
    // the flag for itself.
    syncEfx();
    Frame2->update();
}

void ShapeGeneratorWin::syncEfx()
{
    // The earlier value is restored instead of plain false, so a call arriving while sync() is
    // still copying does not end its protection early.
    const bool was = syncing_;
    syncing_ = true;
    const EfxPanel& panel = colour_.panel;
    setItems(cmbChannelList, panel.channelList, panel.channelText);
    setItems(cmbValue1, panel.value1.list, panel.value1.text);
    setItems(cmbValue2, panel.value2.list, panel.value2.text);
    cmbValue1->setEnabled(panel.value1.enabled);
    cmbValue2->setEnabled(panel.value2.enabled);
    sldrLowValue->setValue(panel.sldrLowValue);
    sldrHighValue->setValue(panel.sldrHighValue);
    showPreview(preview1, panel.preview1);
    showPreview(preview2, panel.preview2);
    syncing_ = was;
}

} // namespace brillor
