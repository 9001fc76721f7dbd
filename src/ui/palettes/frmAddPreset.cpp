/*
 * Shows an AddPresetModel as a tool window and passes the user's edits back to it. Building loads
 * the model from the show and makes the controls from what it then holds. Ticks, display text and
 * selection mode go to the model as they change, the name after a key release and again on
 * creating. What the model changes itself comes back through syncFromModel and
 * paintRepresentation. Creating runs through the model to the seated writer; success announces the
 * tab, if there is one, and closes the window, which unloads the model.
 */
#include "ui/palettes/frmAddPreset.h"

#include "engine/core/Prompter.h"
#include "ui/core/FormPosition.h"
#include "ui/core/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace brillor {

namespace {

QRect twipsRect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

// Red is the lowest byte, then green, then blue: 0x00FF80 gives red 128, green 255, blue 0.
QColor fromColourNumber(int32_t c) { return QColor(c & 255, (c >> 8) & 255, (c >> 16) & 255); }

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

// The model and the prompter are held by reference and must outlive the window.
// CustomizeWindowHint drops the default title bar buttons, leaving the title and the close button
// named here.
frmAddPreset::frmAddPreset(AddPresetModel& model, const ShowState& show, Prompter& prompter,
                           std::filesystem::path programFolder, std::filesystem::path placementStore, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model), prompter_(prompter), programFolder_(std::move(programFolder)),
      placementStore_(std::move(placementStore))
{
    setObjectName(QStringLiteral("frmAddPreset"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Closing also destroys the window, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    build(show);
}

frmAddPreset::~frmAddPreset() = default;

void frmAddPreset::build(const ShowState& show)
{
    // Has to come first: the boxes, the window width and the final sync all read the model after
    // it.
    model_.load(show);
    const QString boxStyle = QStringLiteral("QCheckBox { color: rgb(192,192,192); }");
    for (std::size_t i = 0; i < model_.boxes().size(); ++i) {
        const AddPresetModel::Box& b = model_.boxes()[i];
        auto* box = new QCheckBox(QString::fromStdString(b.caption), this);
        box->setObjectName(QStringLiteral("chkPreset%1").arg(i + 1));
        box->setGeometry(twipsRect(b.left, b.top, AddPresetModel::kBoxWidth, AddPresetModel::kBoxHeight));
        box->setFont(arial(9, true));
        box->setStyleSheet(boxStyle);
        box->setChecked(b.ticked);
        // Connected after the first setChecked, so the starting tick is not sent back. The box is
        // tied to the model by its index, so both lists must keep the same order while the window
        // is open.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { model_.setTicked(i, on); });
        boxes_.push_back(box);
    }
    const int32_t width = model_.windowWidth();
    // Made before the fields that lie within its area, because Qt stacks later siblings on top.
    // Made after them, it would cover them and take their clicks.
    lblEnterPresetName_ = new QLabel(
        QStringLiteral("  Please Enter Preset Name Below and Press Create Preset. All Checked Channel type values "
                       "will be Recorded in preset."),
        this);
    lblEnterPresetName_->setObjectName(QStringLiteral("lblEnterPresetName"));
    lblEnterPresetName_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEnterPresetName_->setStyleSheet(QStringLiteral("background: black; color: white; border: 1px solid gray;"));
    lblEnterPresetName_->setFont(arial(8.25, false));
    // Above kClientWidth the label follows the window and stays 1000 twips narrower, so 20000
    // gives 19000; otherwise it has its fixed design width.
    lblEnterPresetName_->setGeometry(twipsRect(90, 2895, width > AddPresetModel::kClientWidth ? width - 1000 : 8925, 1260));

    txtPresetName_ = new QLineEdit(this);
    txtPresetName_->setObjectName(QStringLiteral("txtPresetName"));
    txtPresetName_->setGeometry(twipsRect(180, 3195, 3330, 285));
    txtPresetName_->setFont(arial(8.25, true));
    txtPresetName_->setStyleSheet(QStringLiteral("background: rgb(224,224,224);"));
    // Lets eventFilter see the presses and key releases of the name field.
    txtPresetName_->installEventFilter(this);
    auto* lblFileName = new QLabel(QStringLiteral("Preset Filename"), this);
    lblFileName->setStyleSheet(QStringLiteral("color: white;"));
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileName->setFont(arial(8.25, true));
    lblFileName->setGeometry(twipsRect(195, 3480, 3315, 180));

    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setGeometry(twipsRect(4020, 3180, 945, 315));
    list1_->setFont(arial(8.25, true));
    list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // List1_Click tells the choices apart by row number, so this order must match its branches.
    list1_->addItems({QStringLiteral("color"), QStringLiteral("bitmap"), QStringLiteral("text")});
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { List1_Click(list1_->row(item)); });

    txtDisplayRepresentation_ = new QLineEdit(this);
    txtDisplayRepresentation_->setObjectName(QStringLiteral("txtDisplayRepresentation"));
    txtDisplayRepresentation_->setGeometry(twipsRect(5010, 3195, 2475, 285));
    txtDisplayRepresentation_->setFont(arial(8.25, true));
    // textEdited is raised by the user's typing and not by setText, so paintRepresentation does
    // not write its own text back to the model.
    connect(txtDisplayRepresentation_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.representation = text.toStdString(); });
    auto* lblType = new QLabel(QStringLiteral("Preset Visual Representation Type"), this);
    lblType->setStyleSheet(QStringLiteral("color: white;"));
    lblType->setAlignment(Qt::AlignCenter);
    lblType->setFont(arial(8.25, true));
    lblType->setGeometry(twipsRect(4035, 3480, 3435, 180));

    cmdCreatePreset_ = new QPushButton(this);
    cmdCreatePreset_->setObjectName(QStringLiteral("cmdCreatePreset"));
    cmdCreatePreset_->setGeometry(twipsRect(7620, 3150, 1335, 930));
    cmdCreatePreset_->setFont(arial(8.25, true));
    cmdCreatePreset_->setStyleSheet(
        QStringLiteral("QPushButton { background: black; color: white; border: 2px solid rgb(192,0,0); }"));
    connect(cmdCreatePreset_, &QPushButton::clicked, this, [this] { cmdCreatePreset_Click(); });

    optSelected_ = new QRadioButton(QStringLiteral("Save Data for Only Selected Fixtures"), this);
    optSelected_->setObjectName(QStringLiteral("optSelectionMode0"));
    optSelected_->setGeometry(twipsRect(645, 3780, 3000, 300));
    optSelected_->setFont(arial(7.5, false));
    optSelected_->setStyleSheet(QStringLiteral("color: white; background: black;"));
    optAll_ = new QRadioButton(QStringLiteral("Save Data for All Fixtures"), this);
    optAll_->setObjectName(QStringLiteral("optSelectionMode1"));
    optAll_->setGeometry(twipsRect(4410, 3780, 2190, 285));
    optAll_->setFont(arial(7.5, false));
    optAll_->setStyleSheet(QStringLiteral("color: white; background: black;"));
    optSelected_->setChecked(true);
    // One connection is enough: radio buttons with the same parent exclude each other, so choosing
    // either one toggles optAll_ whenever the mode changes.
    connect(optAll_, &QRadioButton::toggled, this, [this](bool on) { model_.allFixtures = on; });

    lblInstructions_ = new QLabel(QString::fromStdString(AddPresetModel::instructions()).replace("\r\n", "\n"), this);
    lblInstructions_->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions_->setAlignment(Qt::AlignCenter);
    lblInstructions_->setWordWrap(true);
    lblInstructions_->setFont(arial(8.25, true));
    lblInstructions_->setStyleSheet(QStringLiteral("color: white; background: rgb(128,0,0);"));
    lblInstructions_->setGeometry(
        twipsRect(90, 4200, width > AddPresetModel::kClientWidth ? width - 1000 : 8910, 660));

    resize(twipsToPixels(AddPresetModel::kClientWidth), twipsToPixels(AddPresetModel::kClientHeight));
    // The design size is set before the stored placement is asked for, and the width is checked
    // after it. A placement narrower than the model's width is thus widened, while its height is
    // kept.
    saveRestoreFormPosition(*this, QStringLiteral("GET"), {}, placementStore_);
    if (this->width() < twipsToPixels(width))
        resize(twipsToPixels(width), this->height());
    syncFromModel();
}

void frmAddPreset::syncFromModel()
{
    for (std::size_t i = 0; i < boxes_.size() && i < model_.boxes().size(); ++i) {
        // Without the blocker setChecked would raise toggled and send each changed tick back
        // through setTicked.
        QSignalBlocker block(boxes_[i]);
        boxes_[i]->setChecked(model_.boxes()[i].ticked);
    }
    txtPresetName_->setText(QString::fromStdString(model_.presetName));
    cmdCreatePreset_->setText(QString::fromStdString(model_.createCaption));
    paintRepresentation();
}

// With a colour and no white, text and background are the same, so the field looks like a plain
// swatch: 255 gives #ff0000 on #ff0000. With white set, the text shows in its colour on white.
// Without a colour only the background changes, white or light grey.
void frmAddPreset::paintRepresentation()
{
    txtDisplayRepresentation_->setText(QString::fromStdString(model_.representation));
    txtDisplayRepresentation_->setReadOnly(model_.representationLocked);
    QString style;
    if (model_.representationColour) {
        const QColor c = fromColourNumber(*model_.representationColour);
        style = QStringLiteral("color: %1; background: %2;")
                    .arg(c.name(), model_.representationWhite ? QStringLiteral("white") : c.name());
    } else {
        style = model_.representationWhite ? QStringLiteral("background: white;")
                                           : QStringLiteral("background: rgb(224,224,224);");
    }
    txtDisplayRepresentation_->setStyleSheet(style);
}

// Rows other than 0 to 2 leave the model alone and only repaint.
void frmAddPreset::List1_Click(int row)
{
    if (row == 0) {
        // Cleared before the choice is handed over, so a white left from earlier does not turn the
        // swatch into coloured text.
        model_.representationWhite = false;
        model_.chooseColour(prompter_.chooseColour({}, model_.lastColour()));
    } else if (row == 1) {
        model_.chooseBitmap(prompter_.openFile("Set Bitmap", (programFolder_ / "Images").string(),
                                              {"Pictures (*.bmp *.ico)", "All Files (*)"}));
    } else if (row == 2) {
        model_.chooseText();
    }
    paintRepresentation();
}

bool frmAddPreset::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPresetName_) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Each press in the field empties it, not only the first one.
            model_.nameClicked();
            txtPresetName_->clear();
        } else if (event->type() == QEvent::KeyRelease) {
            // The filter runs before the line edit has handled the key, so the read is queued
            // until that is over. With this as the context object, a call still waiting when the
            // window is destroyed is dropped.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    model_.nameTyped(txtPresetName_->text().toStdString());
                    paintRepresentation();
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmAddPreset::cmdCreatePreset_Click()
{
    // Read once more because nameTyped depends on key releases; a name pasted with the mouse would
    // be missed otherwise.
    model_.presetName = txtPresetName_->text().toStdString();
    const AddPresetModel::Outcome out = model_.createPreset([this](const AddPresetModel::Creation& c) {
        // The seat is looked up when the model asks for the writing, and an empty one answers with
        // an error text.
        AddPresetWriter* w = writer.get();
        return w ? w->writePreset(c) : std::string("no preset writer");
    });
    // The window stays open with its entries, so the user can change them and try again.
    if (!out.done) {
        prompter_.message(out.message);
        return false;
    }
    if (out.tab)
        presetCreated.raise(*out.tab);
    // Qt defers the deletion that follows a close to the event loop, so returning from here is
    // still valid.
    close();
    return true;
}

void frmAddPreset::checkPresetChkIfFound(const std::string& channelType)
{
    // The model decides which boxes change; the sync then shows its ticks.
    model_.checkPresetChkIfFound(channelType);
    syncFromModel();
}

void frmAddPreset::enableChannel(const std::string& channelName)
{
    model_.enableChannel(channelName);
    syncFromModel();
}

void frmAddPreset::closeEvent(QCloseEvent* event)
{
    // A window at exactly 45000, 45000 twips (pixel 3000 at 15 twips each) does not store its
    // place, so that position never replaces the saved one.
    if (!(pos().x() == twipsToPixels(45000) && pos().y() == twipsToPixels(45000)))
        saveRestoreFormPosition(*this, QStringLiteral("SET"), {}, placementStore_);
    // The model lives on with the opener, and the next window loads it again.
    model_.unload();
    QWidget::closeEvent(event);
}

} // namespace brillor
