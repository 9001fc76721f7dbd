#include "OutputWire.h"

#include "DmxDeviceWiring.h"

#include "engine/Context.h"
#include "io/output/DmxFrameSender.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"

namespace brillor {

struct OutputWire::Parts : OutputWireParts, AfterTickPort {
    explicit Parts(OutputWireParts parts) : OutputWireParts(std::move(parts)) {}
    void afterTick() override
    {
        for (const std::string& error : sender->takeErrors())
            tickErrors.logError(error);
        // The sends update an interface's error count: it is read between two sends (and on
        // a later tick when one is under way). A rescan needs the interfaces back.
        bool rescan = false;
        sender->ifIdle([&] { rescan = context.dmxDevices->dmxDongleCollection.rescanRequested(); });
        if (rescan) {
            sender->takeBack();
            context.dmxDevices->afterTick();
        }
    }
    std::unique_ptr<UsbInterfacesStarter> usb;
    std::unique_ptr<UdevDeviceMonitor> deviceArrival;
    // The wire's thread; it goes first, before the devices it sends to.
    std::unique_ptr<DmxFrameSender> sender;
    Subscription afterTickSeat; // in the main window's tick; freed before the sender goes
};

OutputWire::OutputWire(OutputWireParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    ctx.outputLoop.setErrorLog(&p.tickErrors);
    ctx.outputLoop.setOutputs(ctx.dmxDevices.get());
    ctx.dmxDevices->setHost(&p.window);
    p.usb = std::make_unique<UsbInterfacesStarter>(*ctx.dmxDevices);

    // The tick composes each frame; the sender thread carries it to the devices.
    p.sender = std::make_unique<DmxFrameSender>(p.window.outputInterval());
    p.sender->log = [&p](const std::string& text) { p.tickErrors.logError(text); };
    p.sender->lockProgramMemory = p.lockMemory;
    p.window.setFrameSender(p.sender.get());
    p.window.setTickLog(&p.tickErrors);
    ctx.outputLoop.setFrameSink(p.sender.get());
    p.sender->start();
    p.afterTickSeat = p.window.afterTick.take(p);
    if (p.watchDeviceArrival)
        p.deviceArrival = watchDeviceArrival(*ctx.dmxDevices);
}

OutputWire::~OutputWire() = default;

DmxFrameSender& OutputWire::sender() { return *p_->sender; }
UsbInterfacesService& OutputWire::usb() { return *p_->usb; }

void OutputWire::stop() { p_->sender->stop(); }

void OutputWire::unhookSender()
{
    p_->window.setFrameSender(nullptr);
    p_->context.outputLoop.setFrameSink(nullptr);
}

void OutputWire::unhookDevices()
{
    p_->deviceArrival.reset();
    p_->context.dmxDevices->setHost(nullptr);
}

} // namespace brillor
