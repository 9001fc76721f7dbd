#pragma once
// The channel properties dialog: its caption is the channel number; "Fade Channel",
// "Invert Channel Output" and "Fade Out Channel" apply at each click; "Close" closes.

#include "engine/patch/ChannelPropertiesModel.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace brillor {

class PROPTYPE : public QDialog {
    Q_OBJECT
public:
    PROPTYPE(ShowState& show, QWidget* parent = nullptr);

    // Fills the dialog for channel c (no flag changes).
    void updatePropWindow(int32_t c);
    ChannelPropertiesModel& model() { return model_; }

protected:
    bool event(QEvent* event) override;

private:
    void fill();

    ChannelPropertiesModel model_;
    QLabel* channel_ = nullptr;
    QCheckBox* fade_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* fadeOut_ = nullptr;
};

} // namespace brillor
