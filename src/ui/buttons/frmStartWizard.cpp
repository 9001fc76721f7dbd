/*
 * Builds a small always-on-top window that offers three kinds of button and reports the one
 * chosen. One index, 0 to 2, ties together each option's caption, explanation, picture and radio
 * button, and the same number goes out through the started notice. A click on a picture reaches
 * the window through an event filter and checks the matching radio button, so the radio buttons
 * alone hold the choice. Start reads them, closes the window and then raises the notice.
 */
#include "ui/buttons/frmStartWizard.h"

#include "ui/core/SkinnedButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

namespace brillor {

frmStartWizard::frmStartWizard(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      cmdStart_(new SkinnedButton(QStringLiteral("Start"), this))
{
    setObjectName(QStringLiteral("frmStartWizard"));
    setWindowTitle(QStringLiteral("Task"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    // The id selectors depend on the object names: all three explanation labels are called
    // lblExplain, so one rule colours them all.
    setStyleSheet(QStringLiteral("frmStartWizard, QWidget#frmStartWizard { background: rgb(64,64,64); }"
                                 "QRadioButton { font: bold 10pt; }"
                                 "QLabel#lblExplain { color: rgb(255,255,192); }"));
    // The four arrays run in parallel, so a new order here also changes the number that listeners
    // of started receive.
    const char* captions[] = {"Sequence Button", "Multi Button", "Auto Pilot Button"};
    const char* explanations[] = {
        "This option will allow the user to create a look or sequence of looks and create a button on the current page.",
        "This option will allow the user to create a button that activates multiple Sequence buttons at one time. ",
        "This option will allow the user to create a list of buttons that will automatically be pressed in order, "
        "automatically pressing the buttons every 32 or 64 beats."};
    // The pictures: the button faces of a sequence, a multi and an auto-pilot button.
    const char* faces[] = {"background: rgb(0,160,0); color: white;", "background: rgb(0,64,192); color: white;",
                           "background: rgb(224,128,0); color: white;"};
    const char* faceTexts[] = {"SEQ", "MULTI", "AUTO"};
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        auto* face = new QLabel(QString::fromLatin1(faceTexts[i]), this);
        face->setObjectName(QStringLiteral("picture%1").arg(i));
        face->setFixedSize(56, 56);
        face->setAlignment(Qt::AlignCenter);
        face->setStyleSheet(QString::fromLatin1(faces[i]) + QStringLiteral(" font: bold 8pt; border: 1px solid black;"));
        // A QLabel has no clicked signal, so the window watches the label's events itself.
        face->installEventFilter(this);
        pictures_[static_cast<std::size_t>(i)] = face;
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(QStringLiteral("optWizardType%1").arg(i));
        // White text through the palette: a style sheet colour would paint the mark white too.
        QPalette text = option->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        option->setPalette(text);
        options_[static_cast<std::size_t>(i)] = option;
        auto* explain = new QLabel(QString::fromLatin1(explanations[i]), this);
        explain->setObjectName(QStringLiteral("lblExplain"));
        explain->setWordWrap(true);
        // Each option takes two grid rows, with the picture spanning both: for i = 2 the picture
        // fills rows 4 and 5, the option sits in row 4 and its explanation in row 5. Start
        // therefore goes in row 6.
        grid->addWidget(face, i * 2, 0, 2, 1);
        grid->addWidget(option, i * 2, 1);
        grid->addWidget(explain, i * 2 + 1, 1);
    }
    // Radio buttons with the same parent exclude each other, so from here on exactly one is
    // checked.
    options_[0]->setChecked(true);
    cmdStart_->setObjectName(QStringLiteral("cmdStart"));
    cmdStart_->setMinimumHeight(36);
    grid->addWidget(cmdStart_, 6, 0, 1, 2);
    connect(cmdStart_, &QPushButton::clicked, this, [this] { cmdStart_Click(); });
    setFixedWidth(460);
}

bool frmStartWizard::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button counts. The event is not consumed, so the label still gets
    // it.
    if (event->type() == QEvent::MouseButtonRelease)
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            if (watched == pictures_[i])
                options_[i]->setChecked(true);
    return QWidget::eventFilter(watched, event);
}

void frmStartWizard::cmdStart_Click()
{
    int chosen = 0;
    for (int i = 0; i < 3; ++i)
        if (options_[static_cast<std::size_t>(i)]->isChecked())
            chosen = i;
    // The choice is already in a local variable, and the deferred deletion keeps the started
    // member alive for the raise below. Listeners run after the window has closed.
    close(); // deleted later, from the event loop
    started.raise(chosen);
}

} // namespace brillor
