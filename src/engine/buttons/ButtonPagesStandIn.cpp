/*
 * Counts the button timer's ticks, starting Art-Net output on the first if the settings enable it,
 * and looks for a background picture beside the settings file.
 */
#include "engine/buttons/ButtonPagesStandIn.h"

#include "engine/output/ArtNetSender.h"
#include "engine/show/ZelIni.h"

namespace brillor {

void ButtonPagesStandIn::startButtonTimer()
{
    if (startTimer)
        startTimer();
}

std::string ButtonPagesStandIn::onButtonTimer()
{
    // Later ticks still count but end here, so Art-Net is tried once.
    if (++ticks_ != 1)
        return {};
    // Only the exact text switches Art-Net on, as the settings store it.
    if (!artNet_ || settings_.text("ArtNet", "Enabled", "False") != "True")
        return {};
    return artNet_->startArtNet();
}

void ButtonPagesStandIn::loadBackImage()
{
    const std::filesystem::path folder = settings_.file().parent_path();
    // The .jpg wins over the .bmp; with neither, picture and override flag stay unchanged.
    for (const char* name : {"background.jpg", "background.bmp"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(folder / name, ec)) {
            backGroundImage_ = folder / name;
            backgroundOverride_ = true;
            return;
        }
    }
}

} // namespace brillor
