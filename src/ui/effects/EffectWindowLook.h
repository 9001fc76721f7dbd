#pragma once
// The look the effect windows share: dark grey, Arial 8.25, and white caption labels.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace brillor {

inline void setEffectWindowLook(QWidget* window)
{
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    window->setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    window->setFont(f);
}

inline QLabel* whiteLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

} // namespace brillor
