#include "ui/core/SectionTimeEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace brillor {

SectionTimeEdit::SectionTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    // The clicks land on the line edit inside, which places the cursor.
    lineEdit()->installEventFilter(this);
}

bool SectionTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && currentSection() != NoSection)
        setSelectedSection(currentSection());
    return QTimeEdit::eventFilter(watched, event);
}

void SectionTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (displayedSections() & AmPmSection)) {
        const QString typed = event->text().toUpper();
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
