/*
 * Paints the program's icon in code, anew for each size so that small ones aren't scaled down from
 * a large picture, and sets it on the application.
 */
#include "ui/core/ProgramIcon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace brillor {

namespace {

QPixmap drawn(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are laid out on a 64 by 64 grid. At size 16 the factor is 0.25, so the 60
    // wide square becomes 15 pixels; the divisor is a double because whole numbers would give 0
    // there.
    p.scale(size / 64.0, size / 64.0);
    // The dark grey of the program's windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    // The beam, from the lamp down to the floor.
    QPainterPath beam;
    beam.moveTo(26, 20);
    beam.lineTo(38, 20);
    beam.lineTo(54, 56);
    beam.lineTo(10, 56);
    beam.closeSubpath();
    QLinearGradient fade(0, 20, 0, 56);
    fade.setColorAt(0, QColor(255, 220, 90, 230));
    fade.setColorAt(1, QColor(255, 128, 0, 90));
    p.setBrush(fade);
    p.drawPath(beam);
    // The lamp's body and its lens.
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRoundedRect(QRectF(20, 6, 24, 16), 4, 4);
    p.setBrush(QColor(255, 240, 180));
    p.drawEllipse(QPointF(32, 19), 7, 4);
    return pm;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawn(size));
    return icon;
}

void useProgramIcon()
{
    // The cast is null without an application or with one that has no widgets, and nothing is set
    // then.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(programIcon());
}

} // namespace brillor
