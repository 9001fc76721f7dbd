/*
 * Converts a step's stored command text into editable fields and back, and adapts the labels and
 * file-dialog settings to the chosen code. Both load and select pass through setupForm, so the
 * labels follow the index however it was set. The fields are public, and commandText joins
 * whatever they hold at that moment.
 */
#include "engine/playback/CommandBuilderModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"

#include <cmath>

namespace brillor {

namespace {

constexpr const char* kMediaFilter =
    "(*.mp3,*.wav,*.avi,*.mid,*.mpg) Media files|*.mp3;*.mpg;*.avi;*.wav;*.mid|(*.wav) WAVE files|*.wav|"
    "(*.mp3) MP3 Files|*.mp3|(*.*) All Files|*.*";

} // namespace

void CommandBuilderModel::load(std::string_view stored)
{
    const StepCommandFields f = splitStepCommand(stored);
    const std::string code = trimBlanks(f.field[0]);
    int32_t chosen = kNoCommand;
    if (!code.empty()) {
        try {
            // The parse throws on text that is not a number; catching it turns a damaged command
            // into no selection instead of an error.
            chosen = wholeNumberText(code);
        } catch (const std::exception&) {
            chosen = -1;
        }
        if (chosen < -1 || chosen >= kStepCommandCount)
            chosen = -1;
    }
    select(chosen);
    // The parameters are filled after select because code 9 clears them in setupForm; the other
    // way round, loading such a step would lose its stored parameters.
    txtParamOne = f.field[1];
    txtParam2 = f.field[2];
    txtNotes = f.field[3];
}

void CommandBuilderModel::select(int32_t newIndex)
{
    index = newIndex;
    setupForm();
}

void CommandBuilderModel::setupForm()
{
    switch (index) {
    case 3:
        lblParam1 = "Sequence FileName";
        lblParam2 = "Playback To Execute On";
        dialogFileName = "*.ASQ";
        dialogFilter = "ASQ";
        break;
    case 5:
        lblParam1 = "Schedule FileName";
        lblParam2 = "Volume";
        dialogFileName = "*.asc";
        dialogFilter = "asc";
        break;
    case 6:
        lblParam1 = "Load Media FileName";
        lblParam2 = "Volume";
        dialogFilter = kMediaFilter;
        break;
    case 8:
        lblParam1 = "Media FileName";
        lblParam2 = "Volume";
        dialogFilter = kMediaFilter;
        break;
    case 9:
        txtParamOne.clear();
        txtParam2.clear();
        break;
    case 0:
        lblParam1 = "Not Aplicable";
        lblParam2 = "Playback to Stop";
        break;
    case 1:
        lblParam1 = "Not Aplicable";
        lblParam2 = "Playback Number To Start";
        break;
    case 2:
        lblParam1 = "Not Aplicable";
        lblParam2 = "Playback Number To Pause";
        break;
    case 4:
        lblParam1 = "Not Aplicable";
        lblParam2 = "Step Number to GO To";
        break;
    case 7:
        lblParam1 = "Not Aplicable";
        lblParam2 = "Volume";
        break;
    default:
        // Index -1 matches no branch, so labels and dialog settings stay as the previous choice
        // left them.
        if (index >= 10) {
            lblParam1 = "Parameter 1";
            lblParam2 = "Parameter 2";
        }
        break;
    }
}

std::string CommandBuilderModel::commandText() const
{
    // Code 3 with "a.ASQ", "2" and empty notes gives " 3,a.ASQ,2,"; load trims the leading blank
    // again.
    return numberText(index) + "," + txtParamOne + "," + txtParam2 + "," + txtNotes;
}

} // namespace brillor
