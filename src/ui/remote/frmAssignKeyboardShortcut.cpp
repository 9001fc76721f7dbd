/*
 * Shows an AssignShortcutModel in a small tool window and passes it keys, MIDI notes, ticks and
 * button clicks. The model holds the state: after a key, a note or a change of Latch or Bump,
 * refresh() copies its fields back into the widgets. A key can lead to an overwrite question,
 * whose answer goes back to the model before that refresh. Saving, deleting or a MIDI note that
 * the model reports as saved closes the dialog.
 */
#include "ui/remote/frmAssignKeyboardShortcut.h"

#include "ui/core/SkinnedButton.h"
#include "ui/programmer/HotKeyFilter.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace brillor {

namespace {
QLabel* boxLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

frmAssignKeyboardShortcut::frmAssignKeyboardShortcut(std::unique_ptr<AssignShortcutModel> model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      model_(std::move(model))
{
    setObjectName(QStringLiteral("frmAssignKeyboardShortcut"));
    // Closing also deletes the dialog and the model it owns, so whoever keeps a pointer to it
    // needs one that turns null, such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Lets the dialog itself hold the keyboard focus, which its buttons and tick boxes refuse
    // below.
    setFocusPolicy(Qt::StrongFocus);

    lblInstructions_ = new QLabel(this);
    lblInstructions_->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions_->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;"));
    lblInstructions_->setWordWrap(true);
    lblInstructions_->setAlignment(Qt::AlignCenter);
    auto* lblNameLable = new QLabel(QStringLiteral("Button Name:"), this);
    lblSequenceName_ = new QLabel(this);
    lblSequenceName_->setObjectName(QStringLiteral("lblSequenceName"));
    QFont bold = lblSequenceName_->font();
    bold.setBold(true);
    lblSequenceName_->setFont(bold);
    chkProportional_ = new QCheckBox(QStringLiteral("MIDI Proportional"), this);
    lblNoteLabel_ = new QLabel(QStringLiteral("NOTE"), this);
    lblChannelLbl_ = new QLabel(QStringLiteral("CHANNEL"), this);
    lblNote_ = boxLabel(this);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblChannel_ = boxLabel(this);
    lblChannel_->setObjectName(QStringLiteral("lblChannel"));
    lblKey_ = new QLabel(this);
    lblKey_->setObjectName(QStringLiteral("lblKey"));
    lblKey_->setAlignment(Qt::AlignCenter);
    QFont large = lblKey_->font();
    large.setBold(true);
    large.setPointSize(22);
    lblKey_->setFont(large);
    chkLatch_ = new QCheckBox(QStringLiteral("Latch"), this);
    chkBump_ = new QCheckBox(QStringLiteral("Bump"), this);
    // Both buttons start without a caption, because refresh() takes the texts from the model.
    cmdSave_ = new SkinnedButton(QString(), this);
    cmdSave_->setObjectName(QStringLiteral("cmdSaveShortcut"));
    cmdDelete_ = new SkinnedButton(QString(), this);
    cmdDelete_->setObjectName(QStringLiteral("cmdDeleteShortcut"));
    cmdDelete_->setStyleSheet(QStringLiteral("color:red;"));
    for (QWidget* w : std::initializer_list<QWidget*>{chkProportional_, chkLatch_, chkBump_, cmdSave_, cmdDelete_})
        w->setFocusPolicy(Qt::NoFocus); // every key goes to the dialog

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblInstructions_);
    column->addWidget(lblNameLable);
    column->addWidget(lblSequenceName_);
    column->addWidget(chkProportional_);
    auto* grid = new QGridLayout;
    grid->addWidget(lblNoteLabel_, 0, 0);
    grid->addWidget(lblChannelLbl_, 0, 1);
    grid->addWidget(lblNote_, 1, 0);
    grid->addWidget(lblChannel_, 1, 1);
    column->addLayout(grid);
    column->addWidget(lblKey_);
    auto* triggers = new QHBoxLayout;
    triggers->addWidget(chkLatch_);
    triggers->addWidget(chkBump_);
    column->addLayout(triggers);
    column->addWidget(cmdSave_);
    column->addWidget(cmdDelete_);

    // The signal also fires when refresh() sets the box, and refreshing_ tells that apart from a
    // click. Without the test, a refresh would write to the model halfway through its copying and
    // start another refresh. After a real click the refresh shows what the model settled on for
    // both Latch and Bump.
    connect(chkLatch_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) {
            model_->setLatch(on);
            refresh();
        }
    });
    connect(chkBump_, &QCheckBox::toggled, this, [this](bool on) {
        if (!refreshing_) {
            model_->setBump(on);
            refresh();
        }
    });
    // Needs no such test: during a refresh it only writes back the value just read from the model,
    // and it starts no refresh of its own.
    connect(chkProportional_, &QCheckBox::toggled, this, [this](bool on) { model_->proportional = on; });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSaveShortcut_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDeleteShortcut_Click(); });

    // 2940 x 3645 twips.
    resize(196, 243);
    refresh();
}

frmAssignKeyboardShortcut::~frmAssignKeyboardShortcut() = default;

void frmAssignKeyboardShortcut::showCentredOn(const QWidget& owner)
{
    // The size must be settled before the move, because the centring uses it. For an owner centred
    // at (500, 400) and a dialog of 200 x 250, rect().center() is (99, 124), so the dialog goes to
    // (401, 276).
    adjustSize();
    move(owner.frameGeometry().center() - rect().center());
    show();
    raise();
    // Activation and focus follow show(), so that the next key pressed can go straight to the
    // dialog.
    activateWindow();
    setFocus();
}

void frmAssignKeyboardShortcut::refresh()
{
    // Stays set for the whole copy. A return added before it is cleared would leave Latch and Bump
    // clicks ignored from then on.
    refreshing_ = true;
    const AssignShortcutModel& m = *model_;
    setWindowTitle(QString::fromStdString(m.title));
    lblInstructions_->setText(QString::fromStdString(m.instructions));
    lblSequenceName_->setText(QString::fromStdString(m.targetCaption));
    chkProportional_->setVisible(m.showProportional);
    chkProportional_->setChecked(m.proportional);
    for (QWidget* w : {static_cast<QWidget*>(lblNoteLabel_), static_cast<QWidget*>(lblChannelLbl_),
                       static_cast<QWidget*>(lblNote_), static_cast<QWidget*>(lblChannel_)})
        w->setVisible(m.showNoteBoxes);
    lblNote_->setText(QString::fromStdString(m.note));
    lblChannel_->setText(QString::fromStdString(m.channel));
    lblKey_->setVisible(m.showKey);
    lblKey_->setText(QString::fromStdString(m.keyText));
    chkLatch_->setChecked(m.latch);
    chkBump_->setChecked(m.bump);
    cmdSave_->setText(QString::fromStdString(m.saveCaption));
    cmdDelete_->setText(QString::fromStdString(m.deleteCaption));
    refreshing_ = false;
}

void frmAssignKeyboardShortcut::keyPressEvent(QKeyEvent* event)
{
    // Of the modifiers only the keypad flag counts here; Shift, Ctrl and Alt are not passed to the
    // model.
    const int32_t code = windowsKeyCode(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    switch (model_->keyDown(code)) {
    case AssignShortcutModel::KeyAnswer::AskOverwrite: {
        const std::string question = model_->overwriteQuestion();
        bool yes = false;
        // A handler set in askOverwrite replaces the message box, so the question can be answered
        // without one appearing.
        if (askOverwrite)
            yes = askOverwrite(question);
        else {
            // The dialog stays on top of other windows and could cover the message box, so the
            // flag is lifted while the question is open. Changing a window flag hides the window
            // in Qt, which is why show() follows both changes.
            setWindowFlag(Qt::WindowStaysOnTopHint, false);
            show();
            yes = QMessageBox::question(this, windowTitle(), QString::fromStdString(question),
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
            show();
        }
        // A no is reported as well as a yes, so the model learns that its question has been
        // settled.
        model_->answerOverwrite(yes);
        break;
    }
    default: break;
    }
    refresh();
    // Marks the key as handled even when the model made nothing of it.
    event->accept();
}

void frmAssignKeyboardShortcut::recieveMidi(const std::string& note, std::string& channel, const std::string& velocity,
                                            bool& wingShiftPressed)
{
    // The channel and the shift state are references passed straight through, so changes the model
    // makes to them reach the caller.
    const auto answer = model_->recieveMidi(note, channel, velocity, wingShiftPressed);
    refresh();
    // Any other answer leaves the dialog open, with the boxes already refreshed from the model.
    if (answer == AssignShortcutModel::MidiAnswer::Saved)
        close();
}

void frmAssignKeyboardShortcut::cmdSaveShortcut_Click()
{
    // The model has to act before close(), which sets off the deletion of the dialog and the model
    // with it.
    model_->save();
    close();
}

void frmAssignKeyboardShortcut::cmdDeleteShortcut_Click()
{
    // The same order as for saving: the entry is removed first, then the dialog goes.
    model_->remove();
    close();
}

} // namespace brillor
