/*
 * Lets the operator pick a command type and fill in two parameters and a note, with the model
 * holding the values between events. Typing copies a box into the model; picking a type has the
 * model work on those values, and showModel then copies the whole model back to the widgets.
 * Saving turns the model into one text for the store callback.
 */
#include "ui/playback/frmCommandViewer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace brillor {

frmCommandViewer::frmCommandViewer(const std::string& stored, std::function<void(const std::string&)> store,
                                   std::filesystem::path sequencesPage, QWidget* parent)
    : QWidget(parent, Qt::Tool),
      store_(std::move(store)),
      sequencesPage_(std::move(sequencesPage)),
      cmboCommandType_(new QComboBox(this)),
      lblParam1_(new QLabel(this)),
      lblParam2_(new QLabel(this)),
      txtParamOne_(new QLineEdit(this)),
      txtParam2_(new QLineEdit(this)),
      txtNotes_(new QLineEdit(this)),
      cmdOpenFile_(new QPushButton(QStringLiteral("..."), this)),
      cmdSave_(new QPushButton(QStringLiteral("Save Settings"), this))
{
    setWindowTitle(QStringLiteral("Command Builder"));
    cmboCommandType_->setObjectName("cmboCommandType");
    cmboCommandType_->setPlaceholderText(QStringLiteral("Select Event Type"));
    // Items are added in code order, so a list index is also the command code.
    for (int32_t code = 0; code < kStepCommandCount; ++code)
        cmboCommandType_->addItem(QString::fromStdString(stepCommandName(code)));
    txtParamOne_->setObjectName("txtParamOne");
    txtParam2_->setObjectName("txtParam2");
    txtNotes_->setObjectName("txtNotes");
    cmdSave_->setObjectName("cmdSave");
    cmdOpenFile_->setObjectName("cmdOpenFile");
    cmdOpenFile_->setFixedWidth(32);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Command"), this), 0, 0, 1, 2);
    grid->addWidget(cmboCommandType_, 1, 0, 1, 2);
    grid->addWidget(lblParam1_, 2, 0, 1, 2);
    grid->addWidget(txtParamOne_, 3, 0);
    grid->addWidget(cmdOpenFile_, 3, 1);
    grid->addWidget(lblParam2_, 4, 0, 1, 2);
    grid->addWidget(txtParam2_, 5, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Scene Notes"), this), 6, 0, 1, 2);
    grid->addWidget(txtNotes_, 7, 0, 1, 2);
    grid->addWidget(cmdSave_, 8, 0, 1, 2);

    model_.load(stored);
    showModel();

    // activated and textEdited report the user's own actions, so values set by showModel do not
    // come back through these handlers. The boxes are read before select so that the model works
    // on the text in sight.
    connect(cmboCommandType_, &QComboBox::activated, this, [this](int index) {
        model_.txtParamOne = txtParamOne_->text().toStdString();
        model_.txtParam2 = txtParam2_->text().toStdString();
        model_.select(index);
        showModel();
    });
    connect(txtParamOne_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtParamOne = t.toStdString(); });
    connect(txtParam2_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtParam2 = t.toStdString(); });
    connect(txtNotes_, &QLineEdit::textEdited, this, [this](const QString& t) { model_.txtNotes = t.toStdString(); });
    connect(cmdOpenFile_, &QPushButton::clicked, this, [this] { cmdOpenFile_Click(); });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmCommandViewer::showModel()
{
    // Setting the index in code would otherwise emit the combo box's change signals. An index of
    // -1 selects nothing and shows the placeholder.
    const QSignalBlocker block(cmboCommandType_);
    cmboCommandType_->setCurrentIndex(model_.index);
    lblParam1_->setText(QString::fromStdString(model_.lblParam1));
    lblParam2_->setText(QString::fromStdString(model_.lblParam2));
    txtParamOne_->setText(QString::fromStdString(model_.txtParamOne));
    txtParam2_->setText(QString::fromStdString(model_.txtParam2));
    txtNotes_->setText(QString::fromStdString(model_.txtNotes));
    cmdOpenFile_->setEnabled(model_.hasFilePicker());
}

void frmCommandViewer::cmdOpenFile_Click()
{
    QString folder;
    QString filter;
    // The model's index picks the filter: 3 lists sequences and starts in sequencesPage_, 5 lists
    // schedules, and other types list media. Without a folder the dialog chooses where to start.
    if (model_.index == 3) {
        folder = QString::fromStdString(sequencesPage_.string());
        filter = QStringLiteral("Sequences (*.ASQ *.asq)");
    } else if (model_.index == 5) {
        filter = QStringLiteral("Schedules (*.asc *.ASC)");
    } else {
        filter = QStringLiteral("Media files (*.mp3 *.mpg *.avi *.wav *.mid);;All Files (*)");
    }
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), folder, filter);
    if (file.isEmpty())
        return;
    // setText does not emit textEdited, so the model has to be given the path here as well.
    model_.txtParamOne = file.toStdString();
    txtParamOne_->setText(file);
}

void frmCommandViewer::cmdSave_Click()
{
    // Text put into a box by code reaches no textEdited handler, so all three boxes are read again
    // before the command is composed. An empty store_ is skipped, as calling it would throw.
    model_.txtParamOne = txtParamOne_->text().toStdString();
    model_.txtParam2 = txtParam2_->text().toStdString();
    model_.txtNotes = txtNotes_->text().toStdString();
    if (store_)
        store_(model_.commandText());
    close();
}

} // namespace brillor
