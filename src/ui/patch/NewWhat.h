#pragma once
// The patch dialog, "Load Fixture": where, how many, a matrix, the view, the patch options,
// and the map of the universe's channels. OK runs the patch commit with the dialog's
// fields. Opened for one fixture's start channel (or from "DMX Channel Configuration") it
// is the "Dmx Configuration" window: only the map and the universe list stay usable.

#include "engine/patch/ChannelMapModel.h"
#include "engine/patch/PatchRequest.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace brillor {

class ChannelMapWidget;

// What the patch dialog asks of the program.
class NewWhatPort {
public:
    virtual ~NewWhatPort() = default;
    // The patch commit of the editor's profile with the dialog's fields.
    virtual PatchOutcome commitPatch(const PatchRequest& request) = 0;
    // The stage view's current view.
    virtual std::string currentFixtureLayer() = 0;
    // Unloads the profile editor window (Cancel, and a done patch).
    virtual void unloadProfileEditor() = 0;
};

class NewWhat : public QDialog, private ChannelMapView {
    Q_OBJECT
public:
    struct Services {
        ChannelMapPort& map;
        NewWhatPort& program;
    };
    NewWhat(ShowContext& ctx, FixtureAnalyses& analyses, Services services, QWidget* parent = nullptr);
    ~NewWhat() override;

    ChannelMapModel& model() { return *model_; }
    ChannelMapWidget& map() { return *map_; }
    // The start-channel view of one fixture's channels (addresses within the universe).
    void showStartChannelView(int32_t start, int32_t end, int32_t universe);
    // Patch mode (0) or the configuration view (1), set before the dialog is shown.
    void setState(int16_t state);
    // "DMX Channel Configuration": shows the configuration view, then sets the state back
    // to patch mode while the window stays the map alone.
    void showConfigurationView();
    // The fields again from the model.
    void refresh();

    // The channel map's 512 boxes: created once (a second call keeps the existing ones),
    // then placed in rows of 17 with the window sized around them.
    void loadChannelBoxes();
    void arrangeChannelBoxes();
    // "Load / Patch Fixtures": the patch commit with the dialog's fields; the dialog and the
    // profile editor close after a patch.
    void newOKbutton_Click();
    // The OK path with the fixture count "0", for the profile editor's update: the commit
    // asks whether to only update the patched type of the editor's name. The dialog closes
    // after an update; the editor stays.
    PatchOutcome updatePresentProfile();
    // The start channel box (0) or the count box (1) changed: a number is taken (within
    // its range) and the warning and the OK button follow whether the needed channels are
    // free; anything else answers "Numbers Only" and the box shows its last number again.
    void Text1_Change(int index);
    // The matrix width or height changed: the count becomes width x height (the same rule
    // for what is not a number).
    void txtX_Change();
    void txtY_Change();
    // The matrix name box clicked: the prompt text makes way for typing.
    void txtMatrixName_Click();

    QPushButton* okButton() const { return newOKbutton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The fields follow the model once the window is built.
    void mapChanged() override;
    void build();
    void applyState();
    void populateView();
    ChannelOptions options() const;

    ShowContext& ctx_;
    Services services_;
    std::unique_ptr<ChannelMapModel> model_;
    bool built_ = false;
    ChannelMapWidget* map_ = nullptr;
    QVBoxLayout* mapColumn_ = nullptr;
    QComboBox* universes_ = nullptr;
    QPushButton* addUniverse_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* changeStart_ = nullptr;
    QCheckBox* matrix_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLineEdit* height_ = nullptr;
    QLineEdit* matrixName_ = nullptr;
    QCheckBox* inverseTilt_ = nullptr;
    QCheckBox* inversePan_ = nullptr;
    QCheckBox* fadeDimmer_ = nullptr;
    QCheckBox* fadeColour_ = nullptr;
    QCheckBox* fadeMotion_ = nullptr;
    QCheckBox* autoGroups_ = nullptr;
    QCheckBox* vezOdivaAll_ = nullptr;
    QPushButton* selectView_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QPushButton* newOKbutton_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool filling_ = false;
};

} // namespace brillor
