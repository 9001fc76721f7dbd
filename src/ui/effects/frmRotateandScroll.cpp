/*
 * Sets how a picture effect rotates, zooms and scrolls, over the settings kept in model_.pictures.
 * A click on a rotation, a zoom box or a direction goes to the model, after which after() copies
 * the settings back into the controls and emits changed(). The frame counts and the background
 * colour are written straight into the settings without that signal, so they take effect later.
 * sync() is the one place where the controls are filled from the model.
 */
#include "ui/effects/frmRotateandScroll.h"

#include "engine/core/Prompter.h"
#include "engine/effects/MatrixEditorModel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/effects/EffectWindowLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace brillor {

namespace {

// Red is in the lowest byte: 255 is full red, and 16576 is 64 * 256 + 192, an orange with red 192
// and green 64.
constexpr int32_t kMarked = 255;
constexpr int32_t kUnmarked = 16576;

QGroupBox* group(QWidget* parent, const char* name, const char* title)
{
    auto* g = new QGroupBox(QString::fromLatin1(title), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setStyleSheet(QStringLiteral("QGroupBox { color: white; } QRadioButton, QCheckBox { color: white; }"));
    return g;
}

} // namespace

frmRotateandScroll::frmRotateandScroll(MatrixEditorModel& model, Prompter& prompter, QWidget* parent)
    : QWidget(parent), model_(model), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmRotateandScroll"));
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);

    auto* options = group(this, "fraInitialOptions", "Initial Options");
    auto* g = new QGridLayout(options);
    // The order must match the values 0 to 2 of RotateOption: a click casts the index to it and
    // sync() compares the two as numbers.
    const char* rotations[] = {"Rotate Clockwise", "Rotate Anti-Clockwise", "No Rotation"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(rotations[i]), options);
        r->setObjectName(QStringLiteral("optRotate%1").arg(i));
        optRotate[static_cast<std::size_t>(i)] = r;
        g->addWidget(r, i, 0);
    }
    g->addWidget(whiteLabel(options, "lblFrames", "Frames"), 0, 1);
    TxtNroFrames = new QLineEdit(options);
    TxtNroFrames->setObjectName(QStringLiteral("TxtNroFrames"));
    TxtNroFrames->setMaximumWidth(60);
    g->addWidget(TxtNroFrames, 1, 1);
    const char* zooms[] = {"Zoom In", "Zoom Out"};
    for (int i = 0; i < 2; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(zooms[i]), options);
        c->setObjectName(QStringLiteral("ChkZoom%1").arg(i));
        ChkZoom[static_cast<std::size_t>(i)] = c;
        g->addWidget(c, 3 + i, 0);
    }
    g->addWidget(whiteLabel(options, "lblZoomFrames", "Zoom Frames"), 3, 1);
    TxtZoomFrame = new QLineEdit(options);
    TxtZoomFrame->setObjectName(QStringLiteral("TxtZoomFrame"));
    TxtZoomFrame->setMaximumWidth(60);
    g->addWidget(TxtZoomFrame, 4, 1);
    g->addWidget(whiteLabel(options, "lblBackgroundColor", "Background Color"), 5, 0);
    PictureBackGroundColor = new QPushButton(options);
    PictureBackGroundColor->setObjectName(QStringLiteral("PictureBackGroundColor"));
    PictureBackGroundColor->setToolTip(QStringLiteral("Selected Color.  Click to generate shades of color."));
    PictureBackGroundColor->setFixedSize(40, 20);
    g->addWidget(PictureBackGroundColor, 5, 1);
    top->addWidget(options, 1);

    auto* scroll = group(this, "fraScrollDirection", "");
    auto* s = new QGridLayout(scroll);
    lblScrollDirection = whiteLabel(scroll, "lblScrollDirection", "Scroll Direction");
    s->addWidget(lblScrollDirection, 0, 0, 1, 3);
    auto dirButton = [scroll](const char* name, const char* caption) {
        // The arrows lie outside Latin-1, so the caption is read as UTF-8, unlike the plain ASCII
        // name.
        auto* b = new SkinnedButton(QString::fromUtf8(caption), scroll);
        b->setObjectName(QString::fromLatin1(name));
        b->setThemeColour(kUnmarked);
        b->setCaptionColour(0xFFFFFF);
        b->setFixedSize(32, 26);
        return b;
    };
    cmdUpLeft = dirButton("cmdUpLeft", "\u2196");
    cmdUp = dirButton("cmdUp", "\u2191");
    cmdUpRight = dirButton("cmdUpRight", "\u2197");
    cmdLeft = dirButton("cmdLeft", "\u2190");
    cmdNone = dirButton("cmdNone", "\u2022");
    cmdRight = dirButton("cmdRight", "\u2192");
    cmdDownLeft = dirButton("cmdDownLeft", "\u2199");
    cmdDown = dirButton("cmdDown", "\u2193");
    cmdDownRight = dirButton("cmdDownRight", "\u2198");
    // Listed row by row as they appear on screen, since the loop below places them by position.
    directions_ = {{{cmdUpLeft, PictureDirection::UpLeft},     {cmdUp, PictureDirection::Up},
                    {cmdUpRight, PictureDirection::UpRight},   {cmdLeft, PictureDirection::Left},
                    {cmdNone, PictureDirection::None},         {cmdRight, PictureDirection::Right},
                    {cmdDownLeft, PictureDirection::DownLeft}, {cmdDown, PictureDirection::Down},
                    {cmdDownRight, PictureDirection::DownRight}}};
    int at = 0;
    for (const auto& [b, d] : directions_) {
        // Row 0 holds the heading. The Right button is at 5, so it goes to row 1 + 5 / 3 = 2,
        // column 5 % 3 = 2.
        s->addWidget(b, 1 + at / 3, at % 3);
        ++at;
        // dir is a copy, as a structured binding can't be captured by name before C++20.
        connect(b, &SkinnedButton::clicked, this, [this, dir = d] {
            model_.pictures.clickDirection(dir);
            after();
        });
    }
    top->addWidget(scroll);

    for (int i = 0; i < 3; ++i)
        connect(optRotate[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            model_.pictures.clickRotate(static_cast<RotateOption>(i));
            after();
        });
    for (int i = 0; i < 2; ++i)
        connect(ChkZoom[static_cast<std::size_t>(i)], &QCheckBox::clicked, this, [this, i](bool on) {
            model_.pictures.clickZoom(i == 1, on);
            after();
        });
    // Typing generates nothing; the numbers are read at the next preview.
    connect(TxtNroFrames, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.pictures.settings.TxtNroFrames = t.toStdString(); });
    // textEdited comes from the user's editing, so setText() in sync() does not lead back here.
    // The text is stored as typed, even when empty.
    connect(TxtZoomFrame, &QLineEdit::textEdited, this,
            [this](const QString& t) { model_.pictures.settings.TxtZoomFrame = t.toStdString(); });
    // The colour applies from the next generation on.
    connect(PictureBackGroundColor, &QPushButton::clicked, this, [this] {
        if (const auto chosen = prompter_.chooseColour("Color", model_.pictures.settings.background))
            model_.pictures.settings.background = *chosen;
        // sync() rather than after(): a new background repaints the swatch but emits no changed().
        sync();
    });
    sync();
}

void frmRotateandScroll::after()
{
    // The controls are brought up to date before the signal, so a listener sees them matching the
    // model.
    sync();
    emit changed();
}

void frmRotateandScroll::sync()
{
    const PictureEffectSettings& s = model_.pictures.settings;
    for (std::size_t i = 0; i < 3; ++i) {
        const QSignalBlocker b(optRotate[i]);
        // Qt refuses to uncheck the checked button of an exclusive set. Going from option 0 to 2,
        // the call for 0 does nothing and checking 2 switches 0 off.
        optRotate[i]->setChecked(static_cast<int>(s.rotate) == static_cast<int>(i));
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const QSignalBlocker b(ChkZoom[i]);
        ChkZoom[i]->setChecked(i == 0 ? s.zoomIn : s.zoomOut);
    }
    // setText() would move the cursor to the end, so it is skipped when the text already matches,
    // as it does while the user types.
    if (TxtNroFrames->text().toStdString() != s.TxtNroFrames)
        TxtNroFrames->setText(QString::fromStdString(s.TxtNroFrames));
    if (TxtZoomFrame->text().toStdString() != s.TxtZoomFrame)
        TxtZoomFrame->setText(QString::fromStdString(s.TxtZoomFrame));
    const int32_t bg = s.background;
    PictureBackGroundColor->setStyleSheet(
        QStringLiteral("background: %1;").arg(QColor(bg & 255, (bg >> 8) & 255, (bg >> 16) & 255).name()));
    // Goes over the whole set, so the button that was red before returns to the unmarked colour.
    for (const auto& [b, d] : directions_)
        b->setThemeColour(s.direction == d ? kMarked : kUnmarked);
}

} // namespace brillor
