#pragma once
// "DMX512 Timing ": shows and edits the DMX512 signal timing of one USB-to-DMX interface.
// A thin view over DmxTimingModel; every change goes to the interface at once.

#include "engine/output/DmxTimingModel.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QSpinBox;

namespace brillor {

class FrmDmxTiming final : public QWidget {
    Q_OBJECT
public:
    // interfaceCls: the interface chosen in Preferences (null: one of its own on device 0,
    // made from factory). myActivePort: its 1-based position in the interface list.
    // outputs: the interfaces the frame output sends to, held off while the window talks to
    // the interface (null: none).
    FrmDmxTiming(ClsMarlokDongle* interfaceCls, ByteTransportFactory* factory, int32_t myActivePort,
                 QWidget* parent = nullptr, const DmxDongleCollection* outputs = nullptr);

    int32_t myActivePort() const { return myActivePort_; }
    DmxTimingModel& model() { return model_; }

    // Reads the interface and shows what it reports (the window's load).
    void formLoad();

private:
    void refresh();

    DmxTimingModel model_;
    int32_t myActivePort_;
    std::array<QSpinBox*, DmxTimingModel::fieldCount> boxes_{};
    QCheckBox* chkUseDefaults_ = nullptr;
    QCheckBox* chkSetNewDefauts_ = nullptr;
};

} // namespace brillor
