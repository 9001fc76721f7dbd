#pragma once
// The Preferences window's Hardware page: the open USB-to-DMX interfaces by serial number,
// the universe kept in an interface's user memory, a new scan, the DMX timing window's
// interface, Art-Net on and off and its destination. The waits between the steps of an
// apply and of a scan are the caller's timers: each operation is split where it waits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class ClsMarlokDongle;
class DmxDevices;
class MidiInputService;
class ZelIni;

class HardwarePageModel {
public:
    static constexpr const char* kApplyErrorPrefix = " Error in DMX Universe Apply: ";
    static constexpr const char* kDetectErrorPrefix = "Error detecting Hardware:";
    static constexpr const char* kNoHardwarePrefix = " No Hardware Detected:";
    static constexpr int kApplyWaitMs = 1000;
    static constexpr int kDetectWaitMs = 500;

    HardwarePageModel(DmxDevices& devices, const ZelIni& settings, MidiInputService& midi);

    // Serial numbers of the open interfaces, in the collection's order.
    std::vector<std::string> interfaceList() const;
    // Showing the page: chooses the first interface when there is one.
    void showPage();
    // Chooses the interface at a 1-based position and reads its universe from its memory.
    // False when there is none there.
    bool chooseInterface(int32_t position);
    int32_t selectedInterfacePosition() const { return selectedPosition_; }
    std::string serialNumberText() const;
    std::string universeText() const;

    // A universe box's number when it may be written: a whole number 1..99.
    static std::optional<int32_t> universeFromText(const std::string& text);
    // "Apply Universe Number", first half: writes the universe to the chosen interface.
    // Answers the message to show (a refused number or a failure) or nothing; waitFirst
    // tells whether the caller waits kApplyWaitMs before finishApplyUniverse.
    struct ApplyStart {
        std::optional<std::string> message;
        bool proceed = false;   // go on to finishApplyUniverse
        bool waitFirst = false; // after a written universe the interface settles first
    };
    ApplyStart beginApplyUniverse(const std::string& text);
    // Second half: closes the written interface, scans again and chooses the same interface
    // again by its serial number (by position when it is gone). Answers a failure message
    // or nothing.
    std::optional<std::string> finishApplyUniverse();

    // "Detect DMX": closes every interface; after kDetectWaitMs finishDetect scans again and
    // reopens the MIDI inputs.
    std::optional<std::string> beginDetect();
    std::optional<std::string> finishDetect();

    // "DMX time": the interface the timing window works on, or the message to show.
    struct TimingTarget {
        int32_t position = 0;
        ClsMarlokDongle* interface = nullptr; // null: shown without an interface
        std::optional<std::string> message;
    };
    TimingTarget dmxTimeTarget();

    bool artNetSetting() const;
    // The operator's change of the box: writes the setting, starts or stops the output.
    // Answers the text to show (start result), empty when none.
    std::string setArtNetEnabled(bool on);
    std::string artNetDestination() const;
    // A new destination (IPv4); a running sender restarts so packets go there at once.
    // Answers a refusal message or nothing.
    std::optional<std::string> setArtNetDestination(const std::string& text);

private:
    DmxDevices& devices_;
    const ZelIni& settings_;
    MidiInputService& midi_;
    int32_t selectedPosition_ = 0;
    ClsMarlokDongle* selected_ = nullptr;
    // The interface written by the apply in progress, by serial and position.
    std::string applySerial_;
    int32_t applyPosition_ = 0;
    bool applyWritten_ = false;
};

} // namespace brillor
