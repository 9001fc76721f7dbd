#include "engine/buttons/StartupRestore.h"

#include "engine/core/IniBatch.h"
#include "engine/core/TextHelpers.h"
#include "engine/output/ArtNetSender.h"
#include "engine/show/ZelIni.h"

#include <exception>

namespace brillor {

namespace {
constexpr float kStackY = 700;
constexpr float kLockCorner = 1000;
} // namespace

bool StartupRestore::splitAutoStart(const std::string& text, const std::vector<std::string>& pages,
                                    std::string& page, std::string& button)
{
    std::size_t best = 0;
    bool found = false;
    for (const std::string& p : pages) {
        if (p.size() + 1 > text.size() || text.compare(0, p.size(), p) != 0 || text[p.size()] != ',')
            continue;
        if (!found || p.size() > best) {
            best = p.size();
            found = true;
        }
    }
    if (!found)
        return false;
    page = text.substr(0, best);
    button = text.substr(best + 1);
    return true;
}

bool StartupRestore::autoStart(const std::string& text)
{
    ButtonPageModel& m = c_.model;
    std::vector<std::string> pages;
    for (const PageTab& t : m.tabs())
        pages.push_back(t.name);
    std::string page, button;
    if (!splitAutoStart(text, pages, page, button))
        return false;
    for (std::size_t t = 0; t < pages.size(); ++t) {
        if (pages[t] != page)
            continue;
        std::string error;
        m.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
        if (!error.empty())
            c_.tell(error, PressSource::Restore);
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i)
            if (m.button(i).name == button) {
                press_.cmdSequence_MouseUp(i, 1, 0, 0, kStackY, PressSource::Restore);
                return true;
            }
        return false;
    }
    return false;
}

void StartupRestore::restorePages()
{
    // One read: the presses below write the file as they go.
    const IniBatch status = c_.store.contents();
    // A running auto-pilot comes back first, as a fresh press starts it: its first step runs
    // at once. The buttons its steps press are its to press: a step's button stored "on" (the
    // step that ran at the crash or the quit) is not pressed again here, or it would run
    // beside the first step and the next step's press would stop it instead of starting it.
    restorePages(status, true);
    restorePages(status, false);
}

void StartupRestore::restorePages(const IniBatch& status, bool autoPilots)
{
    ButtonPageModel& m = c_.model;
    for (int32_t tab = 1; tab <= static_cast<int32_t>(m.tabs().size()); ++tab) {
        m.startupRestoreRunning = true;
        std::string error;
        m.cmdPages_Click(tab, &error);
        if (!error.empty())
            c_.tell(error, PressSource::Restore);
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
            const std::string name = m.button(i).name;
            const std::string state = status.text(name, m.currentPage, "");
            // Anything but "True" reads as unlocked: a damaged value does not end the restore.
            const bool locked = equalsIgnoringCase(status.text(name, "Locked", "False"), "True");
            const bool on = m.button(i).isOn();
            if (on || (state != "on" && state != "multi on" && state != "auto on" && state != "timeline on") ||
                (state == "auto on") != autoPilots || (!autoPilots && c_.peers.autoPilotPresses(m.currentPage, name)))
                continue;
            press_.cmdSequence_MouseUp(i, 1, 0, 0, kStackY, PressSource::Restore);
            // The lock corner locks only a sequence button; on a multi it would stop it again.
            if (locked && state == "on" && i <= m.currentPageButtonCount())
                press_.cmdSequence_MouseUp(i, 1, 0, kLockCorner, kLockCorner, PressSource::Restore);
        }
    }
}

std::string StartupRestore::startUpSequencesFromIniFile()
{
    ButtonPageModel& m = c_.model;
    std::string notice;
    try {
        const std::string text = settings_.text("AutoStart", "Button", "");
        bool done = false;
        if (!text.empty()) {
            m.startupRestoreRunning = true;
            done = autoStart(text);
        }
        if (!done)
            restorePages();
        // Only the exact text switches Art-Net on, as the settings store it.
        if (artNet_ && settings_.text("ArtNet", "Enabled", "False") == "True")
            notice = artNet_->startArtNet();
        // The restore's end rebuilds the web remote's pages.
        c_.port.updateWebInterface();
    } catch (const std::exception& e) {
        c_.tell(std::string("StartupSequence: ") + e.what(), PressSource::Restore);
    }
    m.startupRestoreRunning = false;
    m.restorePending = false;
    return notice;
}

} // namespace brillor
