#include "ui/core/SectionTimeEdit.h"

#include <QEvent>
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

} // namespace brillor
