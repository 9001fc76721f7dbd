#include "engine/shell/ProgramWarning.h"

#include "engine/core/ParsePath.h"

namespace brillor {

std::string ProgramWarning::message() const
{
    const std::string file = port_.currentSequenceFile();
    return "Playback(s) is currently running : " + parsePath(file, 4) + " : \n" +
           " Please select an option on the Right or proceed as normal";
}

void ProgramWarning::show()
{
    // The bar warns of the current playback's sequence. With none loaded there (a timeline's
    // Stop All leaves the empty playback 8 current while a stopped playback elsewhere keeps
    // its file) what is programmed next changes no sequence, and the bar would name none.
    if (port_.currentSequenceFile().empty())
        return;
    shown_ = true;
    port_.warningShownChanged();
}

void ProgramWarning::unload()
{
    if (!shown_)
        return;
    shown_ = false;
    port_.warningShownChanged();
}

void ProgramWarning::cmdNewButton_Click()
{
    const std::string caption = port_.currentCaption();
    if (caption.substr(0, 10) != "Programmer")
        port_.newPlayback();
    unload();
}

void ProgramWarning::cmdCreateBlind_Click()
{
    port_.newPlayback();
    port_.setCurrentBlind();
    unload();
}

} // namespace brillor
