#pragma once
// The property picker of a fader, shown below the fader in the palette window's place on
// the screen and owned by the palette window while there is one.

#include <QPointer>

namespace brillor {

class PaletteWindowView;
class PropertyPicker;
class frmProperties;

class PropertyPickerWindow {
public:
    explicit PropertyPickerWindow(PaletteWindowView& palette) : palette_(palette) {}
    ~PropertyPickerWindow();
    PropertyPickerWindow(const PropertyPickerWindow&) = delete;
    PropertyPickerWindow& operator=(const PropertyPickerWindow&) = delete;

    // Made on first use, synced, placed and shown above the others.
    frmProperties* show(PropertyPicker& picker);
    void hide();
    frmProperties* window() const;

private:
    PaletteWindowView& palette_;
    QPointer<frmProperties> window_;
};

} // namespace brillor
