/*
 * Keeps a text grid in step with one list of preset events. Opening chooses the view,
 * updateGridData settles which list shown_ holds, point hands the same list to the desk, and fill
 * turns it into rows, so row i stands for event i - 1. Edits work on that list in place, mark the
 * data as changed and refill the grid. In the file view close can write the list back, and it then
 * resets the names.
 */
#include "engine/palettes/PresetDataModel.h"

#include "engine/core/ParsePath.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/PresetEventsFile.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <charconv>
#include <cmath>

namespace brillor {

const std::array<const char*, PresetDataModel::kColumns>& PresetDataModel::headings()
{
    static const std::array<const char*, kColumns> list{
        "Event #", "Preset Name", "Preset Type ", "Step #", "Speed", "Offset", "Direction",
        "CenterX", "CenterY",     "SizeX",        "SizeY",  "Fixtures Selelected", ""};
    return list;
}

// The probe character is a quick refusal; the full parse decides. "255" is tested at its first
// character and gives 255, while "Red 1234" passes the probe and fails the parse.
std::optional<int32_t> presetNameSwatch(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char probe = text.size() < 4 ? text.front() : text[text.size() - 4];
    if (probe < '0' || probe > '9')
        return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text, and 16777215 is the largest colour, so the value fits
    // in 32 bits.
    if (ec != std::errc() || ptr != end || value < 0 || value > 0xFFFFFF)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

PresetDataModel::PresetDataModel(ShowContext& ctx, DeskPresetEvents& desk, PlaybackOperations& playbacks)
    : ctx_(ctx), desk_(desk), playbacks_(playbacks), shown_(std::make_shared<EventCollection>())
{
}

// Defined here because the unique_ptr member needs the complete clsPalettePreset to destroy it.
PresetDataModel::~PresetDataModel() = default;

std::string PresetDataModel::caption() const
{
    return "View Preset Data for " + (myFilename.empty() ? std::string() : parsePath(myFilename, 4)) + " Sequence";
}

// Blanks the cells but keeps the row count; the lost heading text is what makes fill write the
// headings and widths again.
void PresetDataModel::clearGrid()
{
    for (Row& row : grid_)
        for (Cell& cell : row)
            cell = Cell{};
}

void PresetDataModel::point() { desk_.eventCollection = shown_; }

void PresetDataModel::openLive()
{
    myFilename.clear();
    fileView_ = false;
    sequenceFile_.clear();
}

bool PresetDataModel::openFile(const std::string& relativeSequence)
{
    myFilename = relativeSequence;
    return updateGridData(true);
}

// With loadFromSequence set but no name, neither branch runs and the present list is just filled
// in again.
bool PresetDataModel::updateGridData(bool loadFromSequence)
{
    if (!myFilename.empty() && loadFromSequence) {
        // The name comes from a button's file: it stays inside the Sequences folder.
        const std::filesystem::path sequences = ctx_.programFolder / "Sequences";
        std::filesystem::path sequence = resolveStoredPath(sequences, myFilename + ".ASQ");
        if (!thePaletteClass_)
            thePaletteClass_ = std::make_unique<clsPalettePreset>(desk_);
        if (sequence.empty()) {
            thePaletteClass_->myEventCollection = std::make_shared<EventCollection>();
            myFilename.clear();
            fileView_ = false;
        } else {
            // Starts as the .ASQ path and is read again after the load for myFilename;
            // sequenceFile_ keeps the .ASQ itself, which close needs to read the step count.
            std::filesystem::path events = sequence;
            const std::string error = loadEventsIntoCollection(*thePaletteClass_, desk_, events,
                                                               sequenceMemoryLimitBytes(ctx_.settings));
            if (!error.empty()) {
                ctx_.prompter.message(error);
                // A failed load shows an empty list, not a partly read one.
                thePaletteClass_->myEventCollection = std::make_shared<EventCollection>();
            }
            myFilename = events.string();
            sequenceFile_ = sequence;
            fileView_ = true;
        }
        shown_ = thePaletteClass_->myEventCollection;
        point();
        clearGrid();
    } else if (!loadFromSequence) {
        if (!fileView_ && playbacks_.getChaserFlag(ctx_.show.currentPlayback)) {
            if (SharedEventCollection list = playbacks_.getMyEventCollection(ctx_.show.currentPlayback)) {
                shown_ = list;
                point();
            }
        }
        clearGrid();
    }
    const std::size_t n = shown_->size();
    // One row for the headings and one per event: 3 events make 4 rows. An empty list keeps the
    // number of rows there is, but fill needs at least row 0.
    if (n > 0)
        grid_.resize(n + 1);
    else if (grid_.empty())
        grid_.resize(1);
    fill();
    return n > 0;
}

void PresetDataModel::fill()
{
    Row& head = grid_[0];
    if (head[0].text != "Event #") {
        for (int c = 0; c < 12; ++c)
            head[static_cast<std::size_t>(c)].text = headings()[static_cast<std::size_t>(c)];
        columnWidths[1] = 2200;
        columnWidths[2] = 1400;
        columnWidths[3] = 800;
        // At 75 twips a character, 40 characters ask for 3000. The column is only widened here.
        const int32_t wanted =
            kTwipsPerCharacter * static_cast<int32_t>(lastShownEvent_.eventFixtureNumbers().size());
        if (wanted > columnWidths[11])
            columnWidths[11] = wanted;
    }
    const std::size_t n = shown_->size();
    for (std::size_t i = 1; i <= n && i < grid_.size(); ++i) {
        lastShownEvent_ = (*shown_)[i - 1];
        const clsEvent& e = lastShownEvent_;
        const std::array<std::string, 12> texts{
            "Event " + std::to_string(i),     e.eventName,
            e.eventType,                      std::to_string(e.eventStepNumber),
            std::to_string(e.shapeSpeed),     std::to_string(e.shapeOffset),
            std::to_string(e.shapeDirection), std::to_string(e.xCenter),
            std::to_string(e.yCenter),        std::to_string(e.theXSize),
            std::to_string(e.theYSize),       e.eventFixtureNumbers()};
        Row& row = grid_[i];
        for (std::size_t c = 0; c < texts.size(); ++c)
            if (row[c].text != texts[c])
                row[c].text = texts[c];
        if (!row[1].text.empty()) {
            // Each named row takes the cursor, so after a fill it rests on the last event that has
            // a name.
            currentRow = static_cast<int32_t>(i);
            currentColumn = 1;
            if (const std::optional<int32_t> swatch = presetNameSwatch(row[1].text))
                row[1].colour = swatch;
        }
    }
}

std::string PresetDataModel::deleteCurrent()
{
    if (currentRow < 1 || currentRow > static_cast<int32_t>(shown_->size()))
        return std::string(kDeleteError) + "row " + std::to_string(currentRow) + " holds no event";
    // Row 0 is the heading, so row 3 erases index 2.
    shown_->erase(shown_->begin() + (currentRow - 1));
    point();
    dataChanged = true;
    updateGridData(false);
    return {};
}

void PresetDataModel::keyPressed()
{
    point();
    dataChanged = true;
    updateGridData(false);
}

void PresetDataModel::clearAll()
{
    // Empties the shared list itself, so every holder of the pointer sees it empty.
    shown_->clear();
    point();
    dataChanged = true;
    updateGridData(false);
}

void PresetDataModel::stepClicked()
{
    const int32_t playback = ctx_.show.currentPlayback;
    const int32_t m = playbacks_.getMaxSteps(playback);
    double s = 0;
    if (currentRow >= 0 && currentRow < rowCount())
        s = leadingNumber(grid_[static_cast<std::size_t>(currentRow)][3].text);
    // A step past the end is ignored: with 8 steps, 9 does nothing.
    if (s <= m)
        playbacks_.setCurrentStep(playback, roundHalfEven(s));
}

std::string PresetDataModel::close(bool save)
{
    std::string error;
    if (!myFilename.empty() && dataChanged) {
        if (save && fileView_ && thePaletteClass_) {
            thePaletteClass_->myEventCollection = shown_;
            std::optional<int32_t> steps;
            // An unreadable sequence does not stop the save; it goes ahead without a step count.
            try {
                steps = SequenceFile::readShape(sequenceFile_).steps;
            } catch (const std::exception&) {
                steps.reset();
            }
            error = saveMyEventCollection(*thePaletteClass_, myFilename, steps);
        }
        // Runs after a declined or failed save too, so a second call has nothing left to save.
        myFilename.clear();
        dataChanged = false;
        fileView_ = false;
        sequenceFile_.clear();
    }
    return error;
}

} // namespace brillor
