/*
 * Builds a timing editor of five spin boxes and two tick boxes over one DmxTimingModel. Every edit
 * goes to the model first, and refresh() then redraws all controls from it, so a change that also
 * moves other fields shows at once. The constructor creates and wires the controls, but they hold
 * no values of the interface until formLoad() has run.
 */
#include "ui/output/FrmDmxTiming.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brillor {

namespace {
// A row's position in kFields serves as its DmxTimingModel::Field value, its grid row and its
// index in boxes_, so the rows must keep the order of that enumeration.
struct FieldView {
    const char* name;
    const char* label;
    int minimum;
    int maximum;
    int step;
};
// Times move in the interface's steps of 2 µs, within what its record can carry.
constexpr std::array<FieldView, DmxTimingModel::fieldCount> kFields{{
    {"txtStartCode", "Start Code (0)", 0, 255, 1},
    {"txtBreakToBreak", "us. Break to Break Time (1204)", 1204, 1204 + 2 * 0xFFFF, 2},
    {"txtBreakTime", "us. Break Time (176)", 176 - 2 * 126, 176 + 2 * 128, 2},
    {"txtMarkAfterBreak", "us. Mark After Break (20)", 0, 20 + 2 * 128, 2},
    {"txtInterByteDelay", "us. InterByte Delay (20)", 0, 255, 1},
}};
} // namespace

FrmDmxTiming::FrmDmxTiming(ClsMarlokDongle* interfaceCls, ByteTransportFactory* factory, int32_t myActivePort,
                           QWidget* parent, const DmxDongleCollection* outputs)
    : QWidget(parent), model_(interfaceCls, factory, outputs), myActivePort_(myActivePort)
{
    setObjectName(QStringLiteral("frmDmxTiming"));
    setWindowTitle(QStringLiteral("DMX512 Timing "));
    auto* grid = new QGridLayout;
    for (int i = 0; i < DmxTimingModel::fieldCount; ++i) {
        const FieldView& f = kFields[static_cast<std::size_t>(i)];
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromLatin1(f.name));
        box->setRange(f.minimum, f.maximum);
        box->setSingleStep(f.step);
        grid->addWidget(box, i, 0);
        grid->addWidget(new QLabel(QString::fromLatin1(f.label), this), i, 1);
        boxes_[static_cast<std::size_t>(i)] = box;
        // Connected after setRange on purpose: a range that leaves out the box's initial 0, such
        // as one from 1204 upwards, moves the value and emits valueChanged, which would otherwise
        // reach the model during construction.
        connect(box, &QSpinBox::valueChanged, this, [this, i](int value) {
            model_.stepChanged(static_cast<DmxTimingModel::Field>(i), value);
            refresh();
        });
    }
    chkUseDefaults_ = new QCheckBox(QStringLiteral("Use DMX Standard Default Settings"), this);
    chkUseDefaults_->setObjectName(QStringLiteral("chkUseDefaults"));
    chkSetNewDefauts_ = new QCheckBox(QStringLiteral("Use Interbyte Delay Factory Settings"), this);
    chkSetNewDefauts_->setObjectName(QStringLiteral("chkSetNewDefauts"));
    chkSetNewDefauts_->setToolTip(QStringLiteral(
        "This helps problems seen with lower cost dmx devices that do not conform to the DMX standard"));
    // clicked is the operator's action alone; filling the window never triggers it.
    connect(chkUseDefaults_, &QCheckBox::clicked, this, [this](bool ticked) {
        model_.useDefaultsReleased(ticked);
        refresh();
    });
    connect(chkSetNewDefauts_, &QCheckBox::clicked, this, [this](bool ticked) {
        model_.setNewDefaultsClicked(ticked);
        refresh();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(chkUseDefaults_);
    layout->addWidget(chkSetNewDefauts_);
}

void FrmDmxTiming::formLoad()
{
    if (parentWidget())
        setWindowIcon(parentWidget()->window()->windowIcon());
    model_.load();
    refresh();
}

void FrmDmxTiming::refresh()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // setValue emits valueChanged when the number differs; unblocked, that would call
        // stepChanged and enter refresh() again from inside this loop. A value outside the box's
        // range shows as the nearest bound.
        const QSignalBlocker block(boxes_[i]);
        boxes_[i]->setValue(model_.shown()[i]);
    }
    const QSignalBlocker b1(chkUseDefaults_);
    const QSignalBlocker b2(chkSetNewDefauts_);
    chkUseDefaults_->setChecked(model_.useDefaults());
    chkSetNewDefauts_->setChecked(model_.setNewDefaults());
}

} // namespace brillor
