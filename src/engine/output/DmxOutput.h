#pragma once
// The outputs a DMX frame goes to, as the frame output sees them. The device layer
// (USB-to-DMX interfaces, the Art-Net sender) implements these; the output loop only
// hands over levels and never knows how they are framed or sent.

#include <cstdint>
#include <span>

namespace brillor {

constexpr int32_t kDmxFrameSize = 512;

// One open USB-to-DMX interface.
class UsbUniverseOutput {
public:
    virtual ~UsbUniverseOutput() = default;
    // False while the interface is switched to DMX input; such an interface is never sent a frame.
    virtual bool isOutputMode() const = 0;
    // The 1-based universe the interface carries.
    virtual int32_t universeNumber() const = 0;
    // One frame: entry i is DMX address i + 1. Levels outside 0..255 are clamped.
    virtual void sendDmxData(std::span<const int32_t, kDmxFrameSize> frame) = 0;
};

// The Art-Net sender.
class ArtNetOutput {
public:
    virtual ~ArtNetOutput() = default;
    // Every channel of every universe in a row: levels[c - 1] is channel c. The sender
    // transmits them (universe u of the show to Port-Address u - 1) before returning.
    virtual void sendLevels(std::span<const uint8_t> levels) = 0;
};

// What is open at this moment. The output loop asks on every tick, so an interface scan
// or an Art-Net start between ticks takes effect on the next frame.
class DmxOutputs {
public:
    virtual ~DmxOutputs() = default;
    // True while USB output is on (at least one interface was opened by the last scan).
    virtual bool usbOutputActive() const = 0;
    // The open interfaces in the order they were found (0-based).
    virtual int32_t usbInterfaceCount() const = 0;
    virtual UsbUniverseOutput& usbInterface(int32_t index) = 0;
    // The Art-Net sender while Art-Net output is on, else null.
    virtual ArtNetOutput* artNetOutput() = 0;
};

} // namespace brillor
