/*
 * Turns slot entries into buttons and button presses into loaded sequences. The show's slot list
 * holds the bindings and faces_ is derived from it: dropping and arranging write slots, then call
 * load(), which resets the faces and raises changed. A press resolves the entry below Sequences,
 * loads it through the port and then lets checkActivePlaybacks() recolour the buttons from what
 * the port reports as running. The layout is a free function that needs no model state.
 */
#include "engine/remote/MasterShortcutsModel.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/Prompter.h"
#include "engine/core/SequencePlaybackNumber.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace brillor {

namespace {

constexpr const char* kMissingFile = "Sequence File Does Not Exits, Removing Sequence Shortcut Assignment.";
constexpr const char* kWrongType = "File type cannot be assigned to a Sequence Shortcut, must have a 'ASQ' extension.";

// Strips blanks but not tabs. A text of nothing but blanks comes back empty, which is how a
// blanked slot counts as a free button.
std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The base name of a stored path: after the last "\", without the extension.
std::string baseName(const std::string& entry)
{
    const auto slash = entry.find_last_of('\\');
    std::string name = slash == std::string::npos ? entry : entry.substr(slash + 1);
    // The dot > 0 test keeps a name such as ".asq" whole instead of erasing it to nothing.
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace

MasterShortcutLayout masterShortcutLayout(int32_t width, int32_t height, int32_t buttonWidth, int32_t buttonHeight,
                                          int32_t sliderWidth)
{
    MasterShortcutLayout out;
    out.buttons.resize(MasterShortcutsModel::kButtons + 1);
    // Without a usable button size every place keeps its default, out of sight, and the divisions
    // below never see a zero.
    if (buttonHeight <= 0 || buttonWidth <= 0)
        return out;
    out.sliderVisible = height >= 600;
    // For example 6000 / 495 is 12.12, less 1.5 is 10.62, so 11 rows; the last starts at 5050 and
    // ends at 5545. A low window still gets one row, which keeps the index i - c below valid.
    int32_t c = roundHalfEven(static_cast<double>(height) / buttonHeight - 0.5 - 1);
    if (c <= 0)
        c = 1;
    out.rowsPerColumn = c;
    const int32_t pitch = roundHalfEven((buttonWidth + 25) * 1.02);
    for (int32_t i = 0; i <= MasterShortcutsModel::kButtons; ++i) {
        MasterShortcutPlace& p = out.buttons[static_cast<std::size_t>(i)];
        if (i <= c) {
            p = {120, (i - 1) * buttonHeight + 100, true};
            continue;
        }
        // k counts columns from 0. With 11 rows, button 22 stays at k = 1 because 2 * 11 < 22 is
        // false, while button 23 moves on to k = 2.
        int32_t k = 1;
        while (k < 15 && (k + 1) * c < i)
            ++k;
        if (static_cast<int64_t>(k) * buttonWidth >= width)
            break; // this button's column does not fit, nor do the ones after it
        // The top is copied from the neighbour one column to the left, so buttons must be placed
        // in rising order.
        p = {k * pitch + 120, out.buttons[static_cast<std::size_t>(i - c)].top, true};
        if (k >= 2)
            out.sliderVisible = false;
    }
    // Decided last, so a narrow window shows the slider whatever the height and the column count
    // chose above.
    out.oneColumn = sliderWidth + buttonWidth + 300 >= width;
    if (out.oneColumn)
        out.sliderVisible = true;
    return out;
}

MasterShortcutsModel::MasterShortcutsModel(ShowState& show, std::filesystem::path programFolder,
                                           const ZelIni& settings, Prompter& prompter, MasterShortcutsPort& port)
    : show_(show), programFolder_(std::move(programFolder)), settings_(settings), prompter_(prompter), port_(port)
{
    // load() reads the show and the settings but never calls the port, so the port's owner may
    // still be under construction.
    load();
}

// Grows the list to reach the index, so it is meant for writing; the index must not be negative. A
// later call may grow the list again and invalidate the reference returned here.
std::string& MasterShortcutsModel::slot(int32_t index)
{
    auto& files = show_.masterShortcutFiles;
    if (static_cast<std::size_t>(index) >= files.size())
        files.resize(static_cast<std::size_t>(index) + 1);
    return files[static_cast<std::size_t>(index)];
}

// Reads without growing the list: an index outside it gives an empty text, so a short list just
// means free buttons.
std::string MasterShortcutsModel::slotText(int32_t index) const
{
    const auto& files = show_.masterShortcutFiles;
    return index >= 0 && static_cast<std::size_t>(index) < files.size() ? files[static_cast<std::size_t>(index)]
                                                                         : std::string{};
}

void MasterShortcutsModel::notify()
{
    changed.raise();
}

void MasterShortcutsModel::log(const std::string& text) const
{
    port_.log(text);
}

// Running and FreeRemoved marks are lost here, until checkActivePlaybacks() or resetMasterButton()
// sets them again.
void MasterShortcutsModel::load()
{
    showNumbers_ = settings_.text("Shortcuts", "ShowNumbers", "0") == "1";
    const double font = leadingNumber(settings_.text("Windows", "ShortcutsFont", "8"));
    fontSize_ = font > 0 && font < 30 ? roundHalfEven(font) : 10;
    faces_.assign(kButtons + 1, Face::FreeLoaded);
    for (int32_t b = 1; b <= kButtons; ++b)
        if (!tooltip(b).empty())
            faces_[static_cast<std::size_t>(b)] = Face::Bound;
    notify();
}

std::string MasterShortcutsModel::tooltip(int32_t button) const { return trimBlanks(slotText(button + 1)); }

std::string MasterShortcutsModel::caption(int32_t button) const
{
    const std::string tip = tooltip(button);
    if (tip.empty())
        return "Sequence " + std::to_string(button);
    return showNumbers_ ? baseName(tip) + "-" + std::to_string(button) : baseName(tip);
}

// Windows colours carry blue in the high byte and red in the low one, so 0x0080FF is orange and
// 0xFF0000 is blue.
int32_t MasterShortcutsModel::colour(Face face)
{
    switch (face) {
    case Face::FreeLoaded: return 0xC0C0C0;
    case Face::FreeRemoved: return -1;
    case Face::Bound: return 0x0080FF;
    case Face::Running: return 0xFF0000;
    }
    return -1;
}

void MasterShortcutsModel::press(int32_t button, float x)
{
    if (button < 1 || button > kButtons)
        return;
    // The exact float comparison holds because pressFromInput() passes this very constant.
    const bool fromDmxInput = x == kDmxInputPressX;
    if (show_.currentPlayback > 0 && !fromDmxInput && port_.schedulerRelativeTime())
        port_.stopScheduler();
    const std::string tip = tooltip(button);
    const std::filesystem::path file = tip.empty() ? std::filesystem::path{} : resolveStoredPath(programFolder_ / "Sequences", tip);
    // A free button, an entry that resolves to nothing and a vanished file all take this branch.
    if (file.empty() || !fileExists(file)) {
        if (fromDmxInput) {
            // Inside the tick: no box, and the binding stays for the operator to see.
            log("MASTER shortcut " + std::to_string(button) + ": sequence file missing: " + tip);
            return;
        }
        prompter_.message(kMissingFile);
        dialogEditIndex = button;
        port_.removepath(button);
        return;
    }
    port_.loadSequence(tip);
    int32_t playback = 1;
    // When reading the number throws, playback stays 1; the failure is logged and the press
    // carries on.
    try {
        playback = readSequencePlaybackNumber(file);
    } catch (const std::exception& e) {
        log(std::string("MASTER shortcut: ") + e.what());
    }
    show_.currentPlayback = static_cast<int16_t>(playback);
    // Must follow loadSequence(), so that isRunning() can already answer for the file just
    // started.
    checkActivePlaybacks(tip);
    port_.checkForActivePlaybacks(show_.currentPlayback, tip);
}

void MasterShortcutsModel::rightPress(int32_t button)
{
    if (button < 1 || button > kButtons)
        return;
    dialogEditIndex = button;
    port_.setPresetDataFile(tooltip(button));
    show_.showChanged = true;
}

// caption_ is both the display and the input buffer: the first key clears the title and keypad
// digits append to it. Codes 98, 101, 13 build "25" and then press button 25.
void MasterShortcutsModel::keyDown(int32_t keyCode, int32_t shift)
{
    if (caption_ == kTitle)
        caption_.clear();
    if (keyCode >= 96 && keyCode <= 105) {
        caption_ += static_cast<char>('0' + keyCode - 96);
        notify();
        return;
    }
    // The limit of six digits keeps std::stoi from overflowing; a longer entry counts as no number
    // and gives value 0.
    const bool number = !caption_.empty() && caption_.size() <= 6 &&
                        std::all_of(caption_.begin(), caption_.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    const int32_t value = number ? std::stoi(caption_) : 0;
    // Enter always ends the entry, pressing nothing for 0 or 600. Keypad plus does so up to 511;
    // above that it falls through to the next test, which also discards the entry.
    if (keyCode == 13 || (keyCode == 107 && value <= kButtons)) {
        caption_.clear();
        notify();
        if (value >= 1 && value <= kButtons)
            press(value, 0);
        return;
    }
    if (value > kButtons || (!caption_.empty() && !number)) {
        caption_.clear();
        notify();
        return;
    }
    // Digits of the main key row are swallowed; other keys go on to the desk, and a valid number
    // typed so far stays in the caption.
    if (keyCode < 48 || keyCode > 57)
        port_.keyShortcuts(keyCode, shift);
}

// Marks each button bound to this sequence, as one file may sit on several buttons. The second
// pass only takes marks away: a button whose file has stopped returns to Bound, and other running
// files gain no mark here.
void MasterShortcutsModel::checkActivePlaybacks(const std::string& sequence)
{
    auto running = [this](const std::string& tip) { return port_.isRunning(tip); };
    if (running(sequence))
        for (int32_t b = 1; b <= kButtons; ++b)
            if (tooltip(b) == sequence)
                faces_[static_cast<std::size_t>(b)] = Face::Running;
    for (int32_t b = 1; b <= kButtons; ++b) {
        const std::string tip = tooltip(b);
        Face& f = faces_[static_cast<std::size_t>(b)];
        if (!tip.empty() && f != Face::FreeRemoved && !running(tip))
            f = Face::Bound;
    }
    notify();
}

// Changes the face alone; the slot must already have been emptied, or the next load() shows the
// button as Bound again.
void MasterShortcutsModel::resetMasterButton(int32_t button)
{
    if (button < 1 || button > kButtons)
        return;
    faces_[static_cast<std::size_t>(button)] = Face::FreeRemoved;
    notify();
}

std::string MasterShortcutsModel::extractFolderAndSequence(const std::filesystem::path& full) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are made canonical first, so links and ".." steps are resolved before the
    // comparison. Sequences/Act1/Intro.asq then yields "Act1\Intro.asq".
    const fs::path base = fs::weakly_canonical(programFolder_ / "Sequences", ec);
    const fs::path file = fs::weakly_canonical(full, ec);
    if (ec)
        return {};
    const fs::path relative = file.lexically_relative(base);
    if (relative.empty() || *relative.begin() == ".." || relative.is_absolute())
        return {};
    std::string out;
    for (const fs::path& part : relative) {
        if (!out.empty())
            out += '\\';
        out += part.string();
    }
    return out;
}

std::vector<std::string> MasterShortcutsModel::dropFiles(int32_t button, const std::vector<std::filesystem::path>& files)
{
    std::vector<std::string> refused;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::filesystem::path& file = files[i];
        std::string ext = file.extension().string();
        for (char& c : ext)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ext != ".ASQ") {
            refused.push_back(kWrongType);
            continue;
        }
        const std::string entry = extractFolderAndSequence(file);
        if (entry.empty()) {
            refused.push_back("Only sequence files from the Sequences folder can be assigned: " + file.string());
            continue;
        }
        // The position in the drop decides the button, refused files included: of three files
        // dropped on button 10 with the second refused, slots 11 and 13 are written and button 11
        // keeps its binding.
        const int32_t index = button + static_cast<int32_t>(i) + 1;
        // Slots beyond the show's channels belong to no button and are not kept.
        if (index < static_cast<int32_t>(show_.masterShortcutFiles.size()))
            slot(index) = entry;
    }
    // Messages wait until the loop is done, so no box interrupts a half-written drop.
    for (const std::string& text : refused)
        prompter_.message(text);
    load();
    return refused;
}

// Entry 0 goes to button 1, and buttons past the end of the entries are emptied. The list grows
// only for a non-empty value, since a slot that does not exist already reads as free.
void MasterShortcutsModel::writeSlots(const std::vector<std::string>& entries)
{
    // Slots 2..512 are the buttons' slots; slot 1 and the slots above keep what they hold.
    for (int32_t b = 1; b <= kButtons; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        const std::string value = i < entries.size() ? entries[i] : std::string{};
        if (b + 1 < static_cast<int32_t>(show_.masterShortcutFiles.size()) || !value.empty())
            slot(b + 1) = value;
    }
    load();
}

// Sorts by the whole stored path, folder included, ignoring case. Gaps close up, duplicates stay,
// and entries that compare equal keep their button order.
void MasterShortcutsModel::arrangeAlphabetically()
{
    std::vector<std::string> entries;
    for (int32_t b = 1; b <= kButtons; ++b)
        if (const std::string tip = tooltip(b); !tip.empty())
            entries.push_back(tip);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    writeSlots(entries);
}

void MasterShortcutsModel::arrangeByPlayback()
{
    std::vector<std::vector<std::string>> groups(9);
    for (int32_t b = 1; b <= kButtons; ++b) {
        const std::string tip = tooltip(b);
        if (tip.empty())
            continue;
        const std::filesystem::path file = resolveStoredPath(programFolder_ / "Sequences", tip);
        // A missing or unreadable file has no playback: group 0, in front of playback 1's.
        const int32_t playback = file.empty() ? 0 : SequenceFile::checkPlaybackNumber(file);
        // Numbers outside 0 to 8 also join group 0, which keeps the index within the nine groups.
        // Within a group the button order is kept.
        groups[static_cast<std::size_t>(playback >= 0 && playback <= 8 ? playback : 0)].push_back(tip);
    }
    std::vector<std::string> entries;
    for (const auto& g : groups)
        entries.insert(entries.end(), g.begin(), g.end());
    writeSlots(entries);
}

void MasterShortcutsModel::toggleShowNumbers()
{
    // The setting is written first because load() reads showNumbers_ back from it.
    settings_.setText("Shortcuts", "ShowNumbers", showNumbers_ ? "0" : "1");
    load();
}

void MasterShortcutsModel::changeFont(int32_t delta)
{
    // The upper limit of 29 matches load(), which replaces a stored 30 with 10.
    fontSize_ = std::clamp(fontSize_ + delta, 1, 29);
    settings_.setText("Windows", "ShortcutsFont", std::to_string(fontSize_));
    notify();
}

} // namespace brillor
