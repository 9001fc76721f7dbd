#pragma once
// The command builder's model: the code list, the parameter labels and file-dialog
// settings of the chosen code, and the text it stores for the current step.

#include "engine/playback/StepCommand.h"

#include <cstdint>
#include <string>

namespace brillor {

class CommandBuilderModel {
public:
    // Fills the fields from a stored command. An empty step preselects "No Command" (saving
    // at once must not make the playback stop itself); a stored code outside -1..16 or one
    // that is not a number selects nothing.
    void load(std::string_view stored);
    // The operator chose a list entry (-1: nothing).
    void select(int32_t index);
    // The text Save Settings stores: the code with its sign blank, then the three fields.
    std::string commandText() const;

    int32_t index = -1;
    std::string txtParamOne, txtParam2, txtNotes;
    std::string lblParam1 = "Parameter One";
    std::string lblParam2 = "Parameter Two";
    // The file dialog's name and filter for the "..." button.
    std::string dialogFileName;
    std::string dialogFilter;
    bool hasFilePicker() const { return index == 3 || index == 5 || index == 6 || index == 8; }

private:
    void setupForm();
};

} // namespace brillor
