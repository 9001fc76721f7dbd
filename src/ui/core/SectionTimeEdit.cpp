#include "ui/core/SectionTimeEdit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include <optional>

namespace brillor {

namespace {

// A whole time as typed: hours, an optional colon, two digits of minutes and an optional
// A or P (with or without its M). Without A or P an hour up to 12 keeps the half of the
// day the picker shows and a later one is read on the 24-hour clock. Nothing for a text
// that is no time (a part of one, an hour or minute out of range).
std::optional<QTime> typedTime(const QString& typed, const QTime& shown)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d{1,2})\\s*:?\\s*(\\d{2})\\s*(?:([AaPp])\\s*[Mm]?)?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(typed);
    if (!m.hasMatch())
        return std::nullopt;
    const int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const QString half = m.captured(3).toUpper();
    if (minute > 59)
        return std::nullopt;
    if (!half.isEmpty()) {
        if (hour > 12)
            return std::nullopt;
        return QTime(hour % 12 + (half == QLatin1String("P") ? 12 : 0), minute);
    }
    if (hour > 23)
        return std::nullopt;
    if (hour > 12)
        return QTime(hour, minute);
    return QTime(hour % 12 + (shown.hour() >= 12 ? 12 : 0), minute);
}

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
        return line->selectionStart() == 0 && line->selectedText().size() > sectionText(sectionAt(0)).size();
    return line->cursorPosition() == 0;
}

void SectionTimeEdit::finishWholeTime()
{
    if (!typingWhole_)
        return;
    typingWhole_ = false;
    // A text that is no time leaves the time it replaced, not what the fields made of it.
    if (!typedTime(typed_, time()))
        setTime(before_);
}

bool SectionTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
        finishWholeTime();
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && currentSection() != NoSection)
        setSelectedSection(currentSection());
    return QTimeEdit::eventFilter(watched, event);
}

void SectionTimeEdit::focusOutEvent(QFocusEvent* event)
{
    finishWholeTime();
    QTimeEdit::focusOutEvent(event);
}

void SectionTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text().toUpper();
    const bool printable = plain && !typed.isEmpty() && typed.at(0).isPrint();
    if (printable && typed.at(0).isDigit() && !typingWhole_ && typingFromTheStart()) {
        // A whole time typed over the text: its fields fill from the first one, and the
        // text typed is read as one time as it grows.
        typingWhole_ = true;
        typed_.clear();
        before_ = time();
        setSelectedSection(sectionAt(0));
    }
    if (typingWhole_ && !isModifierKey(event->key())) {
        if (printable) {
            typed_ += typed;
        } else {
            finishWholeTime();
        }
    }
    handleKey(event, plain, typed);
    if (typingWhole_) {
        if (const auto t = typedTime(typed_, time()); t && *t != time()) {
            const Section at = currentSection();
            setTime(*t);
            setSelectedSection(at);
        }
    }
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
