/*
 * Holds the patch's dialogs, popup and commands together and answers what they ask of the program.
 * The object passes itself to its members as their port, so a request leaves through a member,
 * comes back to one of the small overrides here and goes on to the stage, the desk, the playbacks
 * or the show manager. The profile editor is optional: its seat is asked again at each use, and
 * the work goes on without it when the seat is free. Moving a fixture's sequence data also updates
 * the playbacks that have those sequences loaded.
 */
#include "PatchDialogs.h"


#include "engine/Context.h"
#include "engine/core/GenericFixtureLibrary.h"
#include "engine/core/ProfileLoader.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ShowHooks.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/CommandLineBox.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ShowLifeCycle.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

// The order of declaration in the header matters: line_ needs peers_, and popup_ takes removal_,
// groups_, dialogs_ and the profileEditor seat, so these must be built before it.
PatchDialogs::PatchDialogs(PatchDialogsParts parts)
    : p_(parts), peers_(parts.ctx.playbackRegistry), line_(parts.stage, peers_, *this),
      removal_(parts.ctx, parts.stage, parts.patchWindows), groups_(parts.ctx.show, parts.ctx.mainState, parts.stage,
                                                                   parts.ctx.prompter, *this),
      dialogs_(parts.ctx, parts.stage.analyses(), NewWhat::Services{*this, *this}, parts.window),
      popup_({parts.ctx, parts.stage, parts.stageWindow, removal_, groups_, parts.selection.solo, dialogs_, profileEditor})
{
    // The three subscriptions are kept in members declared after popup_ and dialogs_. They are
    // therefore released first on destruction, and no signal or stage request can reach this
    // object through them while those two are being torn down.
    renameChosen_ = popup_.renameChosen.subscribe([this] { p_.show.openFixtureRename(); });
    stageSeat_ = p_.stageHooks.popup.take(*this);
    patchFixturesChosen_ = dialogs_.patchFixturesChosen.subscribe([this] { patchFixtures(); });
}

void PatchDialogs::selectgroup_Click(int32_t group) { p_.selection.groups.selectgroup_Click(group); }

void PatchDialogs::adjustPlayBackValuesInRealTime(int32_t playback, int32_t channel, int32_t level)
{
    p_.ctx.playbackOperations.adjustPlayBackValuesInRealTime(playback, channel, level);
}

void PatchDialogs::updatePlaybacksColorMixers(int32_t playback)
{
    p_.ctx.playbackOperations.updatePlaybacksColorMixers(playback);
}

void PatchDialogs::stageKeyUp(int32_t keyCode) { p_.stage.Form_KeyUp(keyCode, 0); }

PatchDialogs::~PatchDialogs() = default;

// If the stage window has no line edit named txtCommandLine, the command line is left out and the
// remaining entries are still installed.
void PatchDialogs::install(WindowFactories& windows)
{
    // The stage's command line.
    if (auto* box = p_.stageWindow.findChild<QLineEdit*>(QStringLiteral("txtCommandLine")))
        new CommandLineBox(*box, line_, p_.stageWindow, *this);

    dialogs_.addFixtureMenuEntries(*p_.window.menuBar());

    windows.add("patch", [this]() -> QWidget* {
        // A built-in generic profile in the editor, as after picking it from the library.
        if (ProfileEditorPort* editor = profileEditor.get())
            editor->showEditor();
        const std::vector<LibraryProfile> library = genericFixtureProfiles();
        if (!library.empty()) {
            // Takes the second profile when there are at least two, else the single one. An empty
            // library leaves the editor's profile as it was, and the dialog opens on that.
            const LibraryProfile& chosen = library.size() > 1 ? library[1] : library[0];
            p_.ctx.editorProfile.fields = chosen.fields;
            p_.ctx.editorProfile.setProfile(chosen.profile);
        }
        return openPatchDialog();
    });
    windows.add("dmx-configuration", [this]() -> QWidget* { return dialogs_.openDmxConfiguration(); });
    popup_.install(windows);
    windows.add("channel-properties", [this]() -> QWidget* {
        // With no valid channel selected, such as on a fresh desk, the dialog opens on channel 1.
        // It is opened non-modal so that the factory can return it.
        const int32_t start = p_.ctx.desk.selectedFixtureStart;
        return openChannelProperties(p_.ctx.show.validChannel(start) ? start : 1, false);
    });
}

void PatchDialogs::patchFixtures()
{
    // A seated editor does the loading itself, and the dialog is not opened from here. Without
    // one, the profile is loaded directly and the dialog follows just when the result asks for it.
    if (ProfileEditorPort* editor = profileEditor.get()) {
        editor->loadNewFixture();
        return;
    }
    const ProfileLoadResult result = loadNewFixture_Click(p_.ctx.profileWorkspace());
    if (result.openPatchDialog)
        openPatchDialog();
}

// Pairs with startOutputTimer(): a caller that stops the ticks has to start them again, or the
// main window's output stays off.
void PatchDialogs::stopOutputTimer() { p_.window.setOutputTicksEnabled(false); }

void PatchDialogs::startOutputTimer() { p_.window.setOutputTicksEnabled(true); }

// The playbacks size their channel tables to the show on their next use.
void PatchDialogs::afterMoreUniverses(int32_t channelCount) { p_.showHooks.redimFoggers(channelCount); }

void PatchDialogs::moveSequenceData(int32_t oldStart, int32_t newStart, int32_t oldEnd, int32_t newEnd,
                                    int32_t universe)
{
    Context& ctx = p_.ctx;
    SequenceMoveServices move;
    // Just the name of the show file counts, not its folder: for "D:/Old/Club.cfg" the move works
    // with "Configurations/Club.cfg" and the folder "Sequences/Club", both under the program
    // folder.
    const std::filesystem::path showFile(ctx.show.currentConfigurationFile);
    // The file that saveConfiguration writes: the move is saved once that file is.
    move.showFile = ctx.programFolder / "Configurations" / showFile.filename();
    const std::filesystem::path showFolder = ctx.programFolder / "Sequences" / showFile.stem();
    // The namespace is needed, because the plain name would find this member function and hide the
    // free one. The move calls back through *this, for instance to followLoaded().
    brillor::moveSequenceData(showFolder, oldStart, newStart, oldEnd, newEnd, universe, *this, move);
}

void PatchDialogs::loadsyncmem() { p_.selection.groups.loadsyncmem(); }

// A pick of a group (not "Deselect All Groups ") counts; a dismissed menu disarms.
bool PatchDialogs::showGroupsPopup() { return p_.groupsView.popup(QCursor::pos(), &p_.stageWindow) >= 1; }

void PatchDialogs::refreshCurrentlyPlaying() { p_.showHooks.refreshCurrentlyPlaying(); }

void PatchDialogs::saveConfiguration() { p_.shows.saveConfiguration(false, false, false); }

void PatchDialogs::message(const std::string& text) { p_.ctx.prompter.message(text); }

PatchOutcome PatchDialogs::commitPatch(const PatchRequest& request) { return p_.commit.commit(request); }
std::string PatchDialogs::currentFixtureLayer() { return p_.stage.currentFixtureLayer; }
void PatchDialogs::unloadProfileEditor()
{
    if (ProfileEditorPort* editor = profileEditor.get())
        editor->unloadEditor();
}

// No menu means there is nothing to show. When popupChoice is set it receives the menu in place of
// the user, and nothing appears on screen.
void PatchDialogs::showFixturePopup(bool matrixPixel)
{
    QMenu* menu = popup_.popup(matrixPixel);
    if (!menu)
        return;
    if (popupChoice) {
        popupChoice(*menu); // the stage window, its parent, disposes of it
        return;
    }
    menu->popup(QCursor::pos());
}

void PatchDialogs::updatePresentProfile() { dialogs_.updatePresentProfile(); }

// The icons are refreshed before the repaint is requested, so the window draws their new state.
void PatchDialogs::refreshIcons()
{
    p_.stage.refreshIcons();
    p_.stageWindow.update();
}

// Carries a move made in sequence files over to playbacks that already hold those files in memory;
// otherwise they would go on using the old channels. Windows of another kind, or with no sequence
// loaded, are skipped.
void PatchDialogs::followLoaded(const std::vector<std::filesystem::path>& moved, int32_t oldChannel,
                                int32_t newChannel, int32_t count)
{
    PlaybackRegistry& registry = p_.ctx.playbackRegistry;
    // The registry counts its windows from 1, so the last index is DocumentCount() itself.
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&registry.window(i));
        if (!adapter || adapter->theSequenceFilename().empty())
            continue;
        const std::filesystem::path loaded(adapter->theSequenceFilename());
        for (const std::filesystem::path& file : moved) {
            std::error_code ec;
            // Compares the files themselves, so two spellings of one path still match. With the
            // error code given, a file that cannot be found counts as no match and does not throw.
            if (std::filesystem::equivalent(loaded, file, ec)) {
                moveLoadedSequenceChannels(adapter->playback(), oldChannel, newChannel, count);
                // Stops at the first match, so a playback is moved once even if two entries name
                // the same file; a second pass would work on channels that had already moved.
                break;
            }
        }
    }
}

} // namespace brillor
