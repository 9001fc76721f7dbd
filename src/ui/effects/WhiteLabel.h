#pragma once
// The caption label of the effect windows: white text on their dark grey.

#include <QLabel>
#include <QString>

namespace brillor {

inline QLabel* whiteLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

} // namespace brillor
