#pragma once
// Setting a widget's style sheet polishes it and its children again, even with the text it
// already has: panels that refresh on every press set it only when it changes.

#include <QString>
#include <QWidget>

namespace brillor {

inline void setStyleSheetIfChanged(QWidget* widget, const QString& style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

} // namespace brillor
