/*
 * Routes key presses and MIDI notes into one PageShortcuts object and carries out what that object
 * and the assignment dialog ask for. Keys come in through pageKey, which the hot-key filter
 * reaches by its page-key seat; notes come in through the consumer set in the constructor. The
 * calls back out go to the page model, the playbacks, the desk's hot keys, the submaster panel and
 * the control wing. An exception from either input is caught here and reported once per text.
 */
#include "ShortcutWiring.h"

#include "GroupSubmasterWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/HotKeys.h"
#include "engine/remote/ControlWing.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/remote/frmAssignKeyboardShortcut.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <exception>

namespace brillor {

ShortcutWiring::ShortcutWiring(ShortcutWiringParts parts)
    : p_(std::move(parts)), shortcuts_(p_.pages.model, p_.pages.press, *this),
      assign_(shortcuts_, p_.pages, p_.ctx.mainState, *this, p_.midi, p_.view, p_.owner)
{
    filesWatch_.changed = [this] { shortcuts_.shortcutFilesChanged(); };
    filesWatch_.lost = [this] { shortcuts_.shortcutFilesUnwatched(); };
    // Handed over as a pointer, so a later change of the flag in the main state is seen without
    // another call.
    shortcuts_.wingShiftPressed = &p_.ctx.mainState.wingShiftPressed;
    pageKeySeat_ = p_.keys.pageKeys.take(*this);
    p_.midi.setConsumer(MidiConsumer::SequenceButtons, [this](const MidiNote& message) {
                            // Stays false when the handler throws, so a failed note counts as not
                            // taken and the page is not redrawn.
                            bool taken = false;
                            try {
                                taken = shortcuts_.recieveMidiNote(message);
                            } catch (const std::exception& e) {
                                reportOnce(std::string("Error Recieveing MIDI cmd1:") + e.what());
                            }
                            if (taken && p_.pageChanged)
                                p_.pageChanged();
                            return taken;
                        });
}

// A key that is no page key returns false before any redraw. A key whose handler throws still
// counts as handled: the error is reported, the page is redrawn and the answer is true.
bool ShortcutWiring::pageKey(int32_t keyCode, int32_t shift, bool down)
{
    try {
        if (!shortcuts_.isPageKey(keyCode))
            return false;
        if (down)
            shortcuts_.Form_KeyDown(keyCode, shift);
        else
            shortcuts_.Form_KeyUp(keyCode, shift);
    } catch (const std::exception& e) {
        // The prefix makes the same failure on press and on release two different texts, so
        // reportOnce lets both through.
        reportOnce(std::string(down ? "KeyDown:" : "Keyup:") + e.what());
    }
    if (p_.pageChanged)
        p_.pageChanged();
    return true;
}

// The consumer captures this, so it has to be gone before the members it uses are destroyed.
ShortcutWiring::~ShortcutWiring() { p_.midi.setConsumer(MidiConsumer::SequenceButtons, nullptr); }

void ShortcutWiring::deskKeyDown(int32_t keyCode, int32_t shift) { p_.hotKeys.Keyshortcuts(keyCode, shift); }

void ShortcutWiring::deskKeyUp(int32_t keyCode, int32_t shift) { p_.hotKeys.keyshortcutsup(keyCode, shift); }

bool ShortcutWiring::programmingMode() const { return p_.topBar.programingMode; }

bool ShortcutWiring::wingInUse() const { return p_.ctx.mainState.brillorControlWing; }

void ShortcutWiring::wingFader(const std::string& note, const std::string& channel, const std::string& velocity)
{
    // The seat is empty while no wing stands, and the fader message is then dropped.
    if (ControlWing* wing = controlWing.get())
        wing->recieveMidiForWing(note, channel, velocity);
}

void ShortcutWiring::setDimmerValue(int32_t level, int32_t playback, bool proportional)
{
    p_.ctx.playbackOperations.setDimmerValue(level, playback, proportional);
}

bool ShortcutWiring::panelElement(const std::string& kind, int32_t group, int32_t level)
{
    return p_.groupPanel.midiElement(kind, group, level);
}

bool ShortcutWiring::watchShortcutFiles(const ShortcutFiles& files)
{
    // One folder is watched, that of the key file, and the note file is passed by its bare name,
    // so both must lie in the same folder.
    const std::filesystem::path& keys = files.keys().file();
    return filesWatch_.watch(keys.parent_path(), {keys.filename().string(), files.notes().file().filename().string()});
}

void ShortcutWiring::report(const std::string& text)
{
    if (p_.log)
        p_.log(text);
}

void ShortcutWiring::pressButton(int32_t index, float y, bool midi)
{
    p_.pages.press.cmdSequence_MouseUp(index, 1, 0, 0, y, midi ? PressSource::Midi : PressSource::Keyboard);
}

void ShortcutWiring::buttonsChanged() { p_.pages.model.refreshCurrentPage(); }

// A page's shortcut shows in its tab's caption.
void ShortcutWiring::pagesChanged()
{
    p_.pages.model.refreshTabCaptions();
    p_.pages.model.refreshCurrentPage();
}

// A wing assignment saved by the dialog moves its button into the control's column.
void ShortcutWiring::autoAssignPosition(const std::string& button)
{
    if (ControlWing* wing = controlWing.get())
        wing->autoAssignPosition(button);
}

// Keeps a fault that repeats on every key or note from flooding the log: a text's first insert
// succeeds and is told, a second insert of the same text returns false and ends here. The texts
// are kept as long as this object lives.
void ShortcutWiring::reportOnce(const std::string& text)
{
    if (!reported_.insert(text).second)
        return;
    if (p_.log)
        p_.log(text);
    if (status)
        status(text);
}

void ShortcutWiring::install(WindowFactories& windows)
{
    windows.add("assign-shortcut", [this]() -> QWidget* {
        frmAssignKeyboardShortcut* d = assign_.open("Colour Chase", false);
        // sendEvent delivers the key before it returns, so the dialog has already handled C when
        // it is handed back.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QCoreApplication::sendEvent(d, &key);
        return d;
    });
    windows.add("assign-shortcut:midi", [this]() -> QWidget* {
        frmAssignKeyboardShortcut* d = assign_.open("Dimmer Fade", true);
        std::string channel = "1";
        d->recieveMidi("60", channel, "127", p_.ctx.mainState.wingShiftPressed);
        return d;
    });
}

} // namespace brillor
