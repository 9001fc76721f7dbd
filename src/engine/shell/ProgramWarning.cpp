#include "engine/shell/ProgramWarning.h"

#include "engine/core/ParsePath.h"

namespace brillor {

std::string ProgramWarning::message() const
{
    const std::string file = services.currentSequenceFile ? services.currentSequenceFile() : std::string();
    return "Playback(s) is currently running : " + parsePath(file, 4) + " : \n" +
           " Please select an option on the Right or proceed as normal";
}

void ProgramWarning::show()
{
    shown_ = true;
    if (changed)
        changed();
}

void ProgramWarning::unload()
{
    if (!shown_)
        return;
    shown_ = false;
    if (changed)
        changed();
}

void ProgramWarning::cmdNewButton_Click()
{
    const std::string caption = services.currentCaption ? services.currentCaption() : std::string();
    if (caption.substr(0, 10) != "Programmer" && services.newPlayback)
        services.newPlayback();
    unload();
}

void ProgramWarning::cmdCreateBlind_Click()
{
    if (services.newPlayback)
        services.newPlayback();
    if (services.setCurrentBlind)
        services.setCurrentBlind();
    unload();
}

} // namespace brillor
