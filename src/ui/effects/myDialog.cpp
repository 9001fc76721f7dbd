/*
 * Lays out the dialog in twips and ties each control to FxPropertiesModel, which holds the values,
 * texts and caption. A slider or arrow changes the model first, then sync() copies the model back
 * into the widgets, with syncing_ muting the sliders meanwhile. The boxes listen to textEdited,
 * which Qt emits for the user's typing but not for setText, so sync() can fill them without a
 * guard. OK, Cancel and the title bar's close button all end in closeEvent, which passes the close
 * on to the model.
 */
#include "myDialog.h"

#include "engine/effects/FxPropertiesModel.h"
#include "ui/core/TwipsGeometry.h"
#include "ui/effects/EffectWindowLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace brillor {

namespace {
// Twips of the design.
constexpr int32_t kWidth = 4140, kHeight = 2400;


QSlider* slider(QWidget* parent, const char* name)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    // Qt's default maximum is 99, so without this range sync() would clamp a model value such as
    // 200 and show the wrong position.
    s->setRange(0, 255);
    return s;
}


QLineEdit* box(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setStyleSheet(QStringLiteral("background: white; color: black;"));
    return e;
}
} // namespace

myDialog::myDialog(FxPropertiesModel& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("myDialog"));
    setEffectWindowLook(this);
    setFixedSize(twipsToPixels(kWidth), twipsToPixels(kHeight));

    lblX = placedInTwips(whiteLabel(this, "lblX", "Size For X"), 120, 120, 1300, 255);
    sldrX = placedInTwips(slider(this, "sldrX"), 1440, 120, 1800, 300);
    txtSize = placedInTwips(box(this, "txtSize"), 3300, 120, 700, 300);
    lblY = placedInTwips(whiteLabel(this, "lblY", "Size For Y"), 120, 600, 1300, 255);
    sldrY = placedInTwips(slider(this, "sldrY"), 1440, 600, 1800, 300);
    txtSize1 = placedInTwips(box(this, "txtSize1"), 3300, 600, 700, 300);
    lblNumSteps = placedInTwips(whiteLabel(this, "lblNumSteps", "Number Of Steps"), 120, 1080, 1300, 255);
    txtSteps = placedInTwips(box(this, "txtSteps"), 1440, 1080, 900, 300);
    // Two arrows of 150 twips stacked from 1080 and 1230 match the 300 twips of the steps box,
    // which ends at 1440 + 900 = 2340, just left of them.
    upButton = placedInTwips(new QToolButton(this), 2360, 1080, 255, 150);
    upButton->setArrowType(Qt::UpArrow);
    upButton->setObjectName(QStringLiteral("UpDown1Up"));
    downButton = placedInTwips(new QToolButton(this), 2360, 1230, 255, 150);
    downButton->setArrowType(Qt::DownArrow);
    downButton->setObjectName(QStringLiteral("UpDown1Down"));
    OKButton = placedInTwips(new QPushButton(QStringLiteral("OK"), this), 840, 1680, 1200, 400);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    cancelButton = placedInTwips(new QPushButton(QStringLiteral("Cancel"), this), 2160, 1680, 1200, 400);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    // setValue() in sync() emits valueChanged at once; without the guard a model update would come
    // back as a user's move and call sync() again from inside itself.
    connect(sldrX, &QSlider::valueChanged, this, [this](int v) {
        if (syncing_)
            return;
        model_.setSliderX(v);
        sync();
    });
    connect(sldrY, &QSlider::valueChanged, this, [this](int v) {
        if (syncing_)
            return;
        model_.setSliderY(v);
        sync();
    });
    // The slot keeps a reference to the model's own string, so the model must outlive the dialog.
    // sizeTextChanged may rewrite that string; the box is set again only when it differs from what
    // was typed, because setText moves the cursor to the end.
    auto sizeBox = [this](QLineEdit* edit, std::string& text) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, &text](const QString& typed) {
            text = typed.toStdString();
            model_.sizeTextChanged(text);
            if (QString::fromStdString(text) != typed)
                edit->setText(QString::fromStdString(text));
        });
    };
    sizeBox(txtSize, model_.txtSize);
    sizeBox(txtSize1, model_.txtSize1);
    connect(txtSteps, &QLineEdit::textEdited, this,
            [this](const QString& typed) { model_.txtSteps = typed.toStdString(); });
    connect(upButton, &QToolButton::clicked, this, [this] {
        model_.stepUp();
        sync();
    });
    connect(downButton, &QToolButton::clicked, this, [this] {
        model_.stepDown();
        sync();
    });
    // When the model answers false the dialog stays open with its entries as they are.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        if (model_.okButton_Click())
            close();
    });
    connect(cancelButton, &QPushButton::clicked, this, [this] { close(); });
    // The first fill needs every label, slider and box to exist already.
    sync();
}

void myDialog::sync()
{
    syncing_ = true;
    setWindowTitle(QString::fromStdString(model_.caption));
    lblX->setText(QString::fromStdString(model_.lblX));
    lblY->setText(QString::fromStdString(model_.lblY));
    sldrX->setValue(model_.sldrX);
    sldrY->setValue(model_.sldrY);
    txtSize->setText(QString::fromStdString(model_.txtSize));
    txtSize1->setText(QString::fromStdString(model_.txtSize1));
    txtSteps->setText(QString::fromStdString(model_.txtSteps));
    syncing_ = false;
}

// Runs after an accepted OK too, so cancelButton_Click must not be taken as a sign that the user
// cancelled.
void myDialog::closeEvent(QCloseEvent* event)
{
    model_.cancelButton_Click();
    QWidget::closeEvent(event);
}

} // namespace brillor
