#pragma once
// The Save Sequence Button dialog: a fixed tool window over the main window. It shows the
// SaveButtonController's state, hands every click and key to it, and composes the button's
// preview picture from the sequence's preset events.

#include "engine/programmer/PreviewParts.h"
#include "engine/programmer/SaveButtonController.h"
#include "ui/programmer/SequencePreview.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolButton;

namespace brillor {

class Prompter;
class SkinnedButton;

// What the preview is drawn from besides its folders.
class SequencePreviewSource {
public:
    virtual ~SequencePreviewSource() = default;
    // The preset events of the sequence being worked on.
    virtual const EventCollection& previewEvents() = 0;
    // The media window's current frame; a null image: none.
    virtual QImage mediaFrame() = 0;
};

struct SequencePreviewServices {
    PreviewFolders folders;
    SequencePreviewSource* source = nullptr; // null: no events, no media frame
    Prompter* prompter = nullptr; // the picture pickers' file choice
};

class sequenceProperties : public QWidget {
    Q_OBJECT
public:
    // Runs the load steps of the controller and composes the preview.
    sequenceProperties(SaveButtonController& controller, SequencePreviewServices preview, QWidget* parent);

    SaveButtonController& controller() { return controller_; }

    // The Save button, Enter in the name box and the control wing.
    void saveButton_Click();
    void CancelButton_Click();
    // Composes the parts from the events, then paints.
    void checkImageComposition();
    void paintPreview();
    // Writes or removes the picture beside the sequence file (base = path without
    // extension); bypass writes whatever "Enable" shows.
    std::string saveSequencePreview(const std::filesystem::path& base, bool bypass);
    void drawColorSwatch();

    // The fade-adjust look: only the crossfade section, its own title.
    void showFadeAdjust();

    const QImage& canvas() const { return canvas_; }
    int heightTwips() const;

    // Hand picks of the parts (the swatch opens the colour dialog).
    void pickGobo();
    void pickShape();
    void pickMedia();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();
    void placeWidth();
    void pickColour();

    SaveButtonController& controller_;
    SequencePreviewServices preview_;
    PreviewParts parts_;
    PreviewPictures pictures_;
    QImage canvas_;
    bool closingFromSave_ = false;

    QLabel* lblTitle_ = nullptr;
    QCheckBox* fadeInCheck_ = nullptr;
    QLineEdit* txtFadeInTimeValue_ = nullptr;
    QLineEdit* txtFadeOutTime_ = nullptr;
    std::array<QToolButton*, 8> spinners_{};
    std::array<QRadioButton*, 3> optSaveOption_{};
    SkinnedButton* cmdAdvanced_ = nullptr;
    QCheckBox* chkUseMotionfade_ = nullptr;
    QCheckBox* chkUseSeqqFadetime_ = nullptr;
    std::array<QRadioButton*, 3> optPlayStart_{};
    QGroupBox* frmSequencePreview_ = nullptr;
    QCheckBox* chkSequencePreview_ = nullptr;
    QLabel* imgColor_ = nullptr;
    QLabel* imgColorGobo_ = nullptr;
    QLabel* imgShape_ = nullptr;
    QLabel* imgMediaRGB_ = nullptr;
    QLabel* pctSequencepreview_ = nullptr;
    QLineEdit* txtButtonName_ = nullptr;
    SkinnedButton* CancelButton_ = nullptr;
    SkinnedButton* saveButton_ = nullptr;
    QListWidget* lstChannels_ = nullptr;
};

// The one opener of the dialog: unloads an open one, hands the playback over (ending an
// earlier fade-adjust use) and shows a freshly loaded dialog above the main window.
class SequencePropertiesOpener {
public:
    // parent: the main window the dialogs stand over.
    SequencePropertiesOpener(SaveButtonController& controller, SequencePreviewServices preview, QWidget* parent)
        : controller_(controller), preview_(std::move(preview)), parent_(parent)
    {
    }
    sequenceProperties* open(int32_t playback);
    // The sequence button page's "Adjust Fade In and Fade Out Times": the crossfade section
    // alone at the button's corner; closing it writes the crossfade into the button's file.
    sequenceProperties* openFadeAdjust(int32_t playback, QPoint bottomRight);
    sequenceProperties* dialog() const;
    // Recomposes an existing button picture (base: its path without extension) from the
    // current events before an in-place save writes them away: through the loaded dialog,
    // whose hand-picked parts stay, or from the events alone. Answers an error text.
    std::string refreshPicture(const std::filesystem::path& base);

private:
    void unload();
    sequenceProperties* makeDialog();

    SaveButtonController& controller_;
    SequencePreviewServices preview_;
    QWidget* parent_;
    QPointer<sequenceProperties> dialog_;
};

} // namespace brillor
