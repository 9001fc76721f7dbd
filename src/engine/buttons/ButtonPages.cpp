#include "engine/buttons/ButtonPages.h"

#include "engine/output/ArtNetSender.h"
#include "engine/show/ZelIni.h"

namespace brillor {

ButtonPages::ButtonPages(const ZelIni& settings, ArtNetSender* artNet, std::filesystem::path programFolder,
                         const ShowState& show, const PlaybackRegistry& registry, Prompter& prompter)
    : model(std::move(programFolder), show, registry, prompter), settings_(settings), artNet_(artNet)
{
}

void ButtonPages::startButtonTimer()
{
    if (startTimer)
        startTimer();
}

std::string ButtonPages::onButtonTimer()
{
    if (++ticks_ != 1)
        return {};
    std::string notice;
    // Only the exact text switches Art-Net on, as the settings store it.
    if (artNet_ && settings_.text("ArtNet", "Enabled", "False") == "True")
        notice = artNet_->startArtNet();
    std::string loadError;
    model.cmdPages_Click(1, &loadError);
    if (!loadError.empty())
        notice = notice.empty() ? loadError : notice + "\n" + loadError;
    return notice;
}

void ButtonPages::loadBackImage()
{
    const std::filesystem::path folder = settings_.file().parent_path();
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
