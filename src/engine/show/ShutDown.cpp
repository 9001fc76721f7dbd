#include "engine/show/ShutDown.h"

#include "engine/core/FileHelpers.h"
#include "engine/show/ArtNetService.h"
#include "engine/show/ButtonPagesService.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/ShowContext.h"
#include "engine/show/PlaybackRegistryService.h"
#include "engine/show/ProgrammingWindowService.h"
#include "engine/show/SettingValue.h"
#include "engine/show/ShowState.h"
#include "engine/show/ShowStore.h"

#include <exception>

namespace brillor {

QuitOutcome ShutDown::closeProgram(bool /*ask*/, const std::filesystem::path& installer)
{
    if (quitting_)
        return QuitOutcome::Quit; // windows unloading on the way out: ask nothing again
    try {
        return runClose(installer);
    } catch (const std::exception& e) {
        ctx_.prompter.message(e.what());
        return QuitOutcome::Stay;
    }
}

QuitOutcome ShutDown::runClose(const std::filesystem::path& installer)
{
    ShowState& show = ctx_.show;
    ctx_.settings.setInterfaceOn(ctx_.mainState.DMXDongle);
    // A patch's save still waiting is no change of the operator's to ask about.
    s_.shows.finishPendingSave();

    // The restricted modes discard unsaved work without a question.
    if (!userModeAllows(ctx_.mainState.mode(), UserCommand::SaveQuestionsAtQuit)) {
        show.showChanged = false;
        show.sequenceChanged = false;
    }

    if (show.showChanged) {
        switch (ctx_.prompter.message(kSaveShowQuestion, MessageButtons::YesNoCancel, MessageIcon::Question,
                                      kSaveShowTitle)) {
        case MessageAnswer::Yes:
            if (!s_.shows.save().ok())
                return QuitOutcome::Stay; // the show is not safe yet: keep running
            show.showChanged = false;
            show.sequenceChanged = false;
            break;
        case MessageAnswer::No:
            show.showChanged = false;
            show.sequenceChanged = false;
            break;
        default:
            break;
        }
    }

    if (show.sequenceChanged) {
        switch (ctx_.prompter.message(kSaveSequenceQuestion, MessageButtons::YesNoCancel, MessageIcon::Question,
                                      kSaveSequenceTitle)) {
        case MessageAnswer::Yes:
            if (!s_.playbacks.saveTheSequence(show.currentPlayback).ok())
                return QuitOutcome::Stay;
            show.showChanged = false;
            show.sequenceChanged = false;
            break;
        case MessageAnswer::No:
            if (!show.showChanged)
                show.sequenceChanged = false;
            break;
        default:
            break;
        }
    }

    s_.programming.stopFadeAndSavePosition();

    // A Cancel above keeps the program running, update or not.
    if (show.showChanged || show.sequenceChanged)
        return QuitOutcome::Stay;
    if (!installer.empty())
        return quitForUpdate(installer);
    return quitProgram();
}

bool ShutDown::confirmClose()
{
    return ctx_.prompter.message(kConfirmQuitQuestion, MessageButtons::YesNo) == MessageAnswer::Yes;
}

QuitOutcome ShutDown::quitProgram()
{
    if (!confirmClose())
        return QuitOutcome::Stay;
    quitting_ = true;
    // What runs at the quit is what the next start runs, and only that.
    ctx_.show.life.quitting.raise();
    bool powerOff = false;
    try {
        powerOff = ctx_.settings.powerOffOnQuit();
    } catch (const SettingValueError&) {
        powerOff = false; // only a clear yes powers the computer off
    }
    if (powerOff)
        s_.computer.powerOff();
    return QuitOutcome::Quit;
}

QuitOutcome ShutDown::quitForUpdate(const std::filesystem::path& installer)
{
    // A downloaded file is never run from here: the operator installs it.
    std::string text = kUpdateQuitMessage;
    if (fileExists(installer))
        text += "\n\nThe update has been downloaded to:\n" + installer.string() + "\nPlease install it from there.";
    ctx_.prompter.message(text);
    quitting_ = true;
    ctx_.show.life.quitting.raise();
    return QuitOutcome::QuitForUpdate;
}

void ShutDown::programmingWindowUnloading()
{
    if (ctx_.mainState.artNetEnabled)
        s_.artNet.endArtNet();
    s_.buttonPages.stopWebServer();
}

} // namespace brillor
