#pragma once
// The rules of the preset-data window: which event list it shows (the running current
// playback's in the live view, a stored sequence's own list in the file view), the grid's
// texts and swatches, and the edits: delete one event, clear all, send the playback to an
// event's step, and save a file view back into its sequence's .UQF.

#include "engine/show/clsEvent.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class DeskPresetEvents;
class PlaybackOperations;
class ShowContext;
class clsPalettePreset;

class PresetDataModel {
public:
    static constexpr int kColumns = 13;
    static constexpr const char* kSaveQuestion = "Would you like to save changes to Sequence Preset Data";
    static constexpr const char* kDeleteError = "Cannot delete event ";
    static constexpr const char* kNoPresets = " No Presets Embedded Into This Sequence Button ";
    static constexpr int32_t kTwipsPerCharacter = 75;

    struct Cell {
        std::string text;
        std::optional<int32_t> colour; // background and text colour, a colour number
    };
    using Row = std::array<Cell, kColumns>;

    PresetDataModel(ShowContext& ctx, DeskPresetEvents& desk, PlaybackOperations& playbacks);
    ~PresetDataModel();

    static const std::array<const char*, kColumns>& headings();

    // The sequence named relative to the Sequences folder ("Demo\Page 1\Colour Chase"),
    // before a file load; the .UQF path after it; empty in the live view.
    std::string myFilename;
    bool dataChanged = false;

    // Refills the grid: the file view of myFilename when loadFromSequence, else the live
    // view (the running current playback's list; a stopped one keeps what is shown, and a
    // file view keeps its own list). True when a row was filled.
    bool updateGridData(bool loadFromSequence);
    // The live view: no file named.
    void openLive();
    // The file view of the sequence (relative to the Sequences folder, no extension); false
    // when it has no events (a name that would leave the Sequences folder has none).
    bool openFile(const std::string& relativeSequence);
    bool fileView() const { return fileView_; }

    const std::vector<Row>& grid() const { return grid_; }
    int32_t rowCount() const { return static_cast<int32_t>(grid_.size()); }
    std::array<int32_t, kColumns> columnWidths{}; // twips; 0 for the grid's default
    int32_t currentRow = 0;
    int32_t currentColumn = 0;
    const EventCollection& shownList() const { return *shown_; }
    std::string caption() const;

    // Delete on the grid's current row; a failure answers "Cannot delete event " and the
    // reason and changes nothing.
    std::string deleteCurrent();
    // Any other key in the grid: the list counts as edited and the grid refills.
    void keyPressed();
    void clearAll();
    // A click on a row: the current playback goes to its "Step #" when the playback has it.
    void stepClicked();
    // Closing: whether to ask the save question; then close(answer).
    bool asksToSave() const { return !myFilename.empty() && dataChanged; }
    // Saves on yes (the error text, empty on success); the names and the flag are reset.
    std::string close(bool save);

private:
    void clearGrid();
    void fill();
    void point();

    ShowContext& ctx_;
    DeskPresetEvents& desk_;
    PlaybackOperations& playbacks_;
    std::unique_ptr<clsPalettePreset> thePaletteClass_;
    SharedEventCollection shown_;
    clsEvent lastShownEvent_;
    std::vector<Row> grid_;
    bool fileView_ = false;
    std::filesystem::path sequenceFile_; // the file view's .ASQ
};

// The swatch colour of a "Preset Name" cell: a name whose fourth character from the end (or
// first) is a digit and which reads whole as a number stands for that colour.
std::optional<int32_t> presetNameSwatch(const std::string& text);

} // namespace brillor
