#pragma once
// The property picker window "Properties": a tool window kept on top, below the fader it
// serves, captioned with the channel's name; one square button per range of the channel
// (picture, swatch or text) in rows, then the Channel FX button. A view over PropertyPicker.

#include <QWidget>

#include <vector>

class QLabel;

namespace brillor {

class PropertyPicker;

class frmProperties : public QWidget {
public:
    explicit frmProperties(PropertyPicker& picker, QWidget* parent = nullptr);

    // Builds the buttons again from the model and takes its caption and size.
    void sync();
    // The label of button i (1-based); null when there is none.
    QLabel* imgProperty(int i) const;

private:
    PropertyPicker& picker_;
    std::vector<QLabel*> labels_;
};

} // namespace brillor
