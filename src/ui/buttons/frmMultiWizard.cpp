/*
 * Asks for the name of a multi button and hands it to whoever listens to saved; it writes no file
 * itself. The window serves two cases: by default the operator stacks buttons first, while
 * setWizardMode() rewords it for saving the look of all playbacks. That mode text is kept in
 * wizardMode_ and goes out together with the name. The Save button and Enter in the name box both
 * end in cmdNext_Click().
 */
#include "ui/buttons/frmMultiWizard.h"

#include "ui/core/SkinnedButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brillor {

frmMultiWizard::frmMultiWizard(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), lblTitle_(new QLabel(QStringLiteral("~Multi Button Wizard~"), this)),
      lblInstuctions_(new QLabel(QStringLiteral("On the pages above press/stack all the Sequence buttons you would like "
                                                "to include into the Multi Button.  Then Press the Save Button to save "
                                                "the Multi Button."),
                                 this)),
      txtFileName_(new QLineEdit(QString::fromLatin1(kPlaceholder), this)),
      cmdNext_(new SkinnedButton(QStringLiteral("Save"), this))
{
    setObjectName(QStringLiteral("frmMultiWizard"));
    setWindowTitle(QStringLiteral("Multi Button Wizard"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QWidget#frmMultiWizard { background: rgb(64,64,64); }"
                                 "QLabel#lblTitle { color: white; background: rgb(192,0,0); font: bold 12pt; }"
                                 "QLabel#lblInstuctions { color: white; }"));
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblInstuctions_->setObjectName(QStringLiteral("lblInstuctions"));
    lblInstuctions_->setWordWrap(true);
    txtFileName_->setObjectName(QStringLiteral("txtFileName"));
    txtFileName_->setAlignment(Qt::AlignCenter);
    txtFileName_->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; color: #606060; font: bold 10pt; }"));
    txtFileName_->installEventFilter(this);
    cmdNext_->setObjectName(QStringLiteral("cmdNext"));
    cmdNext_->setMinimumHeight(32);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle_);
    layout->addWidget(lblInstuctions_);
    layout->addWidget(txtFileName_);
    layout->addWidget(cmdNext_);
    connect(cmdNext_, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(txtFileName_, &QLineEdit::returnPressed, this, [this] { cmdNext_Click(); });
    setFixedWidth(420);
}

void frmMultiWizard::setWizardMode(const std::string& themode)
{
    // An empty mode leaves the default texts and wizardMode_ as they are. Any other value brings
    // the same all-playbacks wording; its content is not examined here, only passed on when
    // saving.
    if (themode.empty())
        return;
    wizardMode_ = themode;
    lblTitle_->setText(QStringLiteral("Multi From all Playbacks"));
    lblInstuctions_->setText(QStringLiteral("All active sequences on all playbacks will be saved, saving the entire look "
                                            "you currently have. Please enter a name for this look below."));
}

void frmMultiWizard::takeNameBox()
{
    txtFileName_->setStyleSheet(QStringLiteral("QLineEdit { background: #c0c0c0; color: black; font: bold 10pt; }"));
    // Only the exact placeholder is cleared, so a later click or key press keeps a name already
    // begun.
    if (txtFileName_->text() == QLatin1String(kPlaceholder))
        txtFileName_->clear();
}

bool frmMultiWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFileName_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        const bool enter = event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // Enter belongs to returnPressed, so it must not restyle or empty the box first. The event
        // still goes on to the box in either case, and a first letter is typed after the clearing.
        if (!enter)
            takeNameBox();
    }
    return QWidget::eventFilter(watched, event);
}

void frmMultiWizard::cmdNext_Click()
{
    const std::string name = txtFileName_->text().toStdString();
    // Copied before the member is cleared, so the mode goes out with one save only. It is empty
    // when setWizardMode() was not given one, which is how a listener can tell the two cases
    // apart.
    const std::string mode = wizardMode_;
    wizardMode_.clear();
    close(); // deleted later, from the event loop
    // Raised after close(), so listeners run with the wizard already closed. The notice is a
    // member of this window and relies on the deletion being deferred; deleting at once would
    // destroy it before this line.
    saved.raise(name, mode);
}

} // namespace brillor
