#pragma once
// "Command Builder": composes the command of the current step of a playback. A view over
// CommandBuilderModel; Save Settings hands the text to the caller, which stores it in the
// step, and closes the window. Closing without it discards the edit.

#include "engine/playback/CommandBuilderModel.h"

#include <QWidget>

#include <filesystem>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brillor {

class frmCommandViewer : public QWidget {
    Q_OBJECT
public:
    // stored: the step's command as it is; store: called with the new text by Save Settings;
    // sequencesPage: the folder the "..." button opens for a sequence file.
    frmCommandViewer(const std::string& stored, std::function<void(const std::string&)> store,
                     std::filesystem::path sequencesPage, QWidget* parent = nullptr);

    CommandBuilderModel& model() { return model_; }
    QComboBox* cmboCommandType() const { return cmboCommandType_; }
    QLineEdit* txtParamOne() const { return txtParamOne_; }
    QLineEdit* txtParam2() const { return txtParam2_; }
    QLineEdit* txtNotes() const { return txtNotes_; }
    QLabel* lblParam1() const { return lblParam1_; }
    QLabel* lblParam2() const { return lblParam2_; }
    QPushButton* cmdSave() const { return cmdSave_; }

    void cmdSave_Click();

private:
    void showModel();
    void cmdOpenFile_Click();

    CommandBuilderModel model_;
    std::function<void(const std::string&)> store_;
    std::filesystem::path sequencesPage_;
    QComboBox* cmboCommandType_;
    QLabel* lblParam1_;
    QLabel* lblParam2_;
    QLineEdit* txtParamOne_;
    QLineEdit* txtParam2_;
    QLineEdit* txtNotes_;
    QPushButton* cmdOpenFile_;
    QPushButton* cmdSave_;
};

} // namespace brillor
