/*
 * Edits the timing record of one interface and mirrors it in shown_. The four entry points, load,
 * stepChanged, useDefaultsReleased and setNewDefaultsClicked, take an output hold before they talk
 * to the interface. The private helpers take none and rely on their caller's.
 */
#include "engine/output/DmxTimingModel.h"

namespace brillor {

DmxTimingModel::DmxTimingModel(ClsMarlokDongle* interfaceCls, ByteTransportFactory* factory,
                               const DmxDongleCollection* outputs)
    : interface_(interfaceCls), factory_(factory), outputs_(outputs)
{
}

ClsMarlokDongle& DmxTimingModel::interfaceCls()
{
    // Without an interface handed in, factory_ must not be null. own_ keeps the object alive, and
    // later calls reuse it through interface_.
    if (!interface_) {
        own_ = std::make_unique<ClsMarlokDongle>(factory_->create());
        interface_ = own_.get();
    }
    return *interface_;
}

void DmxTimingModel::load()
{
    const OutputHold hold = holdOutput();
    ClsMarlokDongle& d = interfaceCls();
    // The interface handed over is normally open already (the scan opened it); one that
    // was closed is reopened on the device it was found on, never at its list position.
    if (!d.dongleEnabled)
        d.openPort(d.myDeviceIndex >= 0 ? d.myDeviceIndex : 0);
    d.getMyConfigurationSettings();
    d.getMyConfigurationSettings();
    // The order must match the Field enum, because stepChanged and applyFactorySettings index
    // shown_ by it.
    shown_ = {d.myStartCode, d.myBreakToBreakTime, d.myBreakTime, d.myMarkAfterBreak, d.myInterByteDelay};
    useDefaults_ = d.doNotUseConfigData;
    if (useDefaults_)
        applyStandardDefaults();
}

void DmxTimingModel::applyStandardDefaults()
{
    // Changes only what is shown: unlike applyFactorySettings, it leaves the timing fields of the
    // interface object as they were.
    shown_ = kStandardDefaults;
    interfaceCls().setMyConfigurationData();
}

void DmxTimingModel::applyFactorySettings()
{
    shown_ = kFactorySettings;
    ClsMarlokDongle& d = interfaceCls();
    d.myStartCode = shown_[startCode];
    d.myBreakToBreakTime = shown_[breakToBreak];
    d.myBreakTime = shown_[breakTime];
    d.myMarkAfterBreak = shown_[markAfterBreak];
    d.myInterByteDelay = shown_[interByteDelay];
    d.doNotUseConfigData = false;
    d.setMyConfigurationData();
}

void DmxTimingModel::stepChanged(Field field, int32_t value)
{
    const OutputHold hold = holdOutput();
    ClsMarlokDongle& d = interfaceCls();
    shown_[field] = value;
    switch (field) {
    case startCode: d.myStartCode = value; break;
    case breakToBreak: d.myBreakToBreakTime = value; break;
    case breakTime: d.myBreakTime = value; break;
    case markAfterBreak: d.myMarkAfterBreak = value; break;
    case interByteDelay: d.myInterByteDelay = value; break;
    case fieldCount: return;
    }
    d.setMyConfigurationData();
    // A manual step ends the use of defaults: the call clears the flag on the interface, writes
    // again and reloads shown_.
    if (useDefaults_) {
        useDefaults_ = false;
        useDefaultsReleased(false);
    }
}

void DmxTimingModel::useDefaultsReleased(bool ticked)
{
    // May nest inside stepChanged's hold; the inner one finds the timer off and so leaves it off
    // when it ends.
    const OutputHold hold = holdOutput();
    ClsMarlokDongle& d = interfaceCls();
    useDefaults_ = ticked;
    if (ticked) {
        d.doNotUseConfigData = true;
        setNewDefaults_ = false;
        applyStandardDefaults();
    } else {
        d.doNotUseConfigData = false;
    }
    d.setMyConfigurationData();
    load();
}

void DmxTimingModel::setNewDefaultsClicked(bool ticked)
{
    // Unticking only stores the flag; the interface keeps its values.
    setNewDefaults_ = ticked;
    if (!ticked)
        return;
    const OutputHold hold = holdOutput();
    useDefaults_ = false;
    applyFactorySettings();
}

} // namespace brillor
