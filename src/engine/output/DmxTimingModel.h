#pragma once
// The rules of the DMX timing window: what it shows of one interface's timing record and
// what each control does to the interface. Every change is written to the interface at once.

#include "engine/output/ByteTransport.h"
#include "engine/output/ClsMarlokDongle.h"
#include "engine/output/DmxDongleCollection.h"

#include <array>
#include <memory>

namespace brillor {

class DmxTimingModel {
public:
    enum Field { startCode = 0, breakToBreak, breakTime, markAfterBreak, interByteDelay, fieldCount };
    using Values = std::array<int32_t, fieldCount>;
    static constexpr Values kStandardDefaults{0, 1204, 176, 20, 0};
    static constexpr Values kFactorySettings{0, 1204, 176, 20, 20};

    // Edits the given interface; without one, an interface of its own on device 0, made
    // from factory on first use. outputs: the interfaces the frame output sends to; each
    // call below holds that output off while it talks to the interface (null: none).
    DmxTimingModel(ClsMarlokDongle* interfaceCls, ByteTransportFactory* factory,
                   const DmxDongleCollection* outputs = nullptr);

    // Reads the record from the interface and shows it.
    void load();
    // An up-down control changed its value.
    void stepChanged(Field field, int32_t value);
    // The mouse was released on "Use DMX Standard Default Settings", now ticked or not.
    void useDefaultsReleased(bool ticked);
    // "Use Interbyte Delay Factory Settings" was clicked, now ticked or not.
    void setNewDefaultsClicked(bool ticked);

    const Values& shown() const { return shown_; }
    bool useDefaults() const { return useDefaults_; }
    bool setNewDefaults() const { return setNewDefaults_; }
    ClsMarlokDongle& interfaceCls();

private:
    OutputHold holdOutput() const { return outputs_ ? outputs_->holdOutput() : OutputHold(nullptr); }
    void applyStandardDefaults();
    void applyFactorySettings();

    ClsMarlokDongle* interface_;
    ByteTransportFactory* factory_;
    const DmxDongleCollection* outputs_;
    std::unique_ptr<ClsMarlokDongle> own_;
    Values shown_{};
    bool useDefaults_ = false;
    bool setNewDefaults_ = false;
};

} // namespace brillor
