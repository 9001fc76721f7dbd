/*
 * Turns clicks, typed times, dropped files and menu commands into changes of the schedule grid,
 * and holds the state of the in-place editor. A click remembers its row and column, picks an
 * editor and fills its list; the later choice or time goes to that remembered cell, so cellClicked
 * has to come before listChosen and timeEdited. The grid is the engine's own, so an edit here is
 * at once what the engine works on. File boxes and questions go through the prompter, and the page
 * port supplies folders and button files.
 */
#include "engine/triggers/SchedulerWindowModel.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/SaveTarget.h"
#include "engine/core/VbNumbers.h"
#include "engine/triggers/ScheduleFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace brillor {

// The grid is taken from the engine rather than passed in, so the two cannot differ. All four
// references have to outlive this object.
SchedulerWindowModel::SchedulerWindowModel(SchedulerEngine& engine, Prompter& prompter, SchedulerPagesPort& pages)
    : engine_(engine), grid_(engine.grid()), prompter_(prompter), pages_(pages)
{
}

// The first entry becomes the shown text, so callers decide the preset by what they put first; an
// empty list clears it.
void SchedulerWindowModel::fillList(std::vector<std::string> entries)
{
    listEntries = std::move(entries);
    listText = listEntries.empty() ? std::string() : listEntries.front();
}

// Entries carry show and page before the name: show "Tour", page "Main" and file "a.asq" give
// "Tour\Main\a.asq". Blank names are dropped.
std::vector<std::string> SchedulerWindowModel::pageButtonList(const std::string& pattern) const
{
    std::vector<std::string> out;
    const std::string show = pages_.showName();
    const std::string page = pages_.currentPage();
    for (const std::string& name : pages_.pageFiles(pattern))
        if (!trimBlanks(name).empty())
            out.push_back(show + "\\" + page + "\\" + name);
    return out;
}

// Fills only an empty trigger, taking the one from the row above so that a run of rows keeps the
// same kind. Row 1 has no event above it and gets relative time, as does a row below an empty
// trigger.
void SchedulerWindowModel::triggerDefault(int32_t row)
{
    if (!grid_.cell(row, kColTrigger).empty())
        return;
    const std::string above = row > 1 ? grid_.cell(row - 1, kColTrigger) : std::string();
    grid_.setCell(row, kColTrigger, above.empty() ? schedule::kRelativeTime : above);
}

void SchedulerWindowModel::cellClicked(int32_t row, int32_t col, const SchedulerClock& now)
{
    if (row < 1 || row > grid_.rowCount())
        return;
    // The selection moves even when the click goes on to run the row or finds the grid disabled.
    grid_.row = row;
    grid_.rowSel = row;
    grid_.col = col;
    // Tested before grid_.enabled, so a disabled grid still runs rows while the schedule runs.
    if (engine_.scheduleRunning) {
        engine_.executeEvent(row, now);
        return;
    }
    if (!grid_.enabled)
        return;
    // listChosen and timeEdited write to this cell, even if the grid's selection has moved since.
    editRow = row;
    editCol = col;
    // The list toggles: a click shows it, the next hides it.
    const bool listWasShown = editor == Editor::List;
    // This is only the preset: Start, Length, Playback and the file-picking event types below set
    // their own editor whatever was shown before.
    editor = listWasShown ? Editor::None : Editor::List;
    switch (col) {
    case kColEventType:
        fillList(scheduleEventTypeChoices());
        grid_.setCell(row, kColPlayback, "1");
        break;
    case kColEventToExecute: {
        const std::string type = grid_.cell(row, kColEventType);
        if (type == schedule::kSequenceButton) {
            // The leading blank makes fillList show an empty text, and choosing it empties the
            // cell.
            std::vector<std::string> entries{""};
            for (std::string& e : pageButtonList("*.asq"))
                entries.push_back(std::move(e));
            fillList(std::move(entries));
            if (grid_.cell(row, kColPlayback).empty())
                grid_.setCell(row, kColPlayback, "1");
            triggerDefault(row);
        } else if (type == schedule::kMultiButton) {
            std::vector<std::string> entries{""};
            for (std::string& e : pageButtonList("*.mul"))
                entries.push_back(std::move(e));
            fillList(std::move(entries));
            if (grid_.cell(row, kColPlayback).empty())
                grid_.setCell(row, kColPlayback, "N/A");
            triggerDefault(row);
        } else if (type == schedule::kLoadSchedule) {
            // A file box takes the place of the list here; leaving the box without a file keeps
            // the cell as it was.
            editor = Editor::None;
            const std::optional<std::string> file = prompter_.openFile(
                "Select Schedule File", pages_.programFolder().string(), {"(*.asc) Schedule files (*.asc *.ASC)"});
            if (file) {
                grid_.setCell(row, kColEventToExecute, *file);
                gridToolTip = *file;
            }
        } else if (type == schedule::kStartMediaFile) {
            editor = Editor::None;
            const std::optional<std::string> file = prompter_.openFile(
                "Select Media File", pages_.programFolder().string(),
                {"(*.mp3,*.wav,*.avi,*.mid,*.mpg,*.mp4) Media files (*.mp3 *.mpg *.avi *.wav *.mid *.mp4)",
                 "(*.wav) WAVE files (*.wav)", "(*.mp3) MP3 Files (*.mp3)", "(*.*) All Files (*)"});
            if (file) {
                grid_.setCell(row, kColEventToExecute, *file);
                if (SchedulerMediaPlayers* players = engine_.mediaPlayers) {
                    // In the first player unless it plays and the second is idle.
                    const bool onePlays = players->playState(1) == 3;
                    // Player 1 playing and 2 stopped gives 2; both playing, or both idle, gives 1.
                    const bool twoPlays = players->playState(2) == 3;
                    const int32_t player = onePlays && !twoPlays ? 2 : 1;
                    // With no length to be had, as from NoMediaPlayers, the Length cell keeps its
                    // text.
                    if (const std::optional<double> length = players->measure(player, *file))
                        grid_.setCell(row, kColLength, mediaLength(*length));
                }
                grid_.setCell(row, kColPlayback, "1");
            }
        } else if (type == schedule::kSetVolumeLevel) {
            std::vector<std::string> levels;
            // The same range that setVolume takes.
            for (int i = 1; i <= 100; ++i)
                levels.push_back(std::to_string(i));
            fillList(std::move(levels));
        } else {
            fillList({schedule::kNotApplicable});
        }
        break;
    }
    case kColTrigger:
        fillList(scheduleTriggerChoices());
        break;
    case kColDay:
        fillList(scheduleDayChoices());
        break;
    case kColStart: {
        editor = Editor::Time;
        // A cell without a whole, possible time leaves timeText as it was, and nothing is written
        // to the grid by the click itself.
        const std::string text = normalTime(trimBlanks(grid_.cell(row, kColStart)));
        if (!text.empty())
            timeText = text;
        break;
    }
    case kColLength:
        editor = Editor::None;
        break;
    case kColPlayback:
        // Set outright, so a second click here keeps the list open instead of toggling it.
        editor = Editor::List;
        fillList(schedulePlaybackChoices());
        break;
    default:
        editor = Editor::None;
        break;
    }
}

void SchedulerWindowModel::listChosen(const std::string& text)
{
    // Rows can have been removed since the click, so the remembered row is checked again.
    if (editRow < 1 || editRow > grid_.rowCount())
        return;
    grid_.setCell(editRow, editCol, text);
    grid_.scheduleChanged = true;
    editor = Editor::None;
    // Checked after the write and for every column, so a Loop row always ends up with the Loop
    // trigger, even when the choice just made was another trigger.
    if (grid_.cell(editRow, kColEventType) == schedule::kLoop)
        grid_.setCell(editRow, kColTrigger, schedule::kLoop);
}

// Answers the text unchanged or empty, so callers test only for empty: "23:59:59.99" passes,
// "24:00:00.00" does not.
std::string SchedulerWindowModel::normalTime(const std::string& text)
{
    // The length is tested first, which keeps the indexes here and below in range.
    if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.')
        return {};
    // With digits assured, std::stoi cannot throw. The hundredths need no range check, as two
    // digits reach no further than 99.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return {};
    const int hours = std::stoi(text.substr(0, 2));
    const int minutes = std::stoi(text.substr(3, 2));
    const int seconds = std::stoi(text.substr(6, 2));
    if (hours > 23 || minutes > 59 || seconds > 59)
        return {};
    return text;
}

void SchedulerWindowModel::timeEdited(const std::string& text)
{
    const std::string time = normalTime(text);
    // editCol keeps its value after an editor closes, so a time arriving when another column was
    // clicked last is dropped here.
    if (time.empty() || editCol != kColStart || editRow < 1 || editRow > grid_.rowCount())
        return;
    timeText = time;
    grid_.setCell(editRow, kColStart, time);
    // The fired mark belonged to the old start time, so it goes when the time changes.
    engine_.clearRowFired(editRow);
}

// Either answer closes the time field, since addEvent hides the editors itself.
void SchedulerWindowModel::timeEnter()
{
    if (prompter_.message("Would you like to add a new Row", MessageButtons::YesNo) == MessageAnswer::Yes)
        addEvent();
    else
        editor = Editor::None;
}

void SchedulerWindowModel::timeDelete()
{
    timeEdited("00:00:00.00");
    // Set again because timeEdited returns early when no Start cell is being edited, and the field
    // has to show zero even then.
    timeText = "00:00:00.00";
}

void SchedulerWindowModel::addEvent()
{
    hideEditors();
    grid_.addRow();
}

void SchedulerWindowModel::insertEvent()
{
    hideEditors();
    // Inserts below the current row: row 2 gives 3. With no row current, zero or less, the new one
    // goes in at 1.
    grid_.insertRowAt(std::max(grid_.row, 0) + 1);
}

void SchedulerWindowModel::removeEvent()
{
    hideEditors();
    // Works on rowSel, not row. Row 1 is refused, so the command cannot remove the first event.
    const int32_t row = grid_.rowSel;
    if (row <= 1) {
        prompter_.message(" First Row cannot be removed", MessageButtons::Ok);
        grid_.scheduleChanged = true;
        return;
    }
    grid_.removeRow(row);
}

void SchedulerWindowModel::clearScheduler()
{
    hideEditors();
    grid_.clear(); // marks the schedule changed
    // Marks left behind would apply to whatever rows are added next.
    engine_.clearAllFired();
}

// Changes the list's contents but not whether it is shown. Unlike the list from a click, it has no
// leading blank, so the page's first button is preset.
void SchedulerWindowModel::listButtonsForCurrentPage()
{
    fillList(pageButtonList("*.asq"));
    if (grid_.row >= 1)
        grid_.setCell(grid_.row, kColPlayback, "1");
}

void SchedulerWindowModel::filesDropped(const std::vector<std::filesystem::path>& files)
{
    int32_t i = 0;
    for (const std::filesystem::path& file : files) {
        ++i;
        std::string ext = file.extension().string();
        // Upper case on both sides, so ".mp3" and ".Mp3" match too.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
        if (ext != ".MP3")
            continue;
        // Capped at one past the last row, the furthest place a row can be added without a gap.
        const int32_t at = std::min(i, grid_.rowCount() + 1);
        grid_.insertRowAt(at);
        grid_.setCell(at, kColEventType, schedule::kStartMediaFile);
        grid_.setCell(at, kColEventToExecute, file.string());
        // Two MP3 files dropped together become rows 1 and 2: the first has a relative start of
        // zero, the second the playlist trigger.
        if (i == 1) {
            grid_.setCell(at, kColTrigger, schedule::kRelativeTime);
            grid_.setCell(at, kColStart, "00:00:00.00");
        } else {
            grid_.setCell(at, kColTrigger, schedule::kMediaPlaylist);
        }
    }
}

void SchedulerWindowModel::openSchedule()
{
    const std::optional<std::string> file =
        prompter_.openFile("Open Schedule File", pages_.programFolder().string(), {"(*.ASC) (*.ASC *.asc)"});
    if (!file)
        return;
    const std::string error = engine_.loadschedule(*file);
    // Shown in a box, where SchedulerModel::loadschedule logs it instead.
    if (!error.empty())
        prompter_.message(error, MessageButtons::Ok, MessageIcon::Exclamation);
}

bool SchedulerWindowModel::saveSchedule()
{
    const std::filesystem::path folder = pages_.programFolder() / "Sequences" / pages_.showName() / pages_.currentPage();
    std::optional<std::string> chosen =
        prompter_.saveFile("Save Schedule File", folder.string(), {"(*.ASC) (*.ASC *.asc)"});
    if (!chosen || trimBlanks(*chosen).empty())
        return false;
    // Written with its extension, the file never bears a name the start-up tidy takes.
    const std::optional<std::filesystem::path> target = fileToSave(prompter_, *chosen, {".ASC", "a schedule"});
    if (!target)
        return false;
    const std::filesystem::path& file = *target;
    // Asked before anything is written, so a refusal leaves the files on disk as they were.
    if (!pages_.makeRoomForButton(file))
        return false;
    std::error_code ec;
    // Both this and respelt are read before the write, after which the file would exist in any
    // case. The error_code form does not throw; a failed look counts as not existing.
    const bool existed = std::filesystem::exists(file, ec);
    // A file of the name in another letter case of the extension is a button's already: the
    // saved file replaces it, and the button stands for the saved file.
    const bool respelt = !otherSpellingsOf(file).empty();
    // The full qualification reaches the free function, which this method's own name would
    // otherwise hide.
    const std::string error = ::brillor::saveSchedule(file, grid_.records());
    if (!error.empty()) {
        prompter_.message("Error saving file " + error, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // Done only after a successful write, so a failed save does not cost the operator the earlier
    // file.
    replaceOtherSpellings(prompter_, file);
    grid_.scheduleChanged = false;
    // Overwriting a file of exactly this name needs neither call, since its button is already
    // there.
    if (respelt)
        pages_.refreshPage();
    else if (!existed)
        pages_.addNewButton(file.stem().string());
    return true;
}

void SchedulerWindowModel::unload()
{
    hideEditors();
    // Time code goes off even when there is nothing to save.
    if (engine_.timeCodeOn())
        engine_.setTimeCodeInput(false);
    if (!grid_.scheduleChanged)
        return;
    if (prompter_.message("Changes have been made to the schedule, Would you like to save them?",
                          MessageButtons::YesNo) == MessageAnswer::Yes)
        saveSchedule();
    else
        grid_.scheduleChanged = false;
}

void SchedulerWindowModel::toggleRecord(const SchedulerClock& now)
{
    engine_.setRecordMode(!engine_.myRecordMode, now);
}

std::vector<std::string> SchedulerWindowModel::midiDeviceMenu(const std::vector<std::string>& devices) const
{
    if (devices.empty())
        return {"No MIDI Devices Found"};
    return devices;
}

std::string SchedulerWindowModel::mediaLength(double seconds)
{
    int32_t minutes = 0, rest = 0;
    try {
        // Rounding to whole seconds comes before the division, so 59.6 s counts as 60 and gives 1
        // minute; the rest, -0.4, rounds to 0. The result is 01:00, not 00:60.
        minutes = roundHalfEven(seconds) / 60;
        rest = roundHalfEven(seconds - 60.0 * minutes);
    } catch (const std::exception&) {
        // A length that cannot be converted gives empty text instead of an exception.
        return {};
    }
    char text[32];
    // %02d is a least width, so 6000 s gives 100:00.
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

} // namespace brillor
