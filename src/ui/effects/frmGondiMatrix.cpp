/*
 * Builds the matrix editor's window in code and wires its controls to MatrixEditorModel, which
 * holds the state. Input runs from a control's handler into a model field or command. Display runs
 * the other way through sync(), which copies the model into the controls under syncing_ and signal
 * blockers so that the copying is not taken for input. The child panels work on the same model and
 * ask for a sync() through their changed signal. The picture has its own path: previewDirty on the
 * model makes a timer call refreshPreview(). The build functions have to run before the first
 * sync(), which uses their controls.
 */
#include "ui/effects/frmGondiMatrix.h"

#include "engine/core/Prompter.h"
#include "engine/effects/MatrixEditorModel.h"
#include "ui/core/SkinnedButton.h"
#include "ui/effects/EffectWindowLook.h"
#include "ui/effects/MatrixPicture.h"
#include "ui/effects/frmImage1Matrix.h"
#include "ui/effects/frmGif.h"
#include "ui/effects/frmImage.h"
#include "ui/effects/frmRotateandScroll.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace brillor {

namespace {

// Colours here are packed integers with red in the low byte, the layout css() unpacks, so 255 is
// pure red.
constexpr int32_t kMarked = 255;
constexpr int32_t kModeUnmarked = 8421504;
constexpr int32_t kDirectionUnmarked = 16576;

// Returns the pointer it was given with its own type, so it can wrap a new expression inside an
// assignment. The name must be Latin-1.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return named(new QPushButton(QString::fromLatin1(caption), parent), name);
}

SkinnedButton* skinned(QWidget* parent, const char* name, const char* caption, int32_t colour)
{
    auto* b = named(new SkinnedButton(QString::fromLatin1(caption), parent), name);
    b->setThemeColour(colour);
    b->setCaptionColour(0xFFFFFF);
    b->setMinimumHeight(24);
    return b;
}

// Unpacks red from the low byte, then green, then blue, the reverse of the sum in
// pickFromPalette(). For 255 the result is "background: #ff0000;".
QString css(int32_t colour)
{
    return QStringLiteral("background: %1;").arg(QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255).name());
}

// A hue and brightness palette: hue along x, white at the top to black at the bottom.
QImage makePalette(int w, int h)
{
    // Both sizes are divisors below: w must be above 0 and h above 1, or h - 1 would be zero.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by h - 1 makes the first row exactly 0 (white) and the last exactly 1
            // (black). With h = 60, row 29 gives v = 29/59, about 0.49, and t about 0.98, so the
            // fullest colours lie in the two middle rows.
            const double v = static_cast<double>(y) / (h - 1);
            // Dividing by w, not w - 1, keeps the hue below 1, so the last column does not repeat
            // the red of the first. With w = 240, column 80 is hue 1/3, green.
            const QColor hue = QColor::fromHsvF(static_cast<float>(x) / static_cast<float>(w), 1.0f, 1.0f);
            QColor c;
            if (v < 0.5) {
                const double t = v * 2; // white into the hue
                c = QColor::fromRgbF(static_cast<float>(1 - t + t * hue.redF()), static_cast<float>(1 - t + t * hue.greenF()),
                                     static_cast<float>(1 - t + t * hue.blueF()));
            } else {
                const double t = (1 - v) * 2; // the hue into black
                c = QColor::fromRgbF(static_cast<float>(t * hue.redF()), static_cast<float>(t * hue.greenF()),
                                     static_cast<float>(t * hue.blueF()));
            }
            image.setPixel(x, y, c.rgb());
        }
    return image;
}

} // namespace

// The model and the prompter are kept as references, so both must outlive the window.
frmGondiMatrix::frmGondiMatrix(MatrixEditorModel& model, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model), prompter_(prompter)
{
    setObjectName(QStringLiteral("frmGondiMatrix"));
    setWindowTitle(QStringLiteral("Gondi Matrix "));
    // Closing the window destroys it, so it has to be created with new, and a pointer kept
    // elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setEffectWindowLook(this);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    // Matrix choice and grid size.
    auto* choice = new QHBoxLayout;
    cmboMatrixList = skinned(this, "cmboMatrixList", kSelectMatrixHere, 0x404040);
    cmboMatrixList->setMinimumWidth(180);
    cmdEditMatrix = button(this, "cmdEditMatrix", "Edit Matrix");
    choice->addWidget(cmboMatrixList, 1);
    choice->addWidget(cmdEditMatrix);
    choice->addWidget(whiteLabel(this, "lblXCaption", "X"));
    // The 10 here and in txtY is only a starting text; the sync() that ends the constructor
    // replaces it with the model's.
    txtX = named(new QLineEdit(QStringLiteral("10"), this), "txtX");
    txtX->setMaximumWidth(50);
    UpDownXUp = named(new QToolButton(this), "UpDownXUp");
    UpDownXUp->setArrowType(Qt::UpArrow);
    UpDownXDown = named(new QToolButton(this), "UpDownXDown");
    UpDownXDown->setArrowType(Qt::DownArrow);
    choice->addWidget(txtX);
    choice->addWidget(UpDownXUp);
    choice->addWidget(UpDownXDown);
    choice->addWidget(whiteLabel(this, "lblYCaption", "Y"));
    txtY = named(new QLineEdit(QStringLiteral("10"), this), "txtY");
    txtY->setMaximumWidth(50);
    UpDownYUp = named(new QToolButton(this), "UpDownYUp");
    UpDownYUp->setArrowType(Qt::UpArrow);
    UpDownYDown = named(new QToolButton(this), "UpDownYDown");
    UpDownYDown->setArrowType(Qt::DownArrow);
    choice->addWidget(txtY);
    choice->addWidget(UpDownYUp);
    choice->addWidget(UpDownYDown);
    left->addLayout(choice);

    // The preview and the step it shows.
    PicMatrix = new MatrixPicture(model_, this);
    PicMatrix->setMinimumSize(480, 260);
    left->addWidget(PicMatrix, 1);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(whiteLabel(this, "lblStepCaption", "Step"));
    lblStep = whiteLabel(this, "lblStep", "1");
    stepRow->addWidget(lblStep);
    stepRow->addStretch(1);
    left->addLayout(stepRow);
    left->addWidget(buildCommands());

    // Modes over their panels.
    auto* modes = new QHBoxLayout;
    // The starting colours of the mode buttons last until the first sync(), which marks the button
    // of the model's actual mode.
    cmdText = skinned(this, "cmdText", "Text   ", kModeUnmarked);
    cmdImage = skinned(this, "cmdImage", "Image", kMarked);
    cmdGif = skinned(this, "cmdGif", "GIF", kModeUnmarked);
    cmdColor = skinned(this, "cmdColor", "Color", kModeUnmarked);
    cmdAudio = skinned(this, "cmdAudio", "Audio", kModeUnmarked);
    for (SkinnedButton* b : {cmdText, cmdImage, cmdGif, cmdColor, cmdAudio})
        modes->addWidget(b);
    right->addLayout(modes);
    // Pages are added in the order Text, Image, GIF, Color, Audio. sync() turns the MatrixMode
    // value straight into a page index, so the enum and this order have to change together.
    modePanels = named(new QStackedWidget(this), "modePanels");
    frmTextMatrix = buildTextPanel();
    modePanels->addWidget(frmTextMatrix);
    imagePanel = new frmImage(model_, modePanels);
    modePanels->addWidget(imagePanel);
    gifPanel = new frmGif(model_, modePanels);
    modePanels->addWidget(gifPanel);
    // The colour and sound effects fill these panels.
    const char* others[][2] = {{"frmImage1Matrix", "Color"}, {"frmSoundToMatrix", "Audio"}};
    // Color comes before Audio in the table so that they land on pages 3 and 4, after the three
    // pages added above.
    for (const auto& other : others) {
        if (QString::fromLatin1(other[0]) == QStringLiteral("frmImage1Matrix")) {
            colourPanel = new frmImage1Matrix(model_, modePanels);
            connect(colourPanel, &frmImage1Matrix::changed, this, [this] { sync(); });
            modePanels->addWidget(colourPanel);
            continue;
        }
        auto* panel = named(new QWidget(modePanels), other[0]);
        auto* l = new QVBoxLayout(panel);
        l->addWidget(whiteLabel(panel, "lblPanel", other[1]));
        l->addStretch(1);
        modePanels->addWidget(panel);
    }
    right->addWidget(modePanels, 1);
    rotateAndScroll = new frmRotateandScroll(model_, prompter_, this);
    right->addWidget(rotateAndScroll);
    // The panels act on the shared model themselves; the signal only tells the window to show the
    // result everywhere else, for example in the colour sliders.
    connect(imagePanel, &PictureLibraryPanel::changed, this, [this] { sync(); });
    connect(gifPanel, &PictureLibraryPanel::changed, this, [this] { sync(); });
    connect(rotateAndScroll, &frmRotateandScroll::changed, this, [this] { sync(); });
    right->addWidget(buildColourPicking());

    // Choice.
    connect(cmboMatrixList, &SkinnedButton::itemChosen, this, [this](int index) { model_.chooseFromList(index); });
    connect(cmdEditMatrix, &QPushButton::clicked, this, [this] { model_.editMatrix(); });
    // Typing changes nothing until an up-down moves or a matrix is chosen.
    connect(txtX, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtX = t.toStdString(); });
    connect(txtY, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtY = t.toStdString(); });
    // The first argument picks the axis, true for X and false for Y, and the second is the step.
    connect(UpDownXUp, &QToolButton::clicked, this, [this] { model_.stepSize(true, 1); });
    connect(UpDownXDown, &QToolButton::clicked, this, [this] { model_.stepSize(true, -1); });
    connect(UpDownYUp, &QToolButton::clicked, this, [this] { model_.stepSize(false, 1); });
    connect(UpDownYDown, &QToolButton::clicked, this, [this] { model_.stepSize(false, -1); });
    // Modes.
    const std::pair<SkinnedButton*, MatrixMode> modeButtons[] = {{cmdText, MatrixMode::Text},
                                                                 {cmdImage, MatrixMode::Image},
                                                                 {cmdGif, MatrixMode::Gif},
                                                                 {cmdColor, MatrixMode::Color},
                                                                 {cmdAudio, MatrixMode::Audio}};
    // The handler outlives the local table, so the mode is copied into the lambda. It goes through
    // m because a structured binding cannot be captured directly in C++17.
    for (const auto& [b, mode] : modeButtons)
        connect(b, &SkinnedButton::clicked, this, [this, m = mode] { model_.setMode(m); });
    // The output tick paints into the model; the picture follows at most once a frame.
    auto* repaint = new QTimer(this);
    repaint->setObjectName(QStringLiteral("previewTimer"));
    connect(repaint, &QTimer::timeout, this, [this] {
        // While the window is hidden the flag stays set, so the first tick after it is shown
        // catches up. Several changes within one 40 ms interval cost a single repaint.
        if (model_.previewDirty && isVisible())
            refreshPreview();
    });
    repaint->start(40);
    // Has to come last: it dereferences nearly all the controls created above, and those pointers
    // have no value before their assignment.
    sync();
}

// Creates the text mode's page and connects its controls. The slider's range and the shown values
// are left to sync(). The page starts as a child of the window and moves to the stack when the
// constructor adds it there.
QWidget* frmGondiMatrix::buildTextPanel()
{
    auto* panel = named(new QWidget(this), "frmTextMatrix");
    auto* g = new QGridLayout(panel);
    g->addWidget(whiteLabel(panel, "lblEnterText", "Enter The Text to Scroll Below"), 0, 0, 1, 4);
    TxtMsg = named(new QLineEdit(panel), "TxtMsg");
    g->addWidget(TxtMsg, 1, 0, 1, 4);
    g->addWidget(whiteLabel(panel, "lblFontName", "Font Name :"), 2, 0);
    TxtFont = named(new QLineEdit(panel), "TxtFont");
    // Font name and size are display only; they change through the font dialog behind CmdLblFont.
    TxtFont->setReadOnly(true);
    g->addWidget(TxtFont, 2, 1);
    CmdLblFont = button(panel, "CmdLblFont", "...");
    g->addWidget(CmdLblFont, 2, 2);
    g->addWidget(whiteLabel(panel, "lblFontSize", "Font Size :"), 3, 0);
    TxtSize = named(new QLineEdit(panel), "TxtSize");
    TxtSize->setReadOnly(true);
    g->addWidget(TxtSize, 3, 1);
    ChkNegrita = named(new QCheckBox(QStringLiteral("Bold"), panel), "ChkNegrita");
    ChkItalic = named(new QCheckBox(QStringLiteral("Italic"), panel), "ChkItalic");
    for (QCheckBox* c : {ChkNegrita, ChkItalic})
        c->setStyleSheet(QStringLiteral("color: white;"));
    g->addWidget(ChkNegrita, 3, 2);
    g->addWidget(ChkItalic, 3, 3);
    CboConv = named(new QComboBox(panel), "CboConv");
    // The item order stands for the TextConversion values 0 to 3: the handler below casts the
    // index to the enum and sync() casts it back, so a new entry needs a matching enum value and a
    // wider clamp.
    CboConv->addItems({QStringLiteral("Text"), QStringLiteral("Mayus"), QStringLiteral("minus"), QStringLiteral("Proper")});
    g->addWidget(CboConv, 4, 0, 1, 2);
    g->addWidget(whiteLabel(panel, "lblFontColor", "Font Color :"), 5, 0);
    PicColorIni = button(panel, "PicColorIni", "");
    g->addWidget(PicColorIni, 5, 1);
    g->addWidget(whiteLabel(panel, "lblBgColor", "Bg Color :"), 5, 2);
    PicBackGroundColor = button(panel, "PicBackGroundColor", "");
    g->addWidget(PicBackGroundColor, 5, 3);
    g->addWidget(whiteLabel(panel, "lblOffset", "Offset :"), 6, 0);
    HSOffset = named(new QSlider(Qt::Horizontal, panel), "HSOffset");
    g->addWidget(HSOffset, 6, 1, 1, 3);
    g->addWidget(whiteLabel(panel, "lblScrollDirection", "Scroll Direction"), 7, 0);
    cLeft = skinned(panel, "cLeft", "", kMarked);
    cUp = skinned(panel, "cUp", "", kDirectionUnmarked);
    cRight = skinned(panel, "cRight", "", kDirectionUnmarked);
    cDown = skinned(panel, "cDown", "", kDirectionUnmarked);
    cmdSwing = skinned(panel, "cmdSwing", "Swing", kDirectionUnmarked);
    auto* dirs = new QHBoxLayout;
    for (SkinnedButton* b : {cLeft, cUp, cRight, cDown, cmdSwing})
        dirs->addWidget(b);
    g->addLayout(dirs, 8, 0, 1, 4);
    g->setRowStretch(9, 1);

    // Typing only stores the text; unlike the offset slider it asks for no preview. textEdited is
    // not emitted by setText(), so sync() cannot come back through here.
    connect(TxtMsg, &QLineEdit::textEdited, this, [this](const QString& t) { model_.TxtMsg = t.toStdString(); });
    // This signal also fires when code changes the index, hence the syncing_ test. The clamp turns
    // -1, Qt's index for no selection, into 0.
    connect(CboConv, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!syncing_)
            model_.conversion = static_cast<TextConversion>(std::clamp(i, 0, 3));
    });
    // clicked comes from the user and not from setChecked(), so the sync() called here cannot
    // start the handler again.
    connect(ChkNegrita, &QCheckBox::clicked, this, [this](bool on) {
        model_.font.bold = on;
        sync();
    });
    connect(ChkItalic, &QCheckBox::clicked, this, [this](bool on) {
        model_.font.italic = on;
        sync();
    });
    connect(CmdLblFont, &QPushButton::clicked, this, [this] {
        // Preset from the boxes; a cancelled dialog leaves the font as the boxes show it.
        TextFont& font = model_.font;
        QFont preset(QString::fromStdString(font.name), font.size);
        preset.setBold(font.bold);
        preset.setItalic(font.italic);
        bool ok = false;
        // The call blocks until the dialog closes. On a cancel ok is false and the model is not
        // written.
        const QFont chosen = QFontDialog::getFont(&ok, preset, this, QStringLiteral("Font"));
        if (ok) {
            font.name = chosen.family().toStdString();
            // pointSize() is -1 for a font sized in pixels; the lower limit turns that into 1, a
            // size QFont accepts.
            font.size = std::max(chosen.pointSize(), 1);
            font.bold = chosen.bold();
            font.italic = chosen.italic();
        }
        sync();
    });
    // Takes a reference to the model's own field, so one helper serves both colours.
    // chooseColour() gets the present colour as its start, and an empty result leaves the field
    // alone. The lambdas below copy the helper, because it is a local that ends with this
    // function.
    auto pickInto = [this](int32_t& colour) {
        if (const auto chosen = prompter_.chooseColour("Color", colour))
            colour = *chosen;
        sync();
    };
    connect(PicColorIni, &QPushButton::clicked, this, [this, pickInto] { pickInto(model_.fontColour); });
    connect(PicBackGroundColor, &QPushButton::clicked, this, [this, pickInto] { pickInto(model_.backColour); });
    // Moving the offset previews at once.
    connect(HSOffset, &QSlider::valueChanged, this, [this](int v) {
        // Setting the range or the value from sync() must not count as a move, or each sync() that
        // shifted the slider would also run a preview.
        if (syncing_)
            return;
        model_.offset = v;
        model_.cmdPreview();
    });
    const std::pair<SkinnedButton*, ScrollDirection> directions[] = {{cLeft, ScrollDirection::Left},
                                                                     {cUp, ScrollDirection::Up},
                                                                     {cRight, ScrollDirection::Right},
                                                                     {cDown, ScrollDirection::Down}};
    // The direction buttons exclude one another through the single model field: a click stores the
    // new value, and sync() then marks the matching button and unmarks the rest.
    for (const auto& [b, d] : directions)
        connect(b, &SkinnedButton::clicked, this, [this, dir = d] {
            model_.direction = dir;
            sync();
        });
    // Swing is a switch of its own and leaves the direction as it is, so a direction button and
    // Swing can be marked together.
    connect(cmdSwing, &SkinnedButton::clicked, this, [this] {
        model_.swing = !model_.swing;
        sync();
    });
    return panel;
}

// Lays out the transport, recording and preset buttons with the speed slider, and ties each button
// to one model command.
QWidget* frmGondiMatrix::buildCommands()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    cmdPreview = button(box, "cmdPreview", "Preview");
    cmdCreatePreset = button(box, "cmdCreatePreset", "Create Button");
    cmdCreateNew = button(box, "cmdCreateNew", "CLEAR ALL");
    cmdDelete = button(box, "cmdDelete", "DEL");
    cmdRecordAndAddScene = button(box, "cmdRecordAndAddScene", "REC");
    cmdBack = button(box, "cmdBack", "<<");
    cmdFwd = button(box, "cmdFwd", ">>");
    cmdPlay = button(box, "cmdPlay", "Play");
    cmdStop = button(box, "cmdStop", "Stop");
    int col = 0;
    for (QPushButton* b : {cmdBack, cmdFwd, cmdPlay, cmdStop, cmdRecordAndAddScene, cmdDelete})
        g->addWidget(b, 0, col++);
    g->addWidget(cmdPreview, 1, 0, 1, 2);
    g->addWidget(cmdCreatePreset, 1, 2, 1, 2);
    g->addWidget(cmdCreateNew, 1, 4, 1, 2);
    g->addWidget(whiteLabel(box, "lblChaseSpeed", "Chase Speed"), 2, 0);
    HSsldVelocity = named(new QSlider(Qt::Horizontal, box), "HSsldVelocity");
    HSsldVelocity->setRange(0, 100);
    g->addWidget(HSsldVelocity, 2, 1, 1, 4);
    lblChaseFadeTIme = whiteLabel(box, "lblChaseFadeTIme", "1.00");
    g->addWidget(lblChaseFadeTIme, 2, 5);

    // Gives a button the standard treatment: run a model command without arguments, then sync(),
    // since a command may change anything shown. The member pointer is captured by value because
    // act's parameters are gone when the click comes.
    auto act = [this](QPushButton* b, void (MatrixEditorModel::*command)()) {
        connect(b, &QPushButton::clicked, this, [this, command] {
            std::invoke(command, model_);
            sync();
        });
    };
    act(cmdPreview, &MatrixEditorModel::cmdPreview);
    act(cmdCreatePreset, &MatrixEditorModel::cmdCreatePreset);
    act(cmdCreateNew, &MatrixEditorModel::cmdCreateNew);
    act(cmdDelete, &MatrixEditorModel::cmdDelete);
    act(cmdRecordAndAddScene, &MatrixEditorModel::cmdRecordAndAddScene);
    act(cmdBack, &MatrixEditorModel::cmdBack);
    act(cmdFwd, &MatrixEditorModel::cmdFwd);
    act(cmdPlay, &MatrixEditorModel::cmdPlay);
    act(cmdStop, &MatrixEditorModel::cmdStop);
    // sliderMoved is emitted while the handle is dragged, not by setValue(), so the value set in
    // sync() does not reach scrollSpeed(). The press below is reported before the first move of
    // the same drag.
    connect(HSsldVelocity, &QSlider::sliderMoved, this, [this](int v) { model_.scrollSpeed(v); });
    connect(HSsldVelocity, &QSlider::sliderPressed, this, [this] { model_.pressSpeed(); });
    return box;
}

// Offers four ways to set the paint colour, all ending in the model: the colour dialog, three
// sliders, three number boxes and the palette. i is the channel in the model's slider calls, 0 for
// red, 1 for green and 2 for blue.
QWidget* frmGondiMatrix::buildColourPicking()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    PicColorPicker = button(box, "PicColorPicker", "");
    PicColorPicker->setMinimumSize(48, 48);
    g->addWidget(PicColorPicker, 0, 0, 3, 1);
    const char* labels[] = {"R :", "G :", "B :"};
    const char* sliders[] = {"hscrColor0", "hscrColor1", "hscrColor2"};
    const char* texts[] = {"txtColorDec0", "txtColorDec1", "txtColorDec2"};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(whiteLabel(box, "lblColor", labels[i]), i, 1);
        hscrColor[static_cast<std::size_t>(i)] = named(new QSlider(Qt::Horizontal, box), sliders[i]);
        hscrColor[static_cast<std::size_t>(i)]->setRange(0, 255);
        g->addWidget(hscrColor[static_cast<std::size_t>(i)], i, 2);
        auto* value = named(new QLineEdit(QStringLiteral("255"), box), texts[i]);
        value->setMaximumWidth(44);
        // Lets through digits and an empty box but no sign or letter. It sets no upper limit;
        // fixColourValueText() takes care of the range.
        value->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), value));
        txtColorDec[static_cast<std::size_t>(i)] = value;
        g->addWidget(value, i, 3);
        // A typed value: empty reads 0, above 255 reads 255; the slider follows.
        connect(value, &QLineEdit::textEdited, this, [this, i, value](const QString& t) {
            // Typing 300 gives "255": the box is rewritten and the model gets 255. setText() does
            // not emit textEdited, so the correction does not run this handler again. std::stoi
            // throws on text without a number, so the handler depends on an emptied box coming
            // back as "0".
            const std::string fixed = fixColourValueText(t.toStdString());
            if (fixed != t.toStdString())
                value->setText(QString::fromStdString(fixed));
            model_.setSlider(i, std::stoi(fixed));
        });
        // Dragging, keys and the wheel all arrive here, as does setValue() from code, which is why
        // syncing_ is tested.
        connect(hscrColor[static_cast<std::size_t>(i)], &QSlider::valueChanged, this, [this, i](int v) {
            if (!syncing_)
                model_.setSlider(i, v);
        });
    }
    // The image is kept as a member because pickFromPalette() reads its pixels later; the label
    // only shows a copy.
    palette_ = makePalette(240, 60);
    pctColorPalette = named(new QLabel(box), "pctColorPalette");
    pctColorPalette->setPixmap(QPixmap::fromImage(palette_));
    // The label is exactly as large as the image, so a mouse position on the label is also a pixel
    // position in palette_.
    pctColorPalette->setFixedSize(palette_.size());
    pctColorPalette->installEventFilter(this);
    g->addWidget(pctColorPalette, 3, 0, 1, 4);
    connect(PicColorPicker, &QPushButton::clicked, this, [this] {
        // A cancelled dialog keeps the colour.
        if (const auto chosen = prompter_.chooseColour("Color", model_.paintColor))
            model_.setColour(*chosen);
    });
    return box;
}

// Turns mouse events on the palette label into a pick: a left press or drag samples a colour each
// time, and the release closes the pick with one pickEnd(). It relies on installEventFilter() in
// buildColourPicking().
bool frmGondiMatrix::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pctColorPalette &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto* m = static_cast<QMouseEvent*>(event);
        // buttons() gives the buttons held down, which is what a move event needs; button() is
        // empty for a move.
        if (m->buttons() & Qt::LeftButton) {
            // Remembers that a left press or drag took place. A right click alone leaves it false,
            // so its release does not reach pickEnd().
            picking_ = true;
            pickFromPalette(m->position().toPoint());
        }
    }
    // The pick ends: the selected gradient pointer takes the colour.
    if (watched == pctColorPalette && event->type() == QEvent::MouseButtonRelease && picking_) {
        picking_ = false;
        // For a release, button() names the button that was let go. If the right one is released
        // during a left drag, pickEnd() gets false, and the next move starts the pick again.
        model_.pickEnd(static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton);
    }
    // The base class returns false, so the label still gets its events.
    return QWidget::eventFilter(watched, event);
}

// Samples the palette under the mouse and passes the colour to the model. A drag can leave the
// label, since Qt keeps sending it the moves while the button is held; such positions are ignored,
// the last colour stays, and the release still ends the pick.
void frmGondiMatrix::pickFromPalette(const QPoint& at)
{
    // The palette picture itself is sampled, not the screen.
    if (!palette_.rect().contains(at))
        return;
    const QRgb c = palette_.pixel(at);
    // Packs red into the low byte, as css() expects. A pixel with red 255, green 128 and blue 0
    // gives 255 + 256 * 128 = 33023.
    model_.pickColour(qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c));
}

void frmGondiMatrix::refreshPreview()
{
    // Cleared before the redraw, so a change marked while it runs stays marked for the next tick.
    model_.previewDirty = false;
    PicMatrix->refresh();
    const QString step = QString::number(model_.stepLabel());
    if (lblStep->text() != step)
        lblStep->setText(step);
}

// Copies the whole model state into the controls, whatever part changed, so handlers need not know
// what their command affected. It may be called at any time after construction.
void frmGondiMatrix::sync()
{
    // Handlers that also react to changes made by code test this flag. Nothing between here and
    // the reset may return early, or those controls would stop taking input.
    syncing_ = true;
    const QSignalBlocker blockX(txtX), blockY(txtY);
    cmboMatrixList->setText(QString::fromStdString(model_.caption()));
    std::vector<SkinnedButton::Item> items;
    // Each name is used twice: a matrix named A gives the texts "A" and "matrixA".
    for (const std::string& name : model_.matrixList())
        items.push_back({QString::fromStdString(name), QStringLiteral("matrix") + QString::fromStdString(name), {}});
    cmboMatrixList->setItems(items);
    txtX->setText(QString::fromStdString(model_.txtX));
    txtY->setText(QString::fromStdString(model_.txtY));
    const std::pair<SkinnedButton*, MatrixMode> modes[] = {{cmdText, MatrixMode::Text},
                                                           {cmdImage, MatrixMode::Image},
                                                           {cmdGif, MatrixMode::Gif},
                                                           {cmdColor, MatrixMode::Color},
                                                           {cmdAudio, MatrixMode::Audio}};
    for (const auto& [b, mode] : modes)
        b->setThemeColour(model_.mode() == mode ? kMarked : kModeUnmarked);
    modePanels->setCurrentIndex(static_cast<int>(model_.mode()));
    // Hidden in the Text, GIF and Audio modes, where the space goes to the panel above.
    rotateAndScroll->setVisible(model_.mode() == MatrixMode::Image || model_.mode() == MatrixMode::Color);
    imagePanel->sync();
    gifPanel->sync();
    rotateAndScroll->sync();
    // setText() moves the cursor to the end and drops the undo history, so the box is left alone
    // while it already holds the model's text.
    if (TxtMsg->text().toStdString() != model_.TxtMsg)
        TxtMsg->setText(QString::fromStdString(model_.TxtMsg));
    TxtFont->setText(QString::fromStdString(model_.font.name));
    TxtSize->setText(QString::number(model_.font.size));
    ChkNegrita->setChecked(model_.font.bold);
    ChkItalic->setChecked(model_.font.italic);
    {
        const QSignalBlocker b(CboConv);
        CboConv->setCurrentIndex(static_cast<int>(model_.conversion));
    }
    // Shows the message in the chosen family and style but at the default size, so a large font
    // cannot blow up the input box; the size appears in TxtSize.
    QFont msgFont(QString::fromStdString(model_.font.name));
    msgFont.setBold(model_.font.bold);
    msgFont.setItalic(model_.font.italic);
    TxtMsg->setFont(msgFont);
    PicColorIni->setStyleSheet(css(model_.fontColour));
    PicBackGroundColor->setStyleSheet(css(model_.backColour));
    {
        const QSignalBlocker b(HSOffset);
        // The range goes first because setValue() clamps to the current range: with an old maximum
        // of 10, an offset of 50 would end up as 10. The blocker matters here too, since a new
        // range can move the value.
        HSOffset->setRange(model_.offsetMin(), model_.offsetMax());
        HSOffset->setValue(model_.offset);
    }
    const std::pair<SkinnedButton*, ScrollDirection> directions[] = {{cLeft, ScrollDirection::Left},
                                                                     {cUp, ScrollDirection::Up},
                                                                     {cRight, ScrollDirection::Right},
                                                                     {cDown, ScrollDirection::Down}};
    for (const auto& [b, d] : directions)
        b->setThemeColour(model_.direction == d ? kMarked : kDirectionUnmarked);
    cmdSwing->setThemeColour(model_.swing ? kMarked : kDirectionUnmarked);
    for (std::size_t i = 0; i < 3; ++i) {
        const QSignalBlocker b(hscrColor[i]);
        hscrColor[i]->setValue(model_.slider(static_cast<int32_t>(i)));
        const QString value = QString::number(model_.slider(static_cast<int32_t>(i)));
        // When the user types 12 the model holds 12 and the texts agree, so the cursor stays where
        // it is.
        if (txtColorDec[i]->text() != value)
            txtColorDec[i]->setText(value);
    }
    PicColorPicker->setStyleSheet(css(model_.paintColor));
    {
        const QSignalBlocker b(HSsldVelocity);
        HSsldVelocity->setValue(model_.speed);
    }
    lblChaseFadeTIme->setText(QString::fromStdString(model_.chaseFadeTime));
    // Does not emit changed, so the connection from that signal to this function cannot loop.
    colourPanel->sync();
    syncing_ = false;
    refreshPreview();
}

} // namespace brillor
