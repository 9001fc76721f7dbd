#pragma once
// Multi buttons: one press starts every member sequence of a .MUL file on playbacks of its
// own, the next fades them out. The multi being made, loaded or run is multiCollection;
// the multis that are on are the page model's runningMultiNames. A multi is made from the
// buttons running now (the multi wizard) or from every visible playback (the desk's "Save
// Multi", whose members are hidden sequences of the show folder).
//
// Members are values: a multi built from the running buttons copies their descriptors. A
// member keeps its own page while it runs, so its release and its tab mark find it. A
// member path comes from the file and is resolved under the show folder; one that would
// leave it is skipped and logged. Members of a multi whose playback runs locked (priority
// 10) run on when the multi is released.

#include "engine/buttons/AutoPilotList.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/clsSequence.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class MultiButtons {
public:
    MultiButtons(PressContext& context, ButtonRelease& release, NewButtonPlacement& placement, AutoPilotList& list);

    std::vector<clsSequence> multiCollection;
    std::string currentMultiName;
    // The file the last save or load used.
    std::filesystem::path lastDialogPath;

    // Writes multiCollection as <page folder>/<theName> (".MUL" included); an empty name
    // asks with a save dialog. hidden marks every member as a hidden one. The new button
    // is parked and flashes; a cancelled dialog is silent, a bad name or a failed write is
    // told. Answers whether the file was written.
    bool saveMultiButton(const std::string& theName, bool isNewHiddenMultiType,
                         PressSource source = PressSource::Mouse);
    // Reads <page folder>/<cell theIndex's name>.MUL, or withName when it is given (or
    // theIndex <= 0), into multiCollection. Throws FormatError when it cannot be read.
    void loadMultiButton(int32_t theIndex, const std::string& withName);
    // multiCollection and the step list take the running buttons.
    void collectRunningButtonsAsMulti();
    // The multi wizard's save: the running buttons as <theNameSent>.
    void saveMultiButtonClicked(const std::string& theNameSent);
    void addToMultiCollection(const clsSequence& theSequence) { multiCollection.push_back(theSequence); }
    void setMultiCollectionToNothing() { multiCollection.clear(); }
    // The members of the named multi of the page shown (the last cell of that name); false,
    // leaving theCollection alone, when no cell has the name.
    bool returnMultiCollection(const std::string& theMultiName, std::vector<clsSequence>& theCollection);
    // Releases the page's multis that are on: those of the calling cell's group (callingIndex
    // 0: outside every group), or all of them.
    void releaseAllMultiOnPage(int32_t callingIndex, bool all);
    // The scheduler's clearing before a multi event: every multi of the page, then a reload.
    void clearMultiCollection();
    // Starts (turnOn) or fades out every member of multiCollection. A failure is a box only
    // for the operator's own press; the scheduler's multi event (the default) logs it.
    void executeMulti(int32_t index, bool turnOn, PressSource source = PressSource::Scheduler);
    // A press on a multi button (stack: at 400 twips or lower on the cell).
    void multiPress(int32_t index, bool stack, PressSource source = PressSource::Mouse);

    // The first group above 0 the button has on any page (page tabs in order); 0 when none.
    // Each page's settings are read once per multi run.
    int32_t findButtonGroupOnAnyPage(const std::string& buttonName);

private:
    // The member's sequence file under the show folder, empty when its path leaves it.
    std::filesystem::path memberFile(const clsSequence& m) const;
    std::string relativeName(const clsSequence& m) const;

    PressContext& c_;
    ButtonRelease& release_;
    NewButtonPlacement& placement_;
    AutoPilotList& list_;
    // The pages' settings read during one run, by page name; emptied after the run.
    std::map<std::string, std::unique_ptr<PageSettingsFile>> runPages_;
    // The members' page folders resolved during one run, by stored page name.
    mutable std::map<std::string, std::filesystem::path> pageFolders_;
};

} // namespace brillor
