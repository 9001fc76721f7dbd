/*
 * Builds the colour mode's panel: a gradient pointer bar, boxes for snap, angle and two offsets,
 * and three effect buttons. Typed text goes straight into the colour panel model, while arrows,
 * effect buttons and the pointer menu run a model command and then after(). That refreshes the
 * controls and emits changed, on which the owning window refreshes itself. sync() only reads the
 * model and emits nothing, so the window can call it from its own refresh.
 */
#include "ui/effects/frmImage1Matrix.h"

#include "engine/effects/MatrixEditorModel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/GradientPointerBar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace brillor {

namespace {

constexpr int32_t kMarked = 255;
constexpr int32_t kUnmarked = 16512;

template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType type)
{
    auto* b = named(new QToolButton(parent), name);
    b->setArrowType(type);
    return b;
}

SkinnedButton* effectButton(QWidget* parent, const char* name, const char* caption)
{
    auto* b = named(new SkinnedButton(QString::fromLatin1(caption), parent), name);
    b->setThemeColour(kUnmarked);
    b->setCaptionColour(0xFFFFFF);
    b->setMinimumHeight(26);
    return b;
}

} // namespace

// Works on two objects: model_ is the editor's colourPanel and holds the texts and commands, while
// the editor itself is needed for the active colour option.
frmImage1Matrix::frmImage1Matrix(MatrixEditorModel& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), model_(editor.colourPanel)
{
    setObjectName(QStringLiteral("frmImage1Matrix"));
    auto* v = new QVBoxLayout(this);
    fraPointer = new GradientPointerBar(model_, this);
    v->addWidget(fraPointer);

    auto* g = new QGridLayout;
    v->addLayout(g);
    // One validator serves the snap box and both offset boxes. It accepts empty text, so the model
    // can receive an empty string from them; the angle box has no validator and passes on whatever
    // is typed.
    const auto digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    g->addWidget(whiteLabel(this, "lblSnap", "Snap :"), 0, 0);
    cboPointers = named(new QComboBox(this), "cboPointers");
    // Must come before lineEdit() is used below, which returns null for a combo box that is not
    // editable.
    cboPointers->setEditable(true);
    for (int i = 1; i <= 25; ++i)
        cboPointers->addItem(QString::number(i));
    // Index 19 is the entry "20", as the list starts at 1.
    cboPointers->setCurrentIndex(19);
    cboPointers->lineEdit()->setValidator(digitsOnly);
    g->addWidget(cboPointers, 0, 1);

    g->addWidget(whiteLabel(this, "lblAngle", "Angle :"), 1, 0);
    txtGradAngle = named(new QLineEdit(QStringLiteral("0"), this), "txtGradAngle");
    upDownAngleUp = arrow(this, "upDownAngleUp", Qt::UpArrow);
    upDownAngleDown = arrow(this, "upDownAngleDown", Qt::DownArrow);
    g->addWidget(txtGradAngle, 1, 1);
    g->addWidget(upDownAngleUp, 1, 2);
    g->addWidget(upDownAngleDown, 1, 3);

    g->addWidget(whiteLabel(this, "lblOffset1", "Offset :"), 2, 0);
    txtOffset = named(new QLineEdit(QStringLiteral("0"), this), "txtOffset");
    upDownOffsetUp = arrow(this, "upDownOffsetUp", Qt::UpArrow);
    upDownOffsetDown = arrow(this, "upDownOffsetDown", Qt::DownArrow);
    g->addWidget(txtOffset, 2, 1);
    g->addWidget(upDownOffsetUp, 2, 2);
    g->addWidget(upDownOffsetDown, 2, 3);

    g->addWidget(whiteLabel(this, "lblOffset2", "Offset 2 :"), 3, 0);
    txtOffset2 = named(new QLineEdit(QStringLiteral("1"), this), "txtOffset2");
    upDownOffset2Up = arrow(this, "upDownOffset2Up", Qt::UpArrow);
    upDownOffset2Down = arrow(this, "upDownOffset2Down", Qt::DownArrow);
    g->addWidget(txtOffset2, 3, 1);
    g->addWidget(upDownOffset2Up, 3, 2);
    g->addWidget(upDownOffset2Down, 3, 3);
    for (QLineEdit* e : {txtOffset, txtOffset2})
        e->setValidator(digitsOnly);

    auto* effects = new QHBoxLayout;
    cmdOption = effectButton(this, "cmdOption", "Gradient");
    cmdCircle = effectButton(this, "cmdCircle", "Circle Effect");
    cmdStepColor = effectButton(this, "cmdStepColor", "Color Step");
    for (SkinnedButton* b : {cmdOption, cmdCircle, cmdStepColor})
        effects->addWidget(b);
    v->addLayout(effects);
    v->addStretch(1);

    // The menu opens on the bar's request. popup() returns at once, so the deletion comes later
    // through triggered. deletePointer() gets no argument; the model decides which pointer goes.
    mnuPointer = new QMenu(QStringLiteral("Pointer"), this);
    mnuPointer->setObjectName(QStringLiteral("mnuPointer"));
    QAction* mnuDelete = mnuPointer->addAction(QStringLiteral("Delete"));
    mnuDelete->setObjectName(QStringLiteral("mnuDelete"));
    connect(mnuDelete, &QAction::triggered, this, [this] {
        model_.deletePointer();
        after();
    });
    // popup() takes global screen coordinates, so the bar has to send the position in that form.
    connect(fraPointer, &GradientPointerBar::showPointerMenu, this, [this](const QPoint& at) { mnuPointer->popup(at); });
    connect(fraPointer, &GradientPointerBar::changed, this, [this] { after(); });

    // Only typing changes the snap count; choosing from the list does not.
    connect(cboPointers->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        // Only the pointer bar is refreshed here: the box being typed in stays untouched and no
        // changed signal goes out.
        model_.typeSnapCount(t.toStdString());
        fraPointer->sync();
    });
    // The angle and offset texts are stored as typed, without after(), so a half-typed number does
    // not refresh the window.
    connect(txtGradAngle, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.txtGradAngle = t.toStdString(); });
    connect(txtOffset, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtOffset = t.toStdString(); });
    connect(txtOffset2, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtOffset2 = t.toStdString(); });
    // Runs the step and then after(), so the box shows the new number. The function is moved into
    // the connection, which keeps it alive as long as the button.
    const auto act = [this](QAbstractButton* b, std::function<void()> run) {
        connect(b, &QAbstractButton::clicked, this, [this, run = std::move(run)] {
            run();
            after();
        });
    };
    act(upDownAngleUp, [this] { model_.stepAngle(+1); });
    act(upDownAngleDown, [this] { model_.stepAngle(-1); });
    act(upDownOffsetUp, [this] { model_.stepOffset(+1); });
    act(upDownOffsetDown, [this] { model_.stepOffset(-1); });
    act(upDownOffset2Up, [this] { model_.stepOffset2(+1); });
    act(upDownOffset2Down, [this] { model_.stepOffset2(-1); });
    connect(cmdOption, &SkinnedButton::clicked, this, [this] {
        model_.cmdOption();
        after();
    });
    connect(cmdCircle, &SkinnedButton::clicked, this, [this] {
        model_.cmdCircle();
        after();
    });
    connect(cmdStepColor, &SkinnedButton::clicked, this, [this] {
        model_.cmdStepColor();
        after();
    });
    // Calls sync() and not after(), since showing the starting state is no change to report.
    sync();
}

// Refreshes this panel first, then reports the change. The window's handler calls this panel's
// sync() once more, which finds the texts equal and leaves them alone.
void frmImage1Matrix::after()
{
    sync();
    emit changed();
}

void frmImage1Matrix::sync()
{
    fraPointer->sync();
    // Writes only a text that differs, which keeps the cursor in place in a box the user is typing
    // in.
    const auto setText = [](QLineEdit* e, const std::string& text) {
        const QString t = QString::fromStdString(text);
        if (e->text() != t) {
            const QSignalBlocker b(e);
            e->setText(t);
        }
    };
    setText(txtGradAngle, model_.txtGradAngle);
    setText(txtOffset, model_.txtOffset);
    setText(txtOffset2, model_.txtOffset2);
    // One value decides all three colours, so at most one effect button is marked at a time.
    const ColourOption option = editor_.colourOption;
    cmdOption->setThemeColour(option == ColourOption::Gradient ? kMarked : kUnmarked);
    cmdCircle->setThemeColour(option == ColourOption::Circle ? kMarked : kUnmarked);
    cmdStepColor->setThemeColour(option == ColourOption::ColorStep ? kMarked : kUnmarked);
}

} // namespace brillor
