#include "engine/buttons/ButtonPages.h"

#include "engine/show/ShowState.h"

#include "engine/output/ArtNetSender.h"
#include "engine/show/ZelIni.h"

namespace brillor {

ButtonPages::ButtonPages(const ZelIni& settings, ArtNetSender* artNet, std::filesystem::path programFolder,
                         const ShowState& show, PlaybackRegistry& registry, Prompter& prompter, PressPort& port)
    : model(std::move(programFolder), show, registry, prompter, port), presses(model, registry, prompter, port, *this),
      release(presses, press), press(presses, release), restore(presses, press, settings, artNet), timers(presses, press),
      placement(presses, press), autoPilot(presses, press, placement),
      multis(presses, release, placement, autoPilot.lstSequences), edit(presses, press), opens(presses, press, release), moveCopy(presses, edit, placement), groups(presses, press), settings_(settings), artNet_(artNet)
{
    // Nothing of a closed show runs on or comes back at the next start, nor under the name a
    // renamed show left; at the quit the stored states are what runs.
    showClosing_ = show.life.closing.subscribe([this] {
        autoPilot.showClosing();
        model.forgetWhatRan();
    });
    showRenamed_ = show.life.renamed.subscribe(
        [this](const std::string& oldShow, const std::string&) { model.leaveOldName(oldShow); });
    quitting_ = show.life.quitting.subscribe([this] {
        model.storeWhatRuns();
        presses.store.flush();
    });
    // A button's light and stored word follow its playback, whatever started or stopped it.
    whatRunsChanged_ = registry.whatRunsChanged.subscribe([this] { model.refreshPageOnly(); });
}

std::string ButtonPages::onButtonTimer()
{
    moveStarted_ = false;
    if (ticks_ > 0 && press.buttonHeld) {
        // The fourth tick of a hold (about 400 ms) moves the button; cell 0 never moves.
        if (++press.holdTicks > 3 && press.pressedButtonIndex > 0) {
            press.holdTicks = 0;
            press.buttonHeld = false;
            if (placement.flashButton) {
                placement.flashButton = false;
                placement.newButtonName.clear();
                placement.restoreNewButtonArea();
            }
            placement.clkMoveButton_Click();
            moveStarted_ = press.movingButtonIndex > 0;
        }
    }
    if (++ticks_ != 1)
        return {};
    std::string notice = restore.startUpSequencesFromIniFile();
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
