/*
 * Watches a line edit from outside and runs its text through the command line after each key
 * release. The text that keyUp() returns replaces the box's content, and the stage is then
 * repainted. The object belongs to owner, but the box, line and stage are only referenced and must
 * outlive its use.
 */
#include "ui/patch/CommandLineBox.h"

#include "engine/patch/FixtureCommandLine.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace brillor {

namespace {

// Qt keys as the Windows key codes the stage's handlers take.
int32_t windowsKeyCode(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    default:
        // Letters and digits have the same number in both sets, A being 65; larger Qt codes such
        // as the arrow keys become 0.
        return key < 128 ? key : 0;
    }
}

} // namespace

CommandLineBox::CommandLineBox(QLineEdit& box, FixtureCommandLine& line, QWidget& stage, QObject& owner)
    : QObject(&owner), box_(box), line_(line), stage_(stage)
{
    box.setToolTip(QString::fromLatin1(kCommandLineTip));
    box.installEventFilter(this);
}

bool CommandLineBox::eventFilter(QObject* watched, QEvent* event)
{
    // On release the box already contains the typed character, so keyUp() sees the full text.
    if (watched == &box_ && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::string shown = line_.keyUp(windowsKeyCode(key->key()), box_.text().toStdString());
        if (box_.text().toStdString() != shown)
            box_.setText(QString::fromStdString(shown));
        box_.setCursorPosition(box_.text().size());
        stage_.update();
    } else if (watched == &box_ && event->type() == QEvent::MouseButtonPress) {
        // Any mouse press empties the box, and the press still goes on to it.
        box_.clear();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brillor
