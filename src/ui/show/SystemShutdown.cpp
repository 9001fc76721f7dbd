#include "ui/show/SystemShutdown.h"

#include <QProcess>
#include <QStringList>

namespace brillor {

void SystemShutdown::powerOff()
{
    // The outcome plays no part: the program ends either way.
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

} // namespace brillor
