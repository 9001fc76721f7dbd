#pragma once
// The scheduler window's rules: the in-place editors of the grid (a drop-down list for
// Event Type, Event To Execute, Trigger, Day and Playback, a masked time field for Start),
// the defaults a row receives, the row commands of the Edit menu, media files dropped on
// the grid, the File menu's open and save, the record toggle and the question on unload.
// Every change of the schedule marks it changed. While the schedule runs, a click on a row
// runs it and opens no editor.

#include "engine/core/Prompter.h"
#include "engine/triggers/SchedulerEngine.h"

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

// The button pages as the window reads them.
class SchedulerPagesPort {
public:
    virtual ~SchedulerPagesPort() = default;
    virtual std::filesystem::path programFolder() const = 0;
    virtual std::string showName() const = 0;    // base name of the loaded show
    virtual std::string currentPage() const = 0; // folder of the page shown
    // File names (with extension) of the page shown that match the pattern ("*.asq").
    virtual std::vector<std::string> pageFiles(const std::string& pattern) const = 0;
    // Room for a schedule file about to be written: false when a button of its page holds
    // its name under another kind and the operator keeps that button.
    virtual bool makeRoomForButton(const std::filesystem::path& file) = 0;
    // A newly saved schedule becomes a button of the page: its place, flashing, the page again.
    virtual void addNewButton(const std::string& name) = 0;
    // A button's file was replaced by one of another name (its extension spelt anew): the
    // page shown reads its buttons again.
    virtual void refreshPage() = 0;
};

class SchedulerWindowModel {
public:
    SchedulerWindowModel(SchedulerEngine& engine, Prompter& prompter, SchedulerPagesPort& pages);

    enum class Editor { None, List, Time };
    Editor editor = Editor::None;
    std::vector<std::string> listEntries;
    std::string listText;
    std::string timeText = "00:00:00.00"; // the time field, "99:99:99.99"
    int32_t editRow = 0, editCol = 0;
    // Shown as the grid's tool tip after a schedule was picked for a row.
    std::string gridToolTip;

    void cellClicked(int32_t row, int32_t col, const SchedulerClock& now);
    // Combo1_Click: the list's choice into the cell being edited.
    void listChosen(const std::string& text);
    // The time field changed (a whole "hh:mm:ss.cc"); an impossible time is not written.
    void timeEdited(const std::string& text);
    // Enter in the time field: "Would you like to add a new Row".
    void timeEnter();
    // Delete in the time field: back to 00:00:00.00.
    void timeDelete();
    void hideEditors() { editor = Editor::None; }

    void addEvent();
    void insertEvent();
    void removeEvent();
    void clearScheduler();
    // The drop-down list with the files of the page now shown (the page changed).
    void listButtonsForCurrentPage();
    // Files dropped on the grid, in the order of the drop; MP3 files become media rows.
    void filesDropped(const std::vector<std::filesystem::path>& files);

    // File menu.
    void openSchedule();
    // False when nothing was saved (the box was left, or the save failed).
    bool saveSchedule();
    // Exit Scheduler or closing: time code off, and the save question when changed.
    void unload();
    // The record button.
    void toggleRecord(const SchedulerClock& now);

    // The MIDI input devices of the File menu ("No MIDI Devices Found" when none).
    std::vector<std::string> midiDeviceMenu(const std::vector<std::string>& devices) const;

    // Length of a media file as MM:SS (61.4 s gives 01:01, 3725 s gives 62:05).
    static std::string mediaLength(double seconds);
    // "hh:mm:ss.cc" with hours 0-23, minutes and seconds 0-59; else empty.
    static std::string normalTime(const std::string& text);

private:
    void fillList(std::vector<std::string> entries);
    std::vector<std::string> pageButtonList(const std::string& pattern) const;
    void triggerDefault(int32_t row);

    SchedulerEngine& engine_;
    ScheduleGridModel& grid_;
    Prompter& prompter_;
    SchedulerPagesPort& pages_;
};

} // namespace brillor
