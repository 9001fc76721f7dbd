#pragma once
// The start-up restore: at the button timer's first tick every button stored "on" (or
// "multi on", "auto on", "timeline on") in shortcutsStatus.ini is pressed again, page by
// page, with a stack press, and a locked one a second time in its lock corner (the running
// auto-pilot before every other kind, over all pages, and the buttons its steps press left
// to its steps); or, when
// zel.ini [AutoStart] "Button" names a page and a button that exist, only that button.
// Then Art-Net starts when enabled and the web model is rebuilt.
//
// A button that is on already is passed over, so running the restore again changes
// nothing. Nothing of it opens a box: its messages go to the log and the status line.

#include "engine/buttons/PressEngine.h"

#include <functional>
#include <string>

namespace brillor {

class ArtNetSender;
class IniBatch;
class ZelIni;

class StartupRestore {
public:
    // artNet: the output the restore starts when the settings say so; null: none.
    StartupRestore(PressContext& context, PressEngine& press, const ZelIni& settings, ArtNetSender* artNet = nullptr)
        : c_(context), press_(press), settings_(settings), artNet_(artNet)
    {
        // What the file keeps running stays stored until the restore has read it.
        c_.model.restorePending = true;
    }

    // Answers the texts for the operator (the Art-Net start), shown without a box.
    std::string startUpSequencesFromIniFile();

    // The page and button of an [AutoStart] "Button" text: the longest page name of the
    // show that is followed by a comma (page names may hold commas: "Act,1,Opener").
    static bool splitAutoStart(const std::string& text, const std::vector<std::string>& pages, std::string& page,
                               std::string& button);

private:
    bool autoStart(const std::string& text);
    void restorePages();
    // Presses every button of every page whose stored state runs it: the auto-pilots alone,
    // or every other kind.
    void restorePages(const IniBatch& status, bool autoPilots);

    PressContext& c_;
    PressEngine& press_;
    const ZelIni& settings_;
    ArtNetSender* artNet_;
};

} // namespace brillor
