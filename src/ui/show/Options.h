#pragma once
// The Preferences window: eight pages of program-wide settings behind two rows of page
// buttons. Each control writes its setting the moment the operator changes it; "Done" only
// closes. Showing a page fills its controls without running their handlers, so opening the
// window never writes a setting or starts anything. The rules are PreferencesModel's and
// HardwarePageModel's; this is their view.

#include "engine/core/Notice.h"
#include "engine/output/HardwarePageModel.h"
#include "engine/show/PreferencesModel.h"
#include "engine/show/VideoPlacement.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;

namespace brillor {

class ClsMarlokDongle;
class DmxDevices;
class ShowContext;

struct OptionsParts {
    ShowContext& ctx;
    PreferencesServices services;
    DmxDevices* devices = nullptr; // null: the Hardware page shows no interfaces
    VideoWindowService* video = nullptr;
};

class Options final : public QDialog {
    Q_OBJECT
public:
    // The DMX timing window is wanted on an interface (null: without one) at a position.
    Notice<ClsMarlokDongle*, int32_t> dmxTimingAsked;
    static constexpr int32_t kPageButtonColour = 0;           // black
    static constexpr int32_t kShownPageButtonColour = 0x8000; // dark green
    static constexpr int32_t kApplyPendingColour = 0x0000FF;  // red

    explicit Options(OptionsParts parts, QWidget* parent = nullptr);
    ~Options() override;

    void showPage(PreferencesPage page);
    PreferencesPage currentPage() const { return current_; }
    PreferencesModel& model() { return model_; }
    HardwarePageModel* hardware() { return hardware_.get(); }

private:
    QWidget* makePasswordPage();
    QWidget* makeRefreshPage();
    QWidget* makeAdvancedPage();
    QWidget* makeMidiPage();
    QWidget* makeVideoPage();
    QWidget* makeHardwarePage();
    QWidget* makeDualViewPage();
    QWidget* makeWebServerPage();

    void fillPage(PreferencesPage page);
    void fillInterfaceList();
    void showChosenInterface();
    void showBackgroundPicture();
    void showVideoGeometry();
    void applyVideoGeometry();
    void refreshRateReleased();
    void openDmxTiming();
    VideoScreen videoScreen() const;

    OptionsParts parts_;
    PreferencesModel model_;
    std::unique_ptr<HardwarePageModel> hardware_;
    PreferencesPage current_ = PreferencesPage::Password;

    QStackedWidget* pages_ = nullptr;
    std::array<QPushButton*, 8> pageButtons_{};
    // Password.
    QComboBox* cmbSelectMode_ = nullptr;
    // DMXRefresh.
    QListWidget* List1_ = nullptr;
    // Advanced.
    std::array<QRadioButton*, 2> optEmbedPresets_{};
    QLabel* imgBackground_ = nullptr;
    // MIDI.
    QPushButton* cmdSelectMidi_ = nullptr;
    QMenu* midiMenu_ = nullptr;
    // Video.
    std::array<QSlider*, 4> sliders_{};   // left, top, width, height
    std::array<QLineEdit*, 4> videoBoxes_{};
    QCheckBox* chkShowVideoPreview_ = nullptr;
    // Hardware.
    QPushButton* cmdHardwareList_ = nullptr;
    QMenu* hardwareMenu_ = nullptr;
    QLineEdit* txtSerialNumber_ = nullptr;
    QLineEdit* txtUniverse_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QCheckBox* chkEnableArtNet_ = nullptr;
    QLineEdit* txtArtNetDestination_ = nullptr;
    // Dual View.
    QCheckBox* chkDualView_ = nullptr;
    QCheckBox* chkConsoleMode_ = nullptr;
    // Web Server.
    QCheckBox* chkEnableWebServer_ = nullptr;
    QLineEdit* txtPortNumber_ = nullptr;
    QLineEdit* lblWebAdress_ = nullptr;
};

} // namespace brillor
