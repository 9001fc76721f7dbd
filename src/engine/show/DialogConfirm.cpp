/*
 * Puts one of three questions on the window and, on OK, runs the command that belongs to the
 * question's text. The openers set caption, question and visibility together; OK compares the
 * stored question with the same constants, then works through the hooks, the show state or the
 * show manager.
 */
#include "engine/show/DialogConfirm.h"

#include <exception>

namespace brillor {

DialogConfirm::DialogConfirm(ShowContext& context, ShowHooks& hooks, ShowManager& shows)
    : ctx_(context), hooks_(hooks), shows_(shows)
{
}

void DialogConfirm::open(std::string newCaption, std::string question)
{
    caption = std::move(newCaption);
    Dialoglabel = std::move(question);
    visible = true; // the view keeps it above the other windows, not modal
}

void DialogConfirm::clearall_Click() { open("Brillor stage Lighting Controller", kNewShowQuestion); }

void DialogConfirm::openForClearPlayback()
{
    open("Playback " + std::to_string(ctx_.show.currentPlayback), kClearPlaybackQuestion);
}

void DialogConfirm::openForStrobeReset() { open("Strobe Control", kStrobeResetQuestion); }

void DialogConfirm::OKButton_Click()
{
    ShowState& s = ctx_.show;
    try {
        if (Dialoglabel == kClearPlaybackQuestion) {
            // These calls need the number of the playback being cleared, so currentPlayback goes
            // back to 1 only after them.
            hooks_.clearSequenceInChaser(s.currentPlayback);
            hooks_.clearSequenceDetails();
            hooks_.hidePlayback(s.currentPlayback);
            s.currentPlayback = 1;
            hooks_.refreshCurrentlyPlaying();
            hooks_.showCurrentPlaybackName();
            visible = false;
        } else if (Dialoglabel == kNewShowQuestion) {
            // Closed before the clearing starts, so a failure there leaves the window closed; in
            // the other two branches a failure leaves it open.
            visible = false;
            shows_.clearConfig(false);
        } else if (Dialoglabel == kStrobeResetQuestion) {
            s.extras.strobeRateMinimum = 0;
            s.extras.strobeIntensityMinimum = 0;
            hooks_.setStrobeFaderMinimums(0, 0);
            s.showChanged = true;
            visible = false;
        }
    } catch (const std::exception& e) {
        ctx_.prompter.message(std::string("Error clearing sequence ") + e.what());
    }
}

} // namespace brillor
