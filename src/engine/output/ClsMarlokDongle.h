#pragma once
// One USB-to-DMX interface: its byte protocol over a ByteTransport.
//
// Host to interface:
//   output frame     0x02 0x00 0x02 + 512 levels (length 512, low byte first)
//   switch to input  0x03, after which the interface sends input packets:
//                    length low, length high, start code, length - 1 levels
//   serial number    0x04, answered with bytes until the interface falls silent
//   timing record    0x08 (read, 8-byte reply) and 0x09 (write, 11 bytes; DmxTimingRecord)
// The interface's universe number is kept as decimal text in the EEPROM user area.

#include "engine/output/ByteTransport.h"
#include "engine/output/DmxOutput.h"
#include "engine/output/DmxTimingRecord.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class ClsMarlokDongle final : public UsbUniverseOutput {
public:
    static constexpr int32_t kReadTimeoutMs = 100;
    static constexpr int32_t kWriteTimeoutMs = 100;
    static constexpr std::size_t kFrameBytes = 3 + kDmxFrameSize;
    static constexpr std::size_t kUserAreaBytes = 16;
    // I/O error statuses an interface shrugs off before it asks for a rescan.
    static constexpr int32_t kIoErrorsBeforeRescan = 25;

    explicit ClsMarlokDongle(std::unique_ptr<ByteTransport> transport);
    ~ClsMarlokDongle() override; // closes the device
    ClsMarlokDongle(const ClsMarlokDongle&) = delete;
    ClsMarlokDongle& operator=(const ClsMarlokDongle&) = delete;

    // Properties.
    int32_t myPortNumber = 0;      // non-zero while a device is (or was, see classTerminate) open
    int32_t myDeviceIndex = -1;    // the device index it was opened with
    bool dongleEnabled = false;
    std::string mySerialNumber;
    int32_t myUniverseNumber = 0;  // 1-based; 0 = not known, never sent to
    bool myReadMode = false;
    int32_t myStartCode = 0;
    int32_t myBreakToBreakTime = 0;
    int32_t myBreakTime = 0;
    int32_t myMarkAfterBreak = 0;
    int32_t myRepeatDataTime = 0;
    int32_t myInterByteDelay = 0;
    bool doNotUseConfigData = false;

    // Opens device number index; returns the transport's open status.
    int32_t openPort(int32_t index);
    // True when the last openPort could not drain the device (more than 5001 bytes waiting).
    bool openFailed() const { return openFailed_; }

    // Frames and writes one universe; entry i is DMX address i + 1, levels clamped to 0..255.
    // Returns the write status, 0 when nothing was written (not open, busy, I/O error).
    int32_t writeDmxFrame(std::span<const int32_t, kDmxFrameSize> levels);
    // The frame that writeDmxFrame built last.
    const std::array<uint8_t, kFrameBytes>& lastFrame() const { return frame_; }

    std::string dmxReadSerialNumber();
    int32_t getSizeOfUserMemory();
    std::string readUserMemory();
    int32_t writeToUserMemory(std::string_view text);
    // Reads one input packet: data slot k goes to levels[k] (levels[0] is not used); slots
    // the packet does not reach keep their values, slots beyond the array are dropped.
    void readBuffer(std::span<int32_t> levels);
    int32_t switchToReadMode();
    // Never waits: takes only the bytes the transport says are waiting, keeps a packet that
    // has not fully arrived for the next call, and stores every complete packet as
    // readBuffer does. True when at least one packet was stored.
    bool readWaitingInput(std::span<int32_t> levels);
    int32_t getMyConfigurationSettings();
    void setMyConfigurationData();
    void closeUSB();
    void classTerminate(); // closes the device but keeps myPortNumber
    void purgeData();

    DmxTiming timing() const;
    void setTiming(const DmxTiming& timing);

    int32_t ioErrorCount() const { return ioErrorCount_; }
    // The interface saw more I/O error statuses than it shrugs off: the interfaces should be
    // scanned again, once the frame that noticed it is done.
    bool rescanWanted() const { return ioErrorCount_ > kIoErrorsBeforeRescan; }
    // The open device stopped answering (unplugged).
    bool deviceLost();

    // UsbUniverseOutput
    bool isOutputMode() const override { return !myReadMode; }
    int32_t universeNumber() const override { return myUniverseNumber; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize> frame) override { writeDmxFrame(frame); }

private:
    int32_t writeBytes(std::span<const uint8_t> bytes);
    // Takes whatever waits in the receive queue, at most limit bytes; false when more waited.
    bool drain(std::size_t limit);
    void ensureOpen();

    std::unique_ptr<ByteTransport> transport_;
    std::array<uint8_t, kFrameBytes> frame_{};
    std::vector<uint8_t> packet_;
    std::vector<uint8_t> inputAssembly_; // bytes of input packets not yet complete
    int32_t ioErrorCount_ = 0;
    bool openFailed_ = false;
};

} // namespace brillor
