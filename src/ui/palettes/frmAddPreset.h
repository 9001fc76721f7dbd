#pragma once
// "Create Preset From Current Look.": a tool window kept on top, a check box per channel
// role word, the preset's name and look, the selection mode and the create button. The
// rules live in AddPresetModel; the window draws them and hands on the clicks.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/palettes/AddPresetModel.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brillor {

class Prompter;
class ShowState;

// Writes what the window creates.
class AddPresetWriter {
public:
    virtual ~AddPresetWriter() = default;
    // An error text, empty on success.
    virtual std::string writePreset(const AddPresetModel::Creation& creation) = 0;
};

class frmAddPreset : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Create Preset From Current Look.";

    // The colour and bitmap choices and the messages go through the prompter.
    // model: kept by the opener, so its noted values outlive the window.
    frmAddPreset(AddPresetModel& model, const ShowState& show, Prompter& prompter, std::filesystem::path programFolder,
                 std::filesystem::path placementStore, QWidget* parent = nullptr);
    ~frmAddPreset() override;

    // The create button (also the control wing's note 42 while shown). True when the
    // preset was written and the window closed.
    bool cmdCreatePreset_Click();
    void checkPresetChkIfFound(const std::string& channelType);
    void enableChannel(const std::string& channelName);
    // After an update command changed the model: the boxes and texts follow it.
    void syncFromModel();

    // Writes the preset while seated; free: nothing is written ("no preset writer").
    Seat<AddPresetWriter> writer;
    // After creating: the palette tab the preset went to.
    Notice<PaletteTab> presetCreated;

    const std::vector<QCheckBox*>& chkPreset() const { return boxes_; }
    QLineEdit* txtPresetName() const { return txtPresetName_; }
    QLineEdit* txtDisplayRepresentation() const { return txtDisplayRepresentation_; }
    QListWidget* list1() const { return list1_; }
    QPushButton* createButton() const { return cmdCreatePreset_; }
    QRadioButton* allFixturesOption() const { return optAll_; }
    void List1_Click(int row);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const ShowState& show);
    void paintRepresentation();

    AddPresetModel& model_;
    Prompter& prompter_;
    std::filesystem::path programFolder_;
    std::filesystem::path placementStore_;
    std::vector<QCheckBox*> boxes_;
    QLabel* lblEnterPresetName_ = nullptr;
    QLabel* lblInstructions_ = nullptr;
    QLineEdit* txtPresetName_ = nullptr;
    QLineEdit* txtDisplayRepresentation_ = nullptr;
    QListWidget* list1_ = nullptr;
    QPushButton* cmdCreatePreset_ = nullptr;
    QRadioButton* optSelected_ = nullptr;
    QRadioButton* optAll_ = nullptr;
};

} // namespace brillor
