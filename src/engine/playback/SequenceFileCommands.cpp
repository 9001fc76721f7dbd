/*
 * Loads a sequence into a playback and saves it back, with the user dialogs around both.
 * loadSequence asks for a file, passes it to loadSequenceFile, then sets the trigger mode and fade
 * from the answer to a question. updateSave writes the playback over the file it was loaded from.
 */
#include "engine/playback/SequenceFileCommands.h"

#include "engine/playback/FadeFromCurrent.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/playback/ShutterBlackout.h"

#include <exception>
#include <system_error>

namespace brillor {

// A blackout error is added to the report's message on a new line but leaves loaded true, so
// callers must look at both.
SequenceLoadReport loadSequenceFile(Playback& p, const std::filesystem::path& file, int16_t crossFade)
{
    SequenceLoadReport report = loadSeqenceIntoMemory(p, file, crossFade);
    if (report.loaded) {
        // Without a main state the grand blackout counts as off.
        const MainState* m = p.context().mainState;
        const std::string error = blackOutMyControlledShutters(p, true, m && m->grandBlackout, false, false);
        if (!error.empty())
            report.message = report.message.empty() ? error : report.message + "\n" + error;
    }
    return report;
}

LoadSequenceOutcome loadSequence(Playback& p)
{
    LoadSequenceOutcome out;
    // Stopped before the dialog opens, so cancelling it also leaves the playback stopped.
    p.isRunning = false;
    PlaybackContext& ctx = p.context();
    const std::filesystem::path folder =
        ctx.programFolder / "Sequences" / std::filesystem::path(ctx.show.currentConfigurationFile).stem();
    const std::optional<std::string> chosen =
        ctx.prompter.openFile("Load Sequence File", folder.string(), {"(*.ASQ)"});
    if (!chosen || chosen->empty())
        return out;
    try {
        // Stored before the load, so a refused file is remembered too.
        ctx.show.lastDialogPath = *chosen;
        const SequenceLoadReport report = loadSequenceFile(p, *chosen, 0);
        if (!report.message.empty())
            ctx.prompter.message(report.message);
        if (!report.loaded)
            return out; // a refused file starts nothing
        out.caption = std::filesystem::path(*chosen).stem().string();
        out.loaded = true;
        const bool autoTrigger =
            ctx.prompter.message("Would you like this Sequence Cuelist played back with Auto Trigger activated?",
                                 MessageButtons::YesNo, MessageIcon::Question) == MessageAnswer::Yes;
        p.isRunning = false;
        optMode_Click(p, autoTrigger ? TriggerOption::AutoTrigger : TriggerOption::PlayTrigger);
        fadeFromCurrent(p, 1, true, 0);
        p.autoGo = autoTrigger;
    } catch (const std::exception& e) {
        ctx.prompter.message(std::string("Sequence Not Recognized ") + e.what());
    }
    return out;
}

std::string updateSave(Playback& p)
{
    // With an error code the file checks do not throw; a failed check counts as no file, and
    // nothing is saved.
    std::error_code ec;
    if (p.theSequenceFilename.empty() || !std::filesystem::is_regular_file(p.theSequenceFilename, ec))
        return {};
    // An existing preview picture is recomposed from the events the save is about to write.
    std::filesystem::path base = p.theSequenceFilename;
    // "Page/a.b.ASQ" becomes "Page/a.b", and appending ".bmp" as text keeps the ".b" that a second
    // replace_extension would remove.
    base.replace_extension();
    if (p.context().program && std::filesystem::is_regular_file(base.string() + ".bmp", ec))
        p.context().program->refreshPreviewPicture(base);
    SaveSequenceRequest request;
    request.DoNotAskMe = true;
    request.playBackToSaveTo = p.myPlaybackNumber;
    request.autoPlay = triggerModeText(p);
    request.saveMode = 0;
    // No button name: the save goes over the loaded file, wherever its page folder is.
    request.updateOnly = true;
    return saveSequence(p, request).message;
}

} // namespace brillor
