/*
 * Feeds action names straight into the monitor, with no device involved, and runs the Qt event
 * loop by hand while counting handler calls.
 */
#include "io/output/UdevDeviceMonitor.h"

#include <gtest/gtest.h>

#include "support/CoreApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace brillor {
namespace {

QCoreApplication& app() { return test::coreApp(); }

TEST(UdevDeviceMonitor, aBurstOfArrivalsRunsTheHandlerOnceAndRemovalsNone)
{
    app();
    int arrivals = 0;
    UdevDeviceMonitor monitor([&] { ++arrivals; }, 20);
    monitor.noteAction("remove");
    monitor.noteAction("add");
    monitor.noteAction("add");
    monitor.noteAction("bind");
    monitor.noteAction("add");
    QElapsedTimer waited;
    waited.start();
    while (arrivals == 0 && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(arrivals, 1);
    monitor.noteAction("remove");
    waited.restart();
    // Runs the full 100 ms because no call is expected; a late second call from the earlier burst
    // would also be counted here.
    while (waited.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(arrivals, 1);
}

} // namespace
} // namespace brillor
