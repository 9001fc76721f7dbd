#pragma once
// Which show is loaded: loading and saving the .ACF file, emptying the show, starting a
// new show and copying a show's folders when it is saved under a new name.
//
// A show named N is the file Configurations/N.ACF with the folders Sequences/N (button
// pages) and Palettes/N (palettes) of the program folder. The loaded show is always a file
// in Configurations, so a later save without a dialog writes back to the show that was
// loaded and never over another one.

#include "engine/core/Notice.h"
#include "engine/show/ShowContext.h"
#include "engine/show/ShowHooks.h"

#include <filesystem>
#include <string>

namespace brillor {

class StagedSwap;

class ShowManager {
public:
    // versionText is the program's version as the title shows it: major, ".", then
    // minor and revision written together ("4.62").
    ShowManager(ShowContext& context, ShowHooks& hooks, std::string versionText);

    // Resets fixtures from..fixtureCount and channels from..to; with reDimMe the show goes
    // back to one universe.
    void clear(int32_t fromHowMany, int32_t toHowMany, bool reDimMe);

    // Reads a show file (action 1: chosen in the open dialog; 0: the path file). The whole
    // file is read and checked before anything changes: a damaged file is refused with a
    // message and the current show stays loaded as it was. Success is reported in
    // show.configurationLoaded.
    void loadConfiguration(const std::string& file, int action);

    // The load command: loadConfiguration, then the rebuild of everything that depends on
    // the patch (analyses, stage layout, groups menu, playback windows, web pages).
    void loadTheConfiguration(bool ask, const std::string& file);

    // Writes the show. askForFilename shows the save dialog (which asks before it
    // overwrites); renaming copies the show's folders to a new name first. The old file is
    // replaced only once the new one is completely written.
    void saveConfiguration(bool askForOverwrite, bool askForFilename, bool renaming);

    // The save a patch ends with, written in place without a dialog in a turn of its own
    // once the patch has returned, so the output ticks between the two; raises saveQueued.
    // The show stays marked changed until the save is done.
    void saveSoon();
    // Does the save saveSoon left waiting, if any, and clears the changed mark after it as
    // the patch did, then waits until the flushes the turns between output ticks left to the
    // disk are done. Every save, load, new or cleared show and quit does it first, so none
    // of them passes it by or writes the wrong show under its name.
    void finishPendingSave();
    // The save saveSoon left waiting, as finishPendingSave does it, without waiting for the
    // disk: for the turn that writes it between output ticks.
    void writePendingSave();
    // Tells the operator that a save found the disk failing after it had returned (a flush
    // made later), and marks the show changed again.
    void saveFailedLate(const std::string& description);
    bool savePending() const { return savePending_; }
    Notice<> saveQueued;

    // Starts a new empty show. dontAsk false names it in the save dialog (proposing
    // "newConfiguration.ACF"); dontAsk true keeps the name and saves without a dialog.
    void clearConfig(bool dontAsk);

    // The menu commands. Load Show: the load command with the open dialog.
    void LOADCONFIG_Click();
    // Saves the show under a name chosen in the save dialog.
    void STOREall_Click();
    // Save Show: back into the current show's file; a show with no file of its own yet is
    // named in the save dialog.
    void saveShow();
    // Save Show As: named in the save dialog; the show's folders go along to a new name.
    void saveShowAs();
    // Clear Show: after the operator agrees, empties the show and saves it under its name.
    // A show with no name is only emptied.
    void clearShow();

    // A show name the files can store: true, or false after telling the operator why not.
    bool acceptableShowName(const std::string& name);
    static constexpr std::size_t kShowNameMaxBytes = 255;

    // Builds the copies of Sequences/<current show> and Palettes/<current show> for
    // newConfigName in swap, in place of whatever that name's folders held. False after telling
    // the operator what could not be copied; nothing has changed then.
    bool resaveShow(const std::string& newConfigName, StagedSwap& swap);

    std::filesystem::path configurationsFolder() const { return ctx_.programFolder / "Configurations"; }
    // "Brillor Stage Lighting Controller <version> || Show Name: <show>"
    std::string showTitle() const;

private:
    // Save Show As to a new name: the show's folders and its file in Configurations are
    // built complete beside their places and swapped in together, so a failure anywhere
    // leaves the new name's show as it was. path may lie outside Configurations.
    bool saveUnderNewName(const std::filesystem::path& path, const std::string& name, const std::string& bytes);

    // Whether a file's bytes may go into Configurations under name: yes when no show of
    // that name is there or it holds the same bytes, otherwise only when the operator
    // agrees to replace it.
    bool mayAdoptIntoConfigurations(const std::filesystem::path& source, const std::string& name,
                                    const std::string& bytes);
    // Puts the bytes into Configurations under name (nothing to do when they are there
    // already). False when the copy failed (the failure has been shown).
    bool copyIntoConfigurations(const std::string& name, const std::string& bytes, const std::string& errorPrefix);
    // The name of an unnamed new show already names a show file of its own: the show's
    // folders under that name are that other show's.
    bool nameBelongsToAnotherShow() const;
    bool isInConfigurations(const std::filesystem::path& file) const;
    // Deletes the page folders of the current show's button pages, after asking.
    void deleteCurrentShowPages();
    void rebuildAfterLoad();

    ShowContext& ctx_;
    ShowHooks& hooks_;
    std::string versionText_;
    // A new show whose naming save did not happen: it carries the proposed name, which may
    // be the name of a show already saved, until it is saved or another show is loaded.
    bool unnamedNewShow_ = false;
    // A show is open (loaded, saved, or started new): clearing it ends it. Before the first
    // load there is none, and the show named for the start is not to be settled as closed.
    bool showOpen_ = false;
    bool savePending_ = false;
};

} // namespace brillor
