/*
 * Carries out step commands and input events, mostly by passing them on to the registry or the
 * by-number operations. Two paths do more: loading a file and pressing a master shortcut redirect
 * the registry's messages for their duration to logError, which drops repeats. findShortcut and
 * pressShortcut share one numbering, so a button found by its file can be pressed as it stands,
 * and the 0 for not found presses nothing.
 */
#include "engine/mainwindow/RegistryStepCommandHost.h"

#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/show/ShowState.h"

namespace brillor {

namespace {

// The registry's messages go to the host's log while it lives.
class QuietRegistryMessages final : private TickErrorLog {
public:
    QuietRegistryMessages(PlaybackRegistry& registry, RegistryStepCommandHost& host)
        : host_(host), quiet_(registry, *this)
    {
    }

private:
    void logError(std::string_view text) override { host_.logError(std::string(text)); }

    RegistryStepCommandHost& host_;
    // Declared after host_, so it is made last and destroyed first: a message arriving while it is
    // in force finds host_ already set.
    PlaybackRegistry::QuietMessages quiet_;
};

} // namespace

RegistryStepCommandHost::RegistryStepCommandHost(PlaybackRegistry& registry, PlaybackOperations& operations,
                                                 std::filesystem::path programFolder,
                                                 StepCommandPeers peers)
    : registry_(registry), operations_(operations), programFolder_(std::move(programFolder)), peers_(peers)
{
}

void RegistryStepCommandHost::stopLoadedSequence(int32_t playback) { operations_.stopLoadedSequence(playback); }

void RegistryStepCommandHost::playLoadedSequence(int32_t playback, bool fadeFrom, bool autoMode, bool fromStack)
{
    registry_.playLoadedSequence(playback, fadeFrom, autoMode, fromStack);
}

void RegistryStepCommandHost::setTimerStatus(int32_t playback, bool all) { operations_.setTimerStatus(playback, all); }

void RegistryStepCommandHost::setChaseMode(int32_t playback, int32_t mode, bool save)
{
    operations_.setChaseMode(playback, mode, save);
}

void RegistryStepCommandHost::loadAndStart(int32_t playback, const std::filesystem::path& file)
{
    // Inside the tick: the load's messages go to the error log, never to a box.
    QuietRegistryMessages quiet(registry_, *this);
    registry_.clkAddPlaybackControl(playback, false, false, false);
    int32_t doc = playback;
    // The call takes the number by reference and may write another into it, hence the local copy.
    registry_.loadSequenceInDoc(doc, file.string(), false, 0, 0);
}

float RegistryStepCommandHost::getSliderValue(int32_t playback) const { return operations_.getSliderValue(playback); }

bool RegistryStepCommandHost::returnIfFilenameIsRunning(const std::string& file, int32_t& playback) const
{
    return registry_.returnIfFilenameIsRunning(file, playback);
}

void RegistryStepCommandHost::refreshPageOnly()
{
    if (ButtonPageService* pages = registry_.buttonPages.get())
        pages->refreshPageOnly();
}

void RegistryStepCommandHost::startAudioMatrix(const std::string& matrix, int32_t frontColor, int32_t backColor,
                                               int32_t mode, int32_t playback)
{
    operations_.startAudioMatrix(matrix, frontColor, backColor, mode, playback);
}

int32_t RegistryStepCommandHost::findShortcut(const std::string& tooltip) const
{
    // Button b stands on slot b + 1.
    const std::vector<std::string>& files = registry_.show().masterShortcutFiles;
    // Slots 0 and 1 are not searched: a list of 5 entries gives buttons 1 to 3 on slots 2 to 4.
    // Empty slots are passed over, and of equal entries the lowest button wins.
    for (std::size_t b = 1; b + 1 < files.size() && b <= 511; ++b)
        if (!files[b + 1].empty() && files[b + 1] == tooltip)
            return static_cast<int32_t>(b);
    return 0;
}

void RegistryStepCommandHost::pressShortcut(int32_t button)
{
    const std::vector<std::string>& files = registry_.show().masterShortcutFiles;
    // The lower bound must be tested before the cast: -1 turned into size_t and raised by 1 wraps
    // to 0, which would pass the size test and read slot 0.
    if (button < 1 || button > 511 || static_cast<std::size_t>(button) + 1 >= files.size())
        return;
    QuietRegistryMessages quiet(registry_, *this);
    if (peers_.masterShortcuts.pressFromInput(button))
        return;
    // Reached only when the panel answered false to the press. The 0 is a dimmer given explicitly,
    // so it replaces the playback's own dimmer.
    loadShortcutSequence(registry_, operations_, programFolder_, files[static_cast<std::size_t>(button) + 1], 0);
}

void RegistryStepCommandHost::setCurrentPlayback(int32_t playback)
{
    registry_.show().currentPlayback = static_cast<int16_t>(playback);
}

void RegistryStepCommandHost::logError(const std::string& text)
{
    // An input event or a step command can repeat many times a second; the log keeps each
    // text once, and a bounded number of them.
    if (logged_.size() >= 256 || !logged_.insert(text).second)
        return;
    peers_.log.logError(text);
}

} // namespace brillor
