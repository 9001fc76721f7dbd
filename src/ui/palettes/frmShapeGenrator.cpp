/*
 * Lays out the shape controls and ties them to the joystick tab's model in both directions. An
 * edit or click runs a lambda that calls the matching handler on tab_.shapes, or on tab_.buttons
 * for the flip; spin box values travel as text. In the other direction sync() copies the model's
 * text into the widgets with their signals blocked, so showing a value does not count as an edit.
 * The tab is held by reference and must outlive the frame.
 */
#include "ui/palettes/frmShapeGenrator.h"

#include "engine/palettes/JoystickTab.h"
#include "ui/core/SkinnedButton.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include <numbers>

namespace brillor {

namespace {

QSpinBox* box(QWidget* parent, const char* name, int min, int max, int step, int value)
{
    // The range is set before the value because a spin box clamps setValue() to the range it has
    // at that moment.
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

// Text that does not start with a number gives 0 and trailing characters are dropped: "12x" reads
// as 12.
int valueOf(const std::string& text) { return std::atoi(text.c_str()); }
} // namespace

QPixmap frmShapeGenrator::shapePicture(int k)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 220, 120));
    // The closed curves divide by 24, putting the dots 15 degrees apart with none on top of the
    // first. The lines divide by 23 instead, so that i = 0 gives -1 and i = 23 gives exactly 1.
    constexpr int kDots = 24;
    for (int i = 0; i < kDots; ++i) {
        const double a = 2 * std::numbers::pi * i / kDots;
        double x = 0, y = 0;
        switch (k) {
        case 0: x = std::cos(a); y = std::sin(a); break;
        case 1: x = std::sin(a); y = std::sin(2 * a) / 1.2; break;
        case 2: x = 2.0 * i / (kDots - 1) - 1; y = 0.6 * std::sin(2 * a); break;
        case 3: y = 2.0 * i / (kDots - 1) - 1; break;
        default: x = 2.0 * i / (kDots - 1) - 1; break;
        }
        // x and y stay within -1 to 1, so centres lie between 5 and 43 and the 1.8 pixel dots fit
        // inside the 48 pixel picture.
        p.drawEllipse(QPointF(24 + 19 * x, 24 + 19 * y), 1.8, 1.8);
    }
    return pm;
}

frmShapeGenrator::frmShapeGenrator(JoystickTab& tab, QWidget* parent)
    : QFrame(parent), lstPrecaluculatedShapes(panelButton(this, "lstPrecaluculatedShapes", QStringLiteral("Circle"))),
      txtTotalSteps(box(this, "txtTotalSteps", 4, 100, 1, 20)), txtRotation(box(this, "txtRotation", -360, 360, 10, 90)),
      txtStepShift(box(this, "txtStepShift", 0, 100, 1, 1)), txtFixtureOffset(box(this, "txtFixtureOffset", 0, 100, 1, 1)),
      lstApplyOffset(panelButton(this, "lstApplyOffset", QStringLiteral("Apply Offset"))),
      lstApplyRotation(panelButton(this, "lstApplyRotation", QStringLiteral("Apply Rotation"))),
      command360Flip(panelButton(this, "command360Flip", QStringLiteral("360 Flip"))), tab_(tab)
{
    setObjectName(QStringLiteral("frmShapeGenrator"));
    setFrameShape(QFrame::Box);
    setStyleSheet(QStringLiteral("QFrame#frmShapeGenrator { border: 1px solid #505050; } QLabel { color: #c0c0c0; }"));
    std::vector<SkinnedButton::Item> items;
    for (std::string_view name : ShapeControls::kListOrder)
        items.push_back({QString::fromUtf8(name.data(), static_cast<int>(name.size())), {}, {}});
    lstPrecaluculatedShapes->setItems(std::move(items));
    lstPrecaluculatedShapes->setThemeColour(0x404040);
    // The model is told the caption of the chosen item, not its index, so the captions must stay
    // the names from kListOrder.
    connect(lstPrecaluculatedShapes, &SkinnedButton::itemChosen, this, [this](int index) {
        tab_.shapes.lstPrecaluculatedShapes_ItemSelected(lstPrecaluculatedShapes->items()[static_cast<std::size_t>(index)]
                                                             .caption.toStdString());
    });
    for (int k = 0; k < 5; ++k) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("imgShape"));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setProperty("index", k);
        b->setIcon(QIcon(shapePicture(k)));
        b->setIconSize(QSize(48, 48));
        b->setToolTip(QString::fromUtf8(ShapeControls::kListOrder[static_cast<std::size_t>(k)].data()));
        // k is captured by value; each button needs its own number after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, k] { tab_.shapes.imgShape_Click(k); });
        imgShape[static_cast<std::size_t>(k)] = b;
    }
    const char* captions[] = {"Total Steps", "Rotation", "Step Shift", "Fixture Offset"};
    for (std::size_t i = 0; i < captions_.size(); ++i)
        captions_[i] = new QLabel(QString::fromLatin1(captions[i]), this);
    auto text = [](int v) { return std::to_string(v); };
    // Connected only after box() has set the starting values, so building the frame does not run
    // the change handlers.
    connect(txtTotalSteps, &QSpinBox::valueChanged, this, [this, text](int v) { tab_.shapes.txtTotalSteps_Change(text(v)); });
    connect(txtRotation, &QSpinBox::valueChanged, this, [this, text](int v) { tab_.shapes.txtRotation_Change(text(v)); });
    connect(txtStepShift, &QSpinBox::valueChanged, this, [this, text](int v) { tab_.shapes.txtStepShift_Change(text(v)); });
    connect(txtFixtureOffset, &QSpinBox::valueChanged, this,
            [this, text](int v) { tab_.shapes.txtFixtureOffset_Change(text(v)); });
    connect(lstApplyOffset, &QPushButton::clicked, this, [this] { tab_.shapes.lstApplyOffset_Click(); });
    connect(lstApplyRotation, &QPushButton::clicked, this, [this] { tab_.shapes.lstApplyRotation_Click(); });
    // The flip runs first and follow() comes after it, so follow() works on the state the flip has
    // left.
    connect(command360Flip, &QPushButton::clicked, this, [this] {
        tab_.buttons.command360Flip_Click();
        tab_.follow(false);
    });
}

void frmShapeGenrator::sync()
{
    const ShapeControls& s = tab_.shapes;
    lstPrecaluculatedShapes->setText(QString::fromStdString(s.caption));
    const std::pair<QSpinBox*, const std::string*> boxes[] = {{txtTotalSteps, &s.txtTotalSteps},
                                                              {txtRotation, &s.txtRotation},
                                                              {txtStepShift, &s.txtStepShift},
                                                              {txtFixtureOffset, &s.txtFixtureOffset}};
    for (const auto& [b, value] : boxes) {
        // The blocker lasts for one pass of the loop. Without it setValue() would emit
        // valueChanged and write the number back into the model; a value outside the box's range
        // is shown clamped while the model keeps its own text.
        const QSignalBlocker quiet(b);
        b->setValue(valueOf(*value));
    }
}

void frmShapeGenrator::resizeEvent(QResizeEvent* event)
{
    // Places everything from the top down with y as the running edge and a 6 pixel margin on both
    // sides. At a width of 262, w is 250 and each picture is (250 - 16) / 5 = 46 pixels; y goes
    // from 36 for the pictures to 90 for the first box, 194 for the apply buttons and 224 for the
    // flip.
    QFrame::resizeEvent(event);
    const int w = width() - 12;
    int y = 6;
    lstPrecaluculatedShapes->setGeometry(6, y, w, 24);
    y += 30;
    // Four gaps of 4 pixels are taken off before dividing by five; the side is then held between
    // 20 and 52 pixels.
    const int pic = std::min(52, std::max(20, (w - 4 * 4) / 5));
    for (int k = 0; k < 5; ++k)
        imgShape[static_cast<std::size_t>(k)]->setGeometry(6 + k * (pic + 4), y, pic, pic);
    y += pic + 8;
    QSpinBox* boxes[] = {txtTotalSteps, txtRotation, txtStepShift, txtFixtureOffset};
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        captions_[i]->setGeometry(6, y, w / 2, 22);
        // Using w - w / 2 gives the odd pixel to the right column: a w of 251 splits into 125 and
        // 126.
        boxes[i]->setGeometry(6 + w / 2, y, w - w / 2, 22);
        y += 26;
    }
    lstApplyOffset->setGeometry(6, y, w / 2 - 2, 24);
    lstApplyRotation->setGeometry(6 + w / 2 + 2, y, w - w / 2 - 2, 24);
    y += 30;
    command360Flip->setGeometry(6, y, w, 24);
}

} // namespace brillor
