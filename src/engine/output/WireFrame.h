#pragma once
// One composed DMX frame with the outputs it goes to: a 512-address frame for each USB
// interface that is to be sent one, and every channel's byte for Art-Net. The output tick
// composes it from the live tables; sending it reads nothing else, so a frame can be sent
// by another thread, as often as the wire needs, while the tables move on.

#include "engine/output/DmxOutput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

struct WireUniverse {
    UsbUniverseOutput* device = nullptr;
    std::array<int32_t, kDmxFrameSize> levels{};
};

struct WireFrame {
    // The engine tick the frame was composed on.
    uint64_t tick = 0;
    // The first usbCount entries are in use; the vector keeps its capacity from frame to
    // frame, so composing and copying a frame allocates nothing once warmed up.
    std::vector<WireUniverse> usb;
    std::size_t usbCount = 0;
    // Null while Art-Net output is off.
    ArtNetOutput* artNet = nullptr;
    std::vector<uint8_t> artNetLevels;

    // Drops every output: the frame names no device afterwards.
    void releaseDevices()
    {
        usbCount = 0;
        artNet = nullptr;
    }
};

// Sizes a frame's buffers for the largest show (every universe to an interface of its own
// and to Art-Net) and writes them once, so that copying any later frame into it allocates
// nothing and touches no page for the first time: the wire's thread, which copies under a
// lock it shares with the tick and sends from these buffers, never waits on the memory
// manager, whatever size of show is loaded later.
void reserveWireFrame(WireFrame& frame);

// Copies a frame into another, keeping the target's buffers.
void copyWireFrame(const WireFrame& from, WireFrame& to);

// Sends a frame to the outputs it names, USB interfaces first, in their order. An output
// that fails does not hold back the others: its error text goes to onError (prefixed with
// " Error Sending DMX:" or " Error Sending Art-Net:") and the next output is served.
void sendWireFrame(const WireFrame& frame, const std::function<void(const std::string&)>& onError);

// Whoever carries frames to the wire on its own schedule. The output tick publishes each
// frame it composes and never waits for the sending.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void publish(const WireFrame& frame) = 0;
};

} // namespace brillor
