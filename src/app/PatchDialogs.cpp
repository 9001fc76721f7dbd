#include "PatchDialogs.h"

#include "ProgrammerWindows.h"

#include "engine/Context.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/GenericFixtureLibrary.h"
#include "engine/core/ProfileLoader.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StageView.h"
#include "engine/show/UserMode.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ShowHooks.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "engine/programmer/FixtureClipboard.h"
#include "ui/patch/CommandLineBox.h"
#include "ui/patch/FixturePopup.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ShowLifeCycle.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace brillor {

PatchDialogs::PatchDialogs(PatchDialogsParts parts)
    : p_(parts), peers_(parts.ctx.playbackRegistry), line_(parts.stage, peers_, *this),
      removal_(parts.ctx, parts.stage, parts.patchWindows), groups_(parts.ctx.show, parts.ctx.mainState, parts.stage,
                                                                   parts.ctx.prompter, *this),
      dialogs_(parts.ctx, parts.stage.analyses(), NewWhat::Services{*this, *this}, parts.window)
{
    stageSeat_ = p_.stageHooks.popup.take(*this);
    patchFixturesChosen_ = dialogs_.patchFixturesChosen.subscribe([this] { patchFixtures(); });
}

void PatchDialogs::selectgroup_Click(int32_t group) { p_.selection.groups.selectgroup_Click(group); }

void PatchDialogs::adjustPlayBackValuesInRealTime(int32_t playback, int32_t channel, int32_t level)
{
    p_.ctx.playbackOperations.adjustPlayBackValuesInRealTime(playback, channel, level);
}

void PatchDialogs::stageKeyUp(int32_t keyCode) { p_.stage.Form_KeyUp(keyCode, 0); }

PatchDialogs::~PatchDialogs() = default;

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
            const LibraryProfile& chosen = library.size() > 1 ? library[1] : library[0];
            p_.ctx.editorProfile.fields = chosen.fields;
            p_.ctx.editorProfile.setProfile(chosen.profile);
        }
        return openPatchDialog();
    });
    windows.add("dmx-configuration", [this]() -> QWidget* { return dialogs_.openDmxConfiguration(); });
    windows.add("fixture-popup", [this]() -> QWidget* {
        // The popup as a right press on the first tile opens it.
        Context& ctx = p_.ctx;
        if (ctx.show.fixtureCount < 1)
            return nullptr;
        p_.stage.selectIcon(1, true);
        ctx.mainState.selectedFixture = 1;
        ctx.mainState.selectedFixtureType = ctx.show.fixtures[1].fixtureType;
        ctx.desk.selectedFixtureStart = ctx.show.fixtures[1].fixtureStartChannel;
        QMenu* shown = fixturePopup(false);
        if (!shown)
            return nullptr;
        shown->setAttribute(Qt::WA_DeleteOnClose, false);
        shown->popup(p_.stageWindow.mapToGlobal(p_.stageWindow.rect().center()));
        return shown;
    });
    windows.add("channel-properties", [this]() -> QWidget* {
        const int32_t start = p_.ctx.desk.selectedFixtureStart;
        return openChannelProperties(p_.ctx.show.validChannel(start) ? start : 1, false);
    });
}

void PatchDialogs::patchFixtures()
{
    if (ProfileEditorPort* editor = profileEditor.get()) {
        editor->loadNewFixture();
        return;
    }
    const ProfileLoadResult result = loadNewFixture_Click(p_.ctx.profileWorkspace());
    if (result.openPatchDialog)
        openPatchDialog();
}

void PatchDialogs::stopOutputTimer() { p_.window.setOutputTimerEnabled(false); }

void PatchDialogs::startOutputTimer() { p_.window.setOutputTimerEnabled(true); }

// The playbacks size their channel tables to the show on their next use.
void PatchDialogs::afterMoreUniverses(int32_t channelCount) { p_.showHooks.redimFoggers(channelCount); }

void PatchDialogs::moveSequenceData(int32_t oldStart, int32_t newStart, int32_t oldEnd, int32_t newEnd,
                                    int32_t universe)
{
    Context& ctx = p_.ctx;
    SequenceMoveServices move;
    const std::filesystem::path showFile(ctx.show.currentConfigurationFile);
    // The file that saveConfiguration writes: the move is saved once that file is.
    move.showFile = ctx.programFolder / "Configurations" / showFile.filename();
    const std::filesystem::path showFolder = ctx.programFolder / "Sequences" / showFile.stem();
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

void PatchDialogs::showFixturePopup(bool matrixPixel)
{
    QMenu* menu = fixturePopup(matrixPixel);
    if (!menu)
        return;
    if (popupChoice) {
        popupChoice(*menu); // the stage window, its parent, disposes of it
        return;
    }
    menu->popup(QCursor::pos());
}

QMenu* PatchDialogs::fixturePopup(bool matrixPixel)
{
    // The items only for a fixture the stage selected.
    if (p_.ctx.mainState.selectedFixtureType <= 0)
        return nullptr;
    QMenu* menu = buildFixturePopup(*this, matrixPixel, &p_.stageWindow);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

void PatchDialogs::clkeditFixtureproperties_Click()
{
    const int32_t fixture = p_.ctx.mainState.selectedFixture;
    if (FixturePopupExtras* extras = popupExtras.get())
        extras->openFixtureProperties(fixture);
    else
        dialogs_.openStartChannelView(fixture);
}

void PatchDialogs::clkViewStrobeSettings_Click()
{
    p_.ctx.prompter.message("The strobe settings window is not available yet.");
}

void PatchDialogs::clkChangeTextBackColor_Click() { p_.stageWindow.changeTextBackground_Click(); }

void PatchDialogs::spotlightModeClick_Click() { p_.selection.solo.spotlightModeClick_Click(); }

void PatchDialogs::clkViewProps_Click()
{
    Context& ctx = p_.ctx;
    // selectedChannelOffset is always 0: the fixture's first channel.
    const int32_t channel = ctx.desk.selectedFixtureStart;
    if (!ctx.show.validChannel(channel)) {
        ctx.prompter.message(" Error in view Properties: no fixture is selected");
        return;
    }
    openChannelProperties(channel, true);
}

// Copy and Paste go to the programming tools' clipboard while they are up.
void PatchDialogs::onClipboard(void (FixtureClipboard::*command)())
{
    if (FixturePopupExtras* extras = popupExtras.get())
        (extras->fixtureClipboard().*command)();
}

void PatchDialogs::copyfixturescene_Click() { onClipboard(&FixtureClipboard::copyfixturescene_Click); }
void PatchDialogs::copyfixturesequence_Click() { onClipboard(&FixtureClipboard::copyfixturesequence_Click); }
void PatchDialogs::pastefixturescene_Click() { onClipboard(&FixtureClipboard::pastefixturescene_Click); }
void PatchDialogs::pastefixscenewopanandtilt_Click() { onClipboard(&FixtureClipboard::pastefixscenewopanandtilt_Click); }
void PatchDialogs::pastefixturesequence_Click() { onClipboard(&FixtureClipboard::pastefixturesequence_Click); }
void PatchDialogs::pastefixseqwopanandtilt_Click() { onClipboard(&FixtureClipboard::pastefixseqwopanandtilt_Click); }

void PatchDialogs::renameFixture()
{
    if (p_.ctx.mainState.selectedFixtureType <= 0)
        return;
    p_.show.openFixtureRename();
}

void PatchDialogs::editFixtureDefinition()
{
    Context& ctx = p_.ctx;
    // Editing a patched type changes the show at once: barred where the top bar's Patch is.
    if (!userModeAllows(ctx.mainState.mode(), UserCommand::TopPatch))
        return;
    const int32_t type = ctx.mainState.selectedFixtureType;
    ShowState& show = ctx.show;
    if (type < 1 || type >= static_cast<int32_t>(show.fixtureTypes.size()) || !show.fixtureTypes[static_cast<std::size_t>(type)])
        return;
    const std::shared_ptr<ClsFixture>& cls = show.fixtureTypes[static_cast<std::size_t>(type)];
    try {
        (void)p_.stage.findFixtureProfile(trimBlanks(cls->Name));
    } catch (const std::exception& e) {
        ctx.prompter.message(std::string(" Error in Edit Fixture: ") + e.what());
        return;
    }
    // The editor shown, then bound to the patched type itself, not a copy.
    if (ProfileEditorPort* editor = profileEditor.get())
        editor->bindEditor(cls);
}

void PatchDialogs::updatePresentProfile() { dialogs_.updatePresentProfile(); }

void PatchDialogs::refreshIcons()
{
    p_.stage.refreshIcons();
    p_.stageWindow.update();
}

void PatchDialogs::followLoaded(const std::vector<std::filesystem::path>& moved, int32_t oldChannel,
                                int32_t newChannel, int32_t count)
{
    PlaybackRegistry& registry = p_.ctx.playbackRegistry;
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
        auto* adapter = dynamic_cast<PlaybackWindowAdapter*>(&registry.window(i));
        if (!adapter || adapter->theSequenceFilename().empty())
            continue;
        const std::filesystem::path loaded(adapter->theSequenceFilename());
        for (const std::filesystem::path& file : moved) {
            std::error_code ec;
            if (std::filesystem::equivalent(loaded, file, ec)) {
                moveLoadedSequenceChannels(adapter->playback(), oldChannel, newChannel, count);
                break;
            }
        }
    }
}

} // namespace brillor
