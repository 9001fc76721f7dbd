/*
 * Runs the dialog that saves a sequence button and the picture drawn on it. The fields belong to a
 * controller: input is handed to it, and refresh copies its state back into the widgets. The
 * picture has its own path, in which the parts are collected, their pictures loaded and the canvas
 * composed and kept for saving. The opener replaces any earlier dialog and must prepare the
 * controller before it makes the next one, because the constructor loads from it. It can also
 * write the picture with no dialog open.
 */
#include "ui/programmer/sequenceProperties.h"

#include "engine/core/Prompter.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace brillor {

namespace {

using Spinner = SaveButtonController::Spinner;

// The same grey as kBack in the number form setThemeColour takes, so the Advanced button blends
// into the dialog until it is switched on. With three equal channels the byte order makes no
// difference.
constexpr int kDialogBack = 0x404040;
const QColor kBack(64, 64, 64);
const QColor kFrame(128, 128, 128);

int px(int twips) { return twipsToPixels(twips); }

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets both text roles, so the text turns white whichever of them the widget or its style draws
// with.
void whiteText(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    w->setPalette(pal);
}

} // namespace

sequenceProperties::sequenceProperties(SaveButtonController& controller, SequencePreviewServices preview,
                                       QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      controller_(controller), preview_(std::move(preview))
{
    setObjectName(QStringLiteral("sequenceProperties"));
    setWindowTitle(QStringLiteral("Sequence Properties"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);
    // The widgets must exist before the steps below, since composing the preview writes into its
    // labels and ends in a refresh of all fields.
    build();
    controller_.load();
    parts_.reset();
    checkImageComposition();
    refresh();
    setFixedSize(px(SaveButtonController::kWidth), px(SaveButtonController::kHeight));
}

// Creates and connects the widgets without filling in their state, which refresh does later.
// Positions mix plain pixels with converted twips, so a change of the twip scale would move only
// some of them.
void sequenceProperties::build()
{
    lblTitle_ = new QLabel(QStringLiteral("~Save Sequence Button~"), this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblTitle_->setFont(arial(12, true));
    lblTitle_->setAutoFillBackground(true);
    QPalette tp = lblTitle_->palette();
    tp.setColor(QPalette::Window, QColor(0xC0, 0, 0));
    tp.setColor(QPalette::WindowText, Qt::white);
    lblTitle_->setPalette(tp);
    lblTitle_->setGeometry(0, 0, px(5325), 24);

    // Crossfade.
    fadeInCheck_ = new QCheckBox(QStringLiteral("Cross Fade In/Out "), this);
    fadeInCheck_->setObjectName(QStringLiteral("fadeInCheck"));
    fadeInCheck_->setGeometry(14, 44, 150, 20);
    auto* lblcrossFade = new QLabel(QStringLiteral("Crossfade Time"), this);
    lblcrossFade->setGeometry(14, 70, 92, 18);
    auto makeBox = [this](const char* name, int x) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(arial(9.75, true));
        box->setGeometry(x, 66, 58, 24);
        return box;
    };
    txtFadeInTimeValue_ = makeBox("txtFadeInTimeValue", 108);
    txtFadeOutTime_ = makeBox("txtFadeOutTime", 210);
    // These three arrays run in parallel: entry i gives the spinner's meaning, its object name and
    // its left edge. The first spinner of each pair starts where its text box ends, 108 + 58 = 166
    // and 210 + 58 = 268.
    const Spinner order[4] = {Spinner::FadeInSeconds, Spinner::FadeInHundredths, Spinner::FadeOutSeconds,
                              Spinner::FadeOutHundredths};
    const char* names[4] = {"upDnSec", "upDnMilSec", "udFadeOutSecond", "upFadeoutFrame"};
    const int xs[4] = {166, 180, 268, 282};
    for (int i = 0; i < 4; ++i) {
        for (int up = 0; up < 2; ++up) {
            auto* b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(names[i]) + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
            b->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            // The two arrows are 12 pixels high and start at 66 and 78, so together they match the
            // 24 pixels of the text box.
            b->setGeometry(xs[i], up ? 66 : 78, 14, 12);
            // Copied so that the lambda can hold it by value; the array is gone once build
            // returns.
            const Spinner sp = order[i];
            connect(b, &QToolButton::clicked, this, [this, sp, up] {
                controller_.spin(sp, up != 0);
                refresh();
            });
            // Down takes the even slot and up the odd one after it: i = 2 with up = 1 gives slot
            // 5, the up arrow of the fade-out seconds.
            spinners_[static_cast<std::size_t>(i * 2 + up)] = b;
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(i == 0 ? QStringLiteral("ss") : QStringLiteral("mm"), this);
        l->setFont(arial(7, false));
        l->setGeometry(i == 0 ? 164 : 179, 91, 22, 12);
        whiteText(l);
    }
    // clicked and textEdited report user action and stay silent on setChecked and setText, so the
    // refresh at the end of these handlers cannot start them again.
    connect(fadeInCheck_, &QCheckBox::clicked, this, [this](bool on) {
        controller_.setCrossFade(on);
        refresh();
    });
    connect(txtFadeInTimeValue_, &QLineEdit::textEdited, this, [this](const QString& t) {
        controller_.setFadeInText(t.toStdString());
        refresh();
    });
    connect(txtFadeOutTime_, &QLineEdit::textEdited, this, [this](const QString& t) {
        controller_.setFadeOutText(t.toStdString());
        refresh();
    });

    // Save option.
    const char* options[3] = {"Default", "Pan/Tilt Only", "Color/Gobo Only"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(options[i]), this);
        r->setObjectName(QStringLiteral("optSaveOption%1").arg(i));
        r->setGeometry(14, 122 + 17 * i, 150, 17);
        // The refresh ticks the button whose index equals the controller's save option and unticks
        // the others. This replaces Qt's own exclusive choice, which is switched off further down.
        connect(r, &QRadioButton::clicked, this, [this, i] {
            controller_.chooseSaveOption(i);
            refresh();
        });
        optSaveOption_[static_cast<std::size_t>(i)] = r;
    }
    cmdAdvanced_ = new SkinnedButton(QStringLiteral("Advanced --->"), this);
    cmdAdvanced_->setObjectName(QStringLiteral("cmdAdvanced"));
    cmdAdvanced_->setThemeColour(kDialogBack);
    cmdAdvanced_->setGeometry(190, 134, 118, 26);
    connect(cmdAdvanced_, &QPushButton::clicked, this, [this] {
        // Toggled first, because the colour and the width below are read from the new state. The
        // colour is a Windows number with red in the low byte, so 0xFF0000 is blue.
        controller_.toggleAdvanced();
        // Widening hands no roles on until a row is ticked by hand.
        cmdAdvanced_->setThemeColour(controller_.widened() ? 0xFF0000 : kDialogBack);
        placeWidth();
        refresh();
    });

    // Fades of the playback.
    chkUseMotionfade_ = new QCheckBox(QStringLiteral("Use Fade Scenes Setting"), this);
    chkUseMotionfade_->setObjectName(QStringLiteral("chkUseMotionfade"));
    chkUseMotionfade_->setGeometry(14, 187, 290, 20);
    connect(chkUseMotionfade_, &QCheckBox::clicked, this, [this](bool on) { controller_.setMotionFade(on); });
    chkUseSeqqFadetime_ = new QCheckBox(QStringLiteral("Use Sequence Fadetime"), this);
    chkUseSeqqFadetime_->setObjectName(QStringLiteral("chkUseSeqqFadetime"));
    chkUseSeqqFadetime_->setGeometry(14, 209, 290, 20);

    // Start mode.
    auto* lblStart = new QLabel(QStringLiteral("Select the method that will start and control tempo for the Sequence "
                                               "when loaded from a Sequence Shortcut"),
                                this);
    lblStart->setWordWrap(true);
    lblStart->setFont(arial(8, false));
    lblStart->setGeometry(14, 244, 296, 40);
    const char* starts[3] = {"Auto Start", "Audio", "Manual Start"};
    const int startX[3] = {14, 110, 190};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(starts[i]), this);
        r->setObjectName(QStringLiteral("optPlayStart%1").arg(i));
        r->setGeometry(startX[i], 286, 100, 18);
        // The index is cast straight to the enum, so the order of the captions must follow the
        // order of StartMode.
        connect(r, &QRadioButton::clicked, this,
                [this, i] { controller_.startMode = static_cast<SaveButtonController::StartMode>(i); });
        optPlayStart_[static_cast<std::size_t>(i)] = r;
    }
    // The save options and the start modes are two separate choices.
    for (auto* r : optSaveOption_)
        r->setAutoExclusive(false);
    for (auto* r : optPlayStart_)
        r->setAutoExclusive(false);

    // Preview.
    frmSequencePreview_ = new QGroupBox(QStringLiteral("Sequence Preview"), this);
    frmSequencePreview_->setObjectName(QStringLiteral("frmSequencePreview"));
    frmSequencePreview_->setGeometry(px(165), 316, px(4530), px(885));
    frmSequencePreview_->setAutoFillBackground(true);
    QPalette fp = frmSequencePreview_->palette();
    fp.setColor(QPalette::Window, Qt::black);
    fp.setColor(QPalette::WindowText, Qt::white);
    frmSequencePreview_->setPalette(fp);
    chkSequencePreview_ = new QCheckBox(QStringLiteral("Enable"), frmSequencePreview_);
    chkSequencePreview_->setObjectName(QStringLiteral("chkSequencePreview"));
    chkSequencePreview_->setToolTip(QStringLiteral("This will show a picture preview on the sequence button of what "
                                                   "presets are active in the button being saved."));
    chkSequencePreview_->setGeometry(6, 20, px(990), px(400));
    whiteText(chkSequencePreview_);
    // Only the flag changes here and nothing is repainted; saveSequencePreview reads it to decide
    // between writing and removing the file. Since toggled also fires on setChecked, refresh
    // blocks this box.
    connect(chkSequencePreview_, &QCheckBox::toggled, this, [this](bool on) { parts_.enabled = on; });
    // A QLabel has no click signal, so the event filter catches the mouse press and finds the
    // picker by comparing the label. Scaled contents fit a picture of any size into the small box.
    auto makePicture = [this](const char* name, const char* tip, int x) {
        auto* l = new QLabel(frmSequencePreview_);
        l->setObjectName(QString::fromLatin1(name));
        if (tip)
            l->setToolTip(QString::fromLatin1(tip));
        l->setGeometry(x, 20, px(375), px(405));
        l->setScaledContents(true);
        l->setFrameShape(QFrame::Box);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    imgColor_ = makePicture("imgColor", nullptr, 76);
    imgColorGobo_ = makePicture("imgColorGobo", "Gobo", 104);
    imgShape_ = makePicture("imgShape", "Shape or positions", 132);
    imgMediaRGB_ = makePicture("imgMediaRGB", "RGB-fx or Media Preview", 160);
    pctSequencepreview_ = new QLabel(frmSequencePreview_);
    pctSequencepreview_->setObjectName(QStringLiteral("pctSequencepreview"));
    pctSequencepreview_->setFrameShape(QFrame::Panel);
    pctSequencepreview_->setFrameShadow(QFrame::Sunken);
    pctSequencepreview_->setLineWidth(1);
    pctSequencepreview_->setGeometry(196, 19, px(1090), px(420));

    // Name and the two buttons.
    txtButtonName_ = new QLineEdit(this);
    txtButtonName_->setObjectName(QStringLiteral("txtButtonName"));
    txtButtonName_->setAlignment(Qt::AlignCenter);
    txtButtonName_->setFont(arial(9, true));
    txtButtonName_->setToolTip(QStringLiteral("Enter the Button Name Here"));
    txtButtonName_->setGeometry(14, 424, 296, 24);
    // The filter sees keys and clicks before the line edit does, which lets it remove the prompt
    // text before the first character is typed.
    txtButtonName_->installEventFilter(this);
    connect(txtButtonName_, &QLineEdit::textEdited, this,
            [this](const QString& t) { controller_.setNameText(t.toStdString()); });

    CancelButton_ = new SkinnedButton(QStringLiteral("Cancel"), this);
    CancelButton_->setObjectName(QStringLiteral("CancelButton"));
    CancelButton_->setGeometry(20, 460, 130, 30);
    saveButton_ = new SkinnedButton(QStringLiteral("Save Sequence"), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    saveButton_->setGeometry(174, 460, 130, 30);
    for (SkinnedButton* b : {CancelButton_, saveButton_}) {
        b->setThemeColour(0x808080);
        // The pressed look while the mouse holds the button.
        connect(b, &QPushButton::pressed, b, [b] { b->setPressedLook(true); });
        connect(b, &QPushButton::released, b, [b] { b->setPressedLook(false); });
    }
    connect(CancelButton_, &QPushButton::clicked, this, &sequenceProperties::CancelButton_Click);
    connect(saveButton_, &QPushButton::clicked, this, &sequenceProperties::saveButton_Click);

    lstChannels_ = new QListWidget(this);
    lstChannels_->setObjectName(QStringLiteral("lstChannels"));
    lstChannels_->setGeometry(px(4890), 40, px(2115), px(6885) - 20);
    // The list's row number serves as the controller's row number, so both must keep the same
    // order. itemChanged also fires when code changes an item, which is why refresh blocks the
    // list while filling it.
    connect(lstChannels_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        controller_.tickRow(static_cast<std::size_t>(lstChannels_->row(item)), item->checkState() == Qt::Checked);
    });

    // Runs last so that it finds every label, including those inside the preview box, as
    // findChildren searches all levels. The title is left out because it has its own palette.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != lblTitle_)
            whiteText(l);
    for (QCheckBox* c : findChildren<QCheckBox*>())
        whiteText(c);
    for (QRadioButton* r : findChildren<QRadioButton*>())
        whiteText(r);
}

// Brings the fields in line with the controller and the preview flag. It can be called at any time
// after build, also from within a field's own handler.
void sequenceProperties::refresh()
{
    const SaveButtonController& c = controller_;
    // The blockers last until the function ends. Without them, filling the list or setting the
    // preview box would call the handlers as though the user had made the change.
    const QSignalBlocker b1(fadeInCheck_), b2(txtFadeInTimeValue_), b3(txtFadeOutTime_), b4(chkUseMotionfade_),
        b5(txtButtonName_), b6(lstChannels_), b7(chkSequencePreview_);
    fadeInCheck_->setChecked(c.crossFade());
    chkUseSeqqFadetime_->setChecked(c.useSequenceFadetime());
    // setText moves the cursor to the end, so a text that already matches is left alone.
    // Otherwise, typing in the middle of the field would make the cursor jump after each
    // character.
    if (txtFadeInTimeValue_->text() != qs(c.fadeInText()))
        txtFadeInTimeValue_->setText(qs(c.fadeInText()));
    if (txtFadeOutTime_->text() != qs(c.fadeOutText()))
        txtFadeOutTime_->setText(qs(c.fadeOutText()));
    chkUseMotionfade_->setChecked(c.motionFade());
    for (int i = 0; i < 3; ++i) {
        optSaveOption_[static_cast<std::size_t>(i)]->setChecked(c.saveOption() == i);
        optPlayStart_[static_cast<std::size_t>(i)]->setChecked(static_cast<int>(c.startMode) == i);
    }
    if (txtButtonName_->text() != qs(c.nameText()))
        txtButtonName_->setText(qs(c.nameText()));
    QPalette np = txtButtonName_->palette();
    // Grey marks the prompt standing in the field, black a real name.
    np.setColor(QPalette::Text, c.namePrompting() ? QColor(0x80, 0x80, 0x80) : QColor(Qt::black));
    txtButtonName_->setPalette(np);
    // Items are made anew only when the number of rows differs. Otherwise they stay and only their
    // ticks are set, which keeps the scroll position and the selection.
    if (lstChannels_->count() != static_cast<int>(c.roleRows().size())) {
        lstChannels_->clear();
        for (const auto& row : c.roleRows())
            lstChannels_->addItem(qs(row.role));
    }
    for (int i = 0; i < lstChannels_->count(); ++i) {
        QListWidgetItem* item = lstChannels_->item(i);
        // An item shows a tick box that the user can change only with this flag, and new items
        // have to get it before they are used.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.roleRows()[static_cast<std::size_t>(i)].ticked ? Qt::Checked : Qt::Unchecked);
    }
    chkSequencePreview_->setChecked(parts_.enabled);
}

// Changes the width only; the present height is passed back in, so a dialog cut down for the fade
// adjustment keeps its height. The title bar is stretched as well, to cover the widened dialog.
void sequenceProperties::placeWidth()
{
    const int width = px(controller_.widthTwips());
    lblTitle_->setGeometry(0, 0, px(controller_.widened() ? 7400 : 5325), 24);
    setFixedSize(width, height());
}

// At 15 twips a pixel, for example, 1000 twips become 66 pixels, and those come back as 990. A
// plain conversion could therefore miss the constant that the height is compared with.
int sequenceProperties::heightTwips() const
{
    // Pixels round twips down; the fade-adjust height is recognised as the height it was set to.
    if (height() == px(SaveButtonController::kFadeAdjustHeight))
        return SaveButtonController::kFadeAdjustHeight;
    return pixelsToTwips(height());
}

// The height set here is also the mark of this mode, because closeEvent reports it through
// heightTwips. Changing it in any other way would lose that exact match.
void sequenceProperties::showFadeAdjust()
{
    lblTitle_->setText(QStringLiteral("Adjust Fade In/Fade Out times"));
    setFixedSize(width(), px(SaveButtonController::kFadeAdjustHeight));
}

void sequenceProperties::saveButton_Click()
{
    closingFromSave_ = true;
    // If the save closes the dialog, WA_DeleteOnClose deletes it later from the event loop, so the
    // lines after this call still have a live object and its widgets.
    controller_.save();
    closingFromSave_ = false;
    refresh();
}

void sequenceProperties::CancelButton_Click() { close(); }

// Cancel, the title bar and a close asked for by code all end here. The controller receives the
// height in twips, which in fade-adjust mode is exactly kFadeAdjustHeight.
void sequenceProperties::closeEvent(QCloseEvent* event)
{
    controller_.close(heightTwips());
    event->accept();
}

void sequenceProperties::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    drawColorSwatch();
}

// Qt sends ActivationChange both on gaining and on losing activation; the second test keeps only
// the gain.
void sequenceProperties::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        drawColorSwatch();
}

// A parent paints before its children, so the frames lie behind the controls. Their width comes
// from the normal dialog width and not the current one, so they stay the same when the dialog is
// widened.
void sequenceProperties::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The grey frames of the sections.
    QPainter p(this);
    p.setPen(QPen(kFrame, 2));
    const int w = px(SaveButtonController::kWidth) - 16;
    p.drawRect(8, px(570), w, 72);
    p.drawRect(8, px(1770), w, 60);
    p.drawRect(8, px(2715), w, 52);
    p.drawRect(8, px(3630), w, 66);
    p.drawRect(8, px(6300), w, 32);
}

// Returning true swallows an event, false lets the widget handle it as usual. The name field's
// presses are passed on, so the cursor and the typing work normally after the prompt is gone.
bool sequenceProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtButtonName_) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            const bool key = event->type() == QEvent::KeyPress;
            // Return neither clears the prompt nor counts as an edit. It saves on its release, in
            // the branch below.
            if (key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
                return false;
            // Asked before touchName, since that call can end the prompting and the answer would
            // then come too late to clear the text.
            const bool wasPrompt = controller_.namePrompting();
            controller_.touchName(key);
            if (wasPrompt) {
                const QSignalBlocker block(txtButtonName_);
                txtButtonName_->clear();
            }
            QPalette np = txtButtonName_->palette();
            // No refresh runs on this path, so the colour is changed from the prompt's grey by
            // hand.
            np.setColor(QPalette::Text, Qt::black);
            txtButtonName_->setPalette(np);
        } else if (event->type() == QEvent::KeyRelease) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Saving may close the dialog, and returning true keeps the release from being
                // handled any further by the field.
                saveButton_Click();
                return true;
            }
        }
        return false;
    }
    // The press of any mouse button opens the picker that belongs to the label. Events from other
    // watched objects pass through untouched.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == imgColor_)
            pickColour();
        else if (watched == imgColorGobo_)
            pickGobo();
        else if (watched == imgShape_)
            pickShape();
        else if (watched == imgMediaRGB_)
            pickMedia();
        else
            return false;
        return true;
    }
    return false;
}

namespace {

// The dialog's preview and a picture refreshed without the dialog come from these two.
void composePreview(PreviewParts& parts, const SequencePreviewServices& preview)
{
    // Stands in for the events when there is no source, so the parts are then composed from an
    // empty collection. The call below is the engine's free function and not the dialog's method
    // of the same name, which itself comes through here.
    static const EventCollection none;
    checkImageComposition(parts, preview.source ? preview.source->previewEvents() : none, preview.folders);
}

// Fills pictures for the caller as well as returning the canvas, so the dialog can show the single
// pictures beside it. The live media frame is fetched only when the parts ask for it and a source
// exists; otherwise an empty image is passed.
QImage paintParts(const PreviewParts& parts, PreviewPictures& pictures, const SequencePreviewServices& preview)
{
    pictures = SequencePreview::loadPictures(
        parts, parts.mediaIsLiveFrame && preview.source ? preview.source->mediaFrame() : QImage());
    return SequencePreview::paint(parts, pictures, SequencePreview::canvasPixels());
}

} // namespace

// Collects the parts from the events again before painting. The pickers call paintPreview instead,
// which works on the parts as they stand.
void sequenceProperties::checkImageComposition()
{
    composePreview(parts_, preview_);
    paintPreview();
}

void sequenceProperties::paintPreview()
{
    // The canvas is kept because saveSequencePreview writes this very image to the file.
    canvas_ = paintParts(parts_, pictures_, preview_);
    pctSequencepreview_->setPixmap(QPixmap::fromImage(canvas_));
    // An empty image clears the label, so the picture of an earlier part does not linger.
    auto show = [](QLabel* l, const QImage& image) {
        if (image.isNull())
            l->clear();
        else
            l->setPixmap(QPixmap::fromImage(image));
    };
    show(imgColorGobo_, pictures_.gobo);
    // Shape and media appear only when the parts have them. The gobo needs no such test, because
    // the built-in beam spot fills in for a missing one.
    show(imgShape_, parts_.hasShapePart ? pictures_.shape : QImage());
    show(imgMediaRGB_, parts_.hasMediaPart ? pictures_.media : QImage());
    drawColorSwatch();
    refresh();
}

// Repaints first so that the file matches the current parts. With the preview disabled and no
// bypass nothing is painted, and save removes an existing picture; bypass writes the file whatever
// the check box says.
std::string sequenceProperties::saveSequencePreview(const std::filesystem::path& base, bool bypass)
{
    if (bypass || parts_.enabled)
        paintPreview();
    return SequencePreview::save(canvas_, base, bypass || parts_.enabled);
}

void sequenceProperties::drawColorSwatch()
{
    imgColor_->setPixmap(QPixmap::fromImage(SequencePreview::colourSwatch(parts_.previewColor, imgColor_->size())));
}

void sequenceProperties::pickColour()
{
    const QColor chosen = QColorDialog::getColor(fromWindowsColour(parts_.previewColor), this);
    // A cancelled dialog returns an invalid colour. The parts are told so with an empty value, and
    // the canvas stays as it is.
    if (!chosen.isValid()) {
        parts_.chooseColour(std::nullopt);
        return;
    }
    // Packs the colour with red in the low byte: red 255, green 128 and blue 0 give 255 + 128 *
    // 256 = 33023, or 0x0080FF.
    parts_.chooseColour(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    paintPreview();
}

namespace {

// A picture chosen under its folder; empty when cancelled or not a picture.
std::filesystem::path choosePicture(Prompter* prompter, const std::string& title, const std::filesystem::path& folder,
                                    const std::vector<std::string>& filters)
{
    if (!prompter)
        return {};
    const auto chosen = prompter->openFile(title, folder.string(), filters);
    if (!chosen || chosen->empty())
        return {};
    // A trial load decides whether Qt can read the file as a picture. Only the path is handed
    // back; the image itself is thrown away.
    QImage probe;
    if (!probe.load(QString::fromStdString(*chosen)))
        return {};
    return *chosen;
}

} // namespace

void sequenceProperties::pickGobo()
{
    const auto file = choosePicture(preview_.prompter, "Set Bitmap", preview_.folders.programFolder / "Images",
                                    {"Pictures (*.bmp)"});
    // An empty path from a cancelled or unreadable choice is passed on too, and the preview is
    // repainted in either case.
    parts_.chooseGobo(file);
    paintPreview();
}

void sequenceProperties::pickShape()
{
    const auto file = choosePicture(preview_.prompter, "Set Shape", preview_.folders.programFolder / "Images" / "Shapes",
                                    {"Pictures (*.bmp *.ico)", "All Files (*)"});
    parts_.chooseShape(file);
    // Tested after the choice, because chooseShape may change whether there is a shape part.
    // Without one the canvas is left alone.
    if (parts_.hasShapePart)
        paintPreview();
}

void sequenceProperties::pickMedia()
{
    const auto file = choosePicture(preview_.prompter, "Set RGBfx/Media", preview_.folders.programFolder / "Images" / "RGB",
                                    {"Pictures (*.bmp *.ico)", "All Files (*)"});
    parts_.chooseMedia(file);
    // Follows the same rule as the shape: the flag is read after the choice, and only an existing
    // media part leads to a repaint.
    if (parts_.hasMediaPart)
        paintPreview();
}

// Deletes the dialog at once instead of closing it, so it is gone before the controller is
// prepared for the next one. No close event is sent, and the controller's close is therefore not
// called.
void SequencePropertiesOpener::unload()
{
    if (dialog_) {
        dialog_->hide();
        delete dialog_.data();
    }
}

// The dialog's constructor calls the controller's load, so openFull or openFadeAdjust has to come
// before this.
sequenceProperties* SequencePropertiesOpener::makeDialog()
{
    auto* d = new sequenceProperties(controller_, preview_, parent_);
    d->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = d;
    return d;
}

sequenceProperties* SequencePropertiesOpener::open(int32_t playback)
{
    // Unload first: the next dialog runs its load steps afresh.
    unload();
    controller_.openFull(playback);
    sequenceProperties* d = makeDialog();
    d->show();
    setFormOnTop(*d, formOnTop);
    d->raise();
    return d;
}

sequenceProperties* SequencePropertiesOpener::openFadeAdjust(int32_t playback, QPoint bottomRight)
{
    unload();
    controller_.openFadeAdjust(playback);
    sequenceProperties* d = makeDialog();
    // The point becomes the dialog's top-left corner, so the dialog extends to the right and
    // downwards from it.
    d->move(bottomRight);
    d->show();
    setFormOnTop(*d, formOnTop);
    // Replaces the full height that the constructor set with the smaller mode's height and changes
    // the title.
    d->showFadeAdjust();
    d->raise();
    return d;
}

sequenceProperties* SequencePropertiesOpener::dialog() const { return dialog_.data(); }

// An open dialog recomposes its own preview and saves that, so screen and file agree. Otherwise
// local parts and pictures go through the same two helpers. Both ways write the file regardless of
// the Enable box, and the error text is empty on success.
std::string SequencePropertiesOpener::refreshPicture(const std::filesystem::path& base)
{
    if (dialog_) {
        dialog_->checkImageComposition();
        return dialog_->saveSequencePreview(base, true);
    }
    PreviewParts parts;
    PreviewPictures pictures;
    composePreview(parts, preview_);
    return SequencePreview::save(paintParts(parts, pictures, preview_), base, true);
}

} // namespace brillor
