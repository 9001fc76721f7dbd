/*
 * Prepares, copies and sends composed DMX frames while holding on to their buffers. Reserving
 * grows a frame's storage to the largest show, copying overwrites the entries in use, and sending
 * serves the USB outputs and then Art-Net, with a guard around each send so that a failure becomes
 * an error text and the rest still go out.
 */
#include "engine/output/WireFrame.h"

#include "engine/show/ShowState.h"

#include <exception>

namespace brillor {

void reserveWireFrame(WireFrame& frame)
{
    constexpr std::size_t universes = kMaxUniverses;
    if (frame.usb.size() < universes)
        frame.usb.resize(universes);
    // Growing to full size and shrinking back keeps the capacity, while the frame's own length
    // stays as it was.
    const std::size_t used = frame.artNetLevels.size();
    frame.artNetLevels.resize(universes * kChannelsPerUniverse);
    frame.artNetLevels.resize(used);
}

void copyWireFrame(const WireFrame& from, WireFrame& to)
{
    to.tick = from.tick;
    if (to.usb.size() < from.usbCount)
        to.usb.resize(from.usbCount);
    // Entries past usbCount keep their old contents, so readers must stop at that count.
    for (std::size_t i = 0; i < from.usbCount; ++i)
        to.usb[i] = from.usb[i];
    to.usbCount = from.usbCount;
    to.artNet = from.artNet;
    to.artNetLevels.assign(from.artNetLevels.begin(), from.artNetLevels.end());
}

namespace {
template <class F> void guardedSend(const char* what, const std::function<void(const std::string&)>& onError, F&& send)
{
    try {
        send();
    } catch (const std::exception& e) {
        if (onError)
            onError(std::string(what) + e.what());
    } catch (...) {
        if (onError)
            onError(std::string(what) + "unknown error");
    }
}
} // namespace

void sendWireFrame(const WireFrame& frame, const std::function<void(const std::string&)>& onError)
{
    for (std::size_t i = 0; i < frame.usbCount; ++i) {
        const WireUniverse& u = frame.usb[i];
        guardedSend(" Error Sending DMX:", onError, [&] { u.device->sendDmxData(u.levels); });
    }
    if (frame.artNet)
        guardedSend(" Error Sending Art-Net:", onError, [&] { frame.artNet->sendLevels(frame.artNetLevels); });
}

} // namespace brillor
