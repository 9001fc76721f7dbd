#include "ui/core/SectionTimeEdit.h"

#include "engine/core/TypedClockTime.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <optional>

namespace brillor {

namespace {

// A key that only changes the next one (Shift before ":" or "P"): it neither adds to a time
// being typed nor ends it.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

SectionTimeEdit::SectionTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    // The clicks land on the line edit inside, which places the cursor.
    lineEdit()->installEventFilter(this);
}

bool SectionTimeEdit::typingFromTheStart() const
{
    const QLineEdit* line = lineEdit();
    if (line->hasSelectedText())
        return line->selectionStart() == 0 && line->selectedText().size() >= sectionText(sectionAt(0)).size();
    return line->cursorPosition() == 0;
}

void SectionTimeEdit::showTyped()
{
    const std::optional<TypedClockTime> read =
        readTypedClockTime(typed_.toStdString(), TimeOfDay{before_.hour(), before_.minute()});
    typedShown_ = read ? QTime(read->time.hour, read->time.minute) : before_;
    setTime(typedShown_);
    Section at = HourSection;
    if (read && read->field == TypedClockTime::Field::Minute)
        at = MinuteSection;
    else if (read && read->field == TypedClockTime::Field::Half)
        at = (displayedSections() & AmPmSection) ? AmPmSection : MinuteSection;
    setSelectedSection(at);
}

bool SectionTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        typingWhole_ = false;
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && currentSection() != NoSection)
        setSelectedSection(currentSection());
    return QTimeEdit::eventFilter(watched, event);
}

void SectionTimeEdit::focusOutEvent(QFocusEvent* event)
{
    // What the typing shows is a whole time already: leaving keeps it.
    typingWhole_ = false;
    QTimeEdit::focusOutEvent(event);
}

void SectionTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text().toUpper();
    const bool printable = plain && !typed.isEmpty() && typed.at(0).isPrint();
    // A time set another way since (the wheel, the program) ends the typing.
    if (typingWhole_ && time() != typedShown_)
        typingWhole_ = false;
    if (printable && typed.at(0).isDigit() && !typingWhole_ && typingFromTheStart()) {
        // A whole time typed from the first field: the text typed is read as one time as it
        // grows, in place of what the fields would make of each key.
        typingWhole_ = true;
        typed_.clear();
        before_ = time();
    }
    if (typingWhole_ && !isModifierKey(event->key())) {
        if (printable || (plain && event->key() == Qt::Key_Backspace)) {
            if (printable)
                typed_ += typed;
            else
                typed_.chop(1);
            showTyped();
            event->accept();
            return;
        }
        // Any other key ends the typing and goes to the fields.
        typingWhole_ = false;
    }
    handleKey(event, plain, typed);
}

void SectionTimeEdit::handleKey(QKeyEvent* event, bool plain, const QString& typed)
{
    if (plain && (displayedSections() & AmPmSection)) {
        if (typed == QLatin1String("A") || typed == QLatin1String("P")) {
            const QTime now = time();
            const int hour = now.hour() % 12 + (typed == QLatin1String("P") ? 12 : 0);
            setTime(QTime(hour, now.minute(), now.second()));
            setSelectedSection(AmPmSection);
            event->accept();
            return;
        }
        if ((typed == QLatin1String("M") && currentSection() == AmPmSection) || typed == QLatin1String(" ")) {
            setSelectedSection(AmPmSection);
            event->accept();
            return;
        }
    }
    QTimeEdit::keyPressEvent(event);
}

} // namespace brillor
