/*
 * Edits a list of colours and shows a stripe preview of it, with the model holding the state and
 * doing the work. Clicks and slider moves go to the model, and sync() copies the model back into
 * the widgets. While it does so syncing_ is set, because moving a slider from code raises the same
 * valueChanged as the user does. Positions are given in twips and turned into pixels, and colour
 * labels are added or dropped at the end of the list to match the model's count.
 */
#include "frmRGBEditor.h"

#include "StripePainter.h"
#include "engine/effects/RgbEditorModel.h"
#include "ui/core/TwipsGeometry.h"
#include "ui/effects/EffectWindowLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace brillor {

namespace {
// Sizes in twips: at 15 to the pixel the body is 303 by 350 pixels.
constexpr int32_t kWidth = 4545, kHeight = 5250;
constexpr int32_t kLabelWidth = 945, kLabelHeight = 390;



QSlider* slider(QWidget* parent, const char* name, Qt::Orientation orientation = Qt::Horizontal)
{
    auto* s = new QSlider(orientation, parent);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

// The lowest byte is red and the third blue, so 255 gives #ff0000 and 16711680 gives #0000ff.
QString cssColour(int32_t windowsColour)
{
    return QColor(windowsColour & 255, (windowsColour >> 8) & 255, (windowsColour >> 16) & 255).name();
}
} // namespace

frmRGBEditor::frmRGBEditor(RgbEditorModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("frmRGBEditor"));
    setWindowTitle(QStringLiteral("L.E.D. / RGB Editor"));
    // Closing unloads the window; the model keeps the list for the next one.
    setAttribute(Qt::WA_DeleteOnClose);
    setEffectWindowLook(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(this);
    menu->setNativeMenuBar(false);
    QAction* clear = menu->addAction(QStringLiteral("Clear Profile"));
    clear->setObjectName(QStringLiteral("clkClearProfile"));
    QAction* load = menu->addAction(QStringLiteral("Load Profile "));
    load->setObjectName(QStringLiteral("clkLoadRGBProfile"));
    QAction* save = menu->addAction(QStringLiteral("Save Profile To Palette"));
    save->setObjectName(QStringLiteral("clkSaveRGBProfile"));
    layout->addWidget(menu);
    auto* body = new QWidget(this);
    // The controls inside have fixed places and no layout, so the body must not stretch or shrink.
    body->setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));
    layout->addWidget(body);

    placedInTwips(whiteLabel(body, "lclColors", "Color List"), 120, 60, 975, 255);
    Frame1 = placedInTwips(new QWidget(body), 120, 360, 975, 3945);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("background: black;"));
    VSlider1 = placedInTwips(slider(body, "VSlider1", Qt::Vertical), 1140, 360, 255, 3945);
    // A vertical QSlider has its minimum at the bottom; inverted, 0 is at the top, where the list
    // begins.
    VSlider1->setInvertedAppearance(true);
    Picture1 = placedInTwips(new QLabel(body), 1560, 360, RgbEditorModel::kPreviewWidthTwips,
                      RgbEditorModel::kPreviewHeightTwips);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    cmdAddColor = placedInTwips(new QPushButton(QStringLiteral("+ COLOR"), body), 2700, 360, 1700, 600);
    cmdAddColor->setObjectName(QStringLiteral("cmdAddColor"));

    placedInTwips(whiteLabel(body, "lblNumberofSteps", "Number Of Steps"), 1560, 1200, 2000, 255);
    lblSteps = placedInTwips(whiteLabel(body, "lblSteps", "12"), 3700, 1200, 700, 255);
    hsldrNumberOfSteps = placedInTwips(slider(body, "hsldrNumberOfSteps"), 1560, 1500, 2840, 300);
    placedInTwips(whiteLabel(body, "lblPhaseOffset", "Phase Offset"), 1560, 2000, 2000, 255);
    lblPahseOffsetNumber = placedInTwips(whiteLabel(body, "lblPahseOffsetNumber", "0"), 3700, 2000, 700, 255);
    hsldrPhaseOffset = placedInTwips(slider(body, "hsldrPhaseOffset"), 1560, 2300, 2840, 300);
    placedInTwips(whiteLabel(body, "lblfixoffsetlabel", "Fixture Offset"), 1560, 2800, 2000, 255);
    lblFixtureOffset = placedInTwips(whiteLabel(body, "lblFixtureOffset", "0"), 3700, 2800, 700, 255);
    hsldrFixtureOffset = placedInTwips(slider(body, "hsldrFixtureOffset"), 1560, 3100, 2840, 300);
    cmdCreateChase = placedInTwips(new QPushButton(QStringLiteral("Create Chase"), body), 1560, 3700, 2840, 600);
    cmdCreateChase->setObjectName(QStringLiteral("cmdCreateChase"));

    connect(clear, &QAction::triggered, this, [this] { model_.clkClearProfile(); });
    connect(load, &QAction::triggered, this, [this] { model_.clkLoadRGBProfile(); });
    connect(save, &QAction::triggered, this, [this] { model_.clkSaveRGBProfile(); });
    connect(cmdAddColor, &QPushButton::clicked, this, [this] { model_.cmdAddColor_Click(); });
    connect(cmdCreateChase, &QPushButton::clicked, this, [this] { model_.cmdCreateChase_Click(); });
    // A drag is the Scroll; the value set at its release is the change event.
    connect(hsldrNumberOfSteps, &QSlider::sliderMoved, this, [this](int v) {
        if (!syncing_)
            model_.stepsScroll(v);
    });
    // Arrow keys and the wheel land here with the handle up and count as a finished change. During
    // a drag valueChanged fires too and is skipped: going from 12 to 20 runs stepsScroll() on the
    // way and stepsChange(20) once, at the release.
    connect(hsldrNumberOfSteps, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_ && !hsldrNumberOfSteps->isSliderDown()) {
            model_.stepsSlider.setValue(v);
            model_.stepsChange(v);
        }
    });
    connect(hsldrNumberOfSteps, &QSlider::sliderReleased, this, [this] {
        model_.stepsSlider.setValue(hsldrNumberOfSteps->value());
        model_.stepsChange(hsldrNumberOfSteps->value());
    });
    // Unlike the steps slider, this one and the fixture slider report a drag as it goes, since
    // valueChanged fires while the handle moves.
    connect(hsldrPhaseOffset, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_) {
            model_.phaseSlider.setValue(v);
            model_.phaseScroll(v);
        }
    });
    connect(hsldrFixtureOffset, &QSlider::valueChanged, this, [this](int v) {
        if (!syncing_) {
            model_.fixtureSlider.setValue(v);
            model_.fixtureScroll(v);
        }
    });
    connect(VSlider1, &QSlider::valueChanged, this, [this](int v) {
        // setRange() in sync() can pull the value in and fire this handler; without the check
        // sync() would call itself again halfway through.
        if (syncing_)
            return;
        model_.listScroll.setValue(v);
        sync();
    });
    sync();
}

void frmRGBEditor::sync()
{
    syncing_ = true;
    auto setSlider = [](QSlider* s, const EditorSlider& m) {
        // The range comes first because setValue() clamps to it: a new QSlider runs from 0 to 99,
        // and a value of 120 set first would end at 99.
        s->setRange(m.min, m.max);
        s->setValue(m.value);
    };
    setSlider(hsldrNumberOfSteps, model_.stepsSlider);
    setSlider(hsldrPhaseOffset, model_.phaseSlider);
    setSlider(hsldrFixtureOffset, model_.fixtureSlider);
    VSlider1->setRange(0, std::max(model_.listScroll.max, model_.listScroll.min));
    lblSteps->setText(QString::fromStdString(model_.lblSteps));
    lblPahseOffsetNumber->setText(QString::fromStdString(model_.lblPahseOffsetNumber));
    lblFixtureOffset->setText(QString::fromStdString(model_.lblFixtureOffset));
    cmdCreateChase->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(cssColour(model_.createChaseColour)));
    Picture1->setPixmap(QPixmap::fromImage(StripePainter::paint(model_)));

    // The colour labels, scrolled by the list's slider (100 twips a notch).
    const std::size_t shown = model_.listDrawn ? model_.colorList.size() : 0;
    // Labels come and go at the end and are recoloured below. When the second of five colours is
    // removed, the fifth label goes and the second to fourth take over the colours that moved up.
    while (lblColor.size() > shown) {
        // A label may be the one whose click is being handled.
        lblColor.back()->hide();
        lblColor.back()->deleteLater();
        lblColor.pop_back();
    }
    while (lblColor.size() < shown) {
        auto* l = new QPushButton(Frame1);
        // Counted from 1 and fixed for the label's life, since the labels before it stay in place:
        // label 1 shows colorList[0].
        const auto index = static_cast<int32_t>(lblColor.size()) + 1;
        l->setObjectName(QStringLiteral("lblColor%1").arg(index));
        l->setFlat(true);
        connect(l, &QPushButton::clicked, this, [this, index] { model_.lblColor_Click(index); });
        // A child made after its parent is on screen stays hidden until it is shown.
        l->show();
        lblColor.push_back(l);
    }
    const int32_t scroll = 100 * VSlider1->value();
    for (std::size_t i = 0; i < lblColor.size(); ++i) {
        // Tops are 375 twips apart, 15 less than a label's height, so neighbouring borders
        // overlap. With the slider at 3 the third label sits at 2 * 375 - 300 = 450; one with a
        // negative top is cut off by Frame1's edge.
        placedInTwips(lblColor[i], 15, static_cast<int32_t>(i) * (kLabelHeight - 15) - scroll, kLabelWidth, kLabelHeight);
        lblColor[i]->setStyleSheet(
            QStringLiteral("background: %1; border: 1px solid white;").arg(cssColour(model_.colorList[i])));
    }
    syncing_ = false;
}

void frmRGBEditor::showEvent(QShowEvent* event)
{
    // Ranges are set in the model first, as sync() copies them into the sliders.
    model_.setSliderRanges();
    sync();
    QWidget::showEvent(event);
}

void frmRGBEditor::closeEvent(QCloseEvent* event)
{
    model_.unload();
    QWidget::closeEvent(event);
}

} // namespace brillor
