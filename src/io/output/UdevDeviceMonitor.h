#pragma once
// Notices USB devices being plugged in: a libudev monitor on a QSocketNotifier. Arrivals
// that come in a burst (a hub, a device with several interfaces) are taken together: the
// handler runs once, debounceMs after the last of them. Removals change nothing.

#include <QObject>
#include <QTimer>

#include <functional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace brillor {

class UdevDeviceMonitor final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultDebounceMs = 500;

    explicit UdevDeviceMonitor(std::function<void()> onArrival, int debounceMs = kDefaultDebounceMs,
                               QObject* parent = nullptr);
    ~UdevDeviceMonitor() override;

    // Starts listening; false when the udev monitor cannot be opened.
    bool start();
    // One udev event by its action ("add", "remove", ...).
    void noteAction(const QString& action);

private:
    void readEvents();

    std::function<void()> onArrival_;
    QTimer debounce_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace brillor
