#pragma once
// The "L.E.D. / RGB Editor" window over the editor model: made hidden the first time (the
// model loaded), shown above the others, redrawn when the model changes.

#include <QPointer>

namespace brillor {

class RgbEditorModel;
class frmRGBEditor;

class RgbEditorWindow {
public:
    explicit RgbEditorWindow(RgbEditorModel& editor);
    ~RgbEditorWindow();
    RgbEditorWindow(const RgbEditorWindow&) = delete;
    RgbEditorWindow& operator=(const RgbEditorWindow&) = delete;

    frmRGBEditor* open();
    frmRGBEditor* window() const;
    // The model changed: the window, when made, shows it.
    void sync();

private:
    RgbEditorModel& editor_;
    QPointer<frmRGBEditor> window_;
};

} // namespace brillor
