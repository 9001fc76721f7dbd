/*
 * Turns udev's USB events into one debounced callback on the Qt event loop. start opens the
 * monitor and ties its descriptor to a notifier; readEvents empties the monitor and passes each
 * action to noteAction, where an "add" restarts the single-shot timer whose expiry runs the
 * handler.
 */
#include "io/output/UdevDeviceMonitor.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace brillor {

UdevDeviceMonitor::UdevDeviceMonitor(std::function<void()> onArrival, int debounceMs, QObject* parent)
    : QObject(parent), onArrival_(std::move(onArrival))
{
    debounce_.setSingleShot(true);
    debounce_.setInterval(debounceMs);
    connect(&debounce_, &QTimer::timeout, this, [this] {
        if (onArrival_)
            onArrival_();
    });
}

UdevDeviceMonitor::~UdevDeviceMonitor()
{
    // The notifier goes first, as it watches a descriptor that belongs to the monitor.
    delete notifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
}

bool UdevDeviceMonitor::start()
{
    if (monitor_)
        return true;
    udev_ = udev_new();
    if (!udev_)
        return false;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_)
        return false;
    // A device with several interfaces matches once: the interfaces themselves are of type
    // usb_interface.
    udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device");
    if (udev_monitor_enable_receiving(monitor_) < 0) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
        return false;
    }
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    return true;
}

void UdevDeviceMonitor::readEvents()
{
    // Each device received is a reference of its own, so it is released at the end of its round.
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        if (const char* action = udev_device_get_action(device))
            noteAction(QString::fromLatin1(action));
        udev_device_unref(device);
    }
}

void UdevDeviceMonitor::noteAction(const QString& action)
{
    if (action == QLatin1String("add"))
        debounce_.start(); // restarts a running wait
}

} // namespace brillor
