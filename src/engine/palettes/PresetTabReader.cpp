/*
 * Turns the preset files of one palette tab into placed buttons for the current selection. The
 * texts of a button come from the first record and the trailer of its file. The fixture list among
 * them is held against the selected fixtures to decide whether the button is shown, and shown
 * buttons are laid out in rows. Two later passes, in this order, apply saved positions and choose
 * between swatch, picture and text. A file that cannot be read is logged and skipped, so the rest
 * of the tab still fills.
 */
#include "engine/palettes/PresetTabReader.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/TickErrorLog.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/palettes/UsfFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

#include <sys/stat.h>

namespace brillor {

namespace {

// The first offset counts from the start of the file's first record, the other two from the start
// of the trailer, which is the last kTrailerSize bytes of the file.
constexpr std::size_t kChannelNameOffset = 268;
constexpr std::size_t kPresetNameOffset = 20;
constexpr std::size_t kRepresentationOffset = 2652;

// The parts of one preset file the tab shows.
struct PresetHead {
    std::string channelName;
    std::string presetName;
    std::string_view fixtureList; // inside the trailer as read
    std::string representation;
};

// A text field without its blank (or zero) padding, not converted: the fixture list is
// digits, commas and blanks.
std::string_view rawField(std::string_view bytes, std::size_t offset, std::size_t width)
{
    // substr cuts a field that runs past the end of the bytes but throws for a start beyond it,
    // hence this test.
    if (offset >= bytes.size())
        return {};
    std::string_view field = bytes.substr(offset, width);
    const std::size_t end = field.find('\0');
    if (end != std::string_view::npos)
        field = field.substr(0, end);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

// A text field without its padding, converted from Windows-1252.
std::string fieldText(std::string_view bytes, std::size_t offset, std::size_t width)
{
    return ansiToUtf8(rawField(bytes, offset, width));
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens the preset file and gives its length; -1 when it cannot be opened.
long openPreset(const std::filesystem::path& file, std::unique_ptr<std::FILE, FileCloser>& out)
{
    out.reset(std::fopen(file.c_str(), "rb"));
    if (out)
        std::setvbuf(out.get(), nullptr, _IONBF, 0); // one read, straight into our buffer
    struct stat st {};
    if (!out || fstat(fileno(out.get()), &st) != 0)
        return -1;
    return static_cast<long>(st.st_size);
}

// Reads the first record and the trailer; an error text when the file cannot give them.
std::string readHead(std::FILE* in, const std::string& name, long size, PresetHead& head, std::string& trailer)
{
    if (size < static_cast<long>(UsfFile::kTrailerSize))
        return name + " is " + std::to_string(size) + " bytes, shorter than its " +
               std::to_string(UsfFile::kTrailerSize) + "-byte trailer";
    // A preset of a few records is read in one go; a long one only where the texts lie.
    constexpr long kWhole = 64 * 1024;
    std::string_view record;
    if (size <= kWhole) {
        // The whole file lands in the trailer buffer, so the fixture list view points into its
        // tail; the other texts become strings of their own.
        trailer.resize(static_cast<std::size_t>(size));
        if (std::fread(trailer.data(), 1, trailer.size(), in) != trailer.size())
            return name + " could not be read to its end";
        record = std::string_view(trailer).substr(0, UsfFile::kRecordSize);
        const std::size_t start = trailer.size() - UsfFile::kTrailerSize;
        head.channelName = fieldText(record, kChannelNameOffset, UsfFile::kTextWidth);
        const std::string_view t = std::string_view(trailer).substr(start);
        head.presetName = fieldText(t, kPresetNameOffset, UsfFile::kTextWidth);
        head.fixtureList = rawField(t, UsfFile::kFixtureListOffset, UsfFile::kFixtureListWidth);
        head.representation = fieldText(t, kRepresentationOffset, UsfFile::kRepresentationWidth);
        return {};
    }
    // This buffer ends with the function, so only the converted channel name is taken from it. A
    // short first read is no error: the name then comes out cut or empty.
    char first[UsfFile::kRecordSize];
    std::rewind(in);
    const std::size_t got = std::fread(first, 1, sizeof first, in);
    record = std::string_view(first, got);
    trailer.resize(UsfFile::kTrailerSize);
    if (std::fseek(in, size - static_cast<long>(UsfFile::kTrailerSize), SEEK_SET) != 0 ||
        std::fread(trailer.data(), 1, trailer.size(), in) != trailer.size())
        return name + " could not be read to its end";
    head.channelName = fieldText(record, kChannelNameOffset, UsfFile::kTextWidth);
    head.presetName = fieldText(trailer, kPresetNameOffset, UsfFile::kTextWidth);
    head.fixtureList = rawField(trailer, UsfFile::kFixtureListOffset, UsfFile::kFixtureListWidth);
    head.representation = fieldText(trailer, kRepresentationOffset, UsfFile::kRepresentationWidth);
    return {};
}

// The selection as the read sees it: selected fixtures from the highest number down.
struct SelectionView {
    std::vector<int32_t> selectedDescending;
    std::vector<char> colourMixer; // by fixture number
    std::vector<char> listed;      // scratch, by fixture number
};

// Makes the arrays one longer than the fixture count, so that a fixture number is its own index
// and 0 stays unused. Without isSelected nothing counts as selected; without hasColorMixer no
// fixture mixes colours. Mixers are asked about for selected fixtures only.
SelectionView viewSelection(int32_t fixtureCount, const std::function<bool(int32_t)>& isSelected,
                            const std::function<bool(int32_t)>& hasColorMixer)
{
    SelectionView v;
    const std::size_t n = static_cast<std::size_t>(std::max(fixtureCount, 0)) + 1;
    v.colourMixer.assign(n, 0);
    v.listed.assign(n, 0);
    for (int32_t j = fixtureCount; j >= 1; --j) {
        if (isSelected && isSelected(j)) {
            v.selectedDescending.push_back(j);
            v.colourMixer[static_cast<std::size_t>(j)] = hasColorMixer && hasColorMixer(j) ? 1 : 0;
        }
    }
    return v;
}

// The common field: blanks around decimal digits.
bool wholeDigits(std::string_view field, double& value)
{
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = field.find_last_not_of(' ');
    const std::string_view digits = field.substr(first, last - first + 1);
    // Nine digits at most, as 999999999 still fits an int32_t. Anything longer or with other
    // characters is left to leadingNumber in the caller.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int32_t n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    value = n;
    return true;
}

// A plain number that names a colour a colour-mixing fixture can take.
bool isColourNumberName(std::string_view name)
{
    // Eight characters hold the largest colour, 16777215, and keep stol in range. isPlainNumber
    // goes first because it turns away the empty text that front() could not take.
    if (!isPlainNumber(name) || name.front() == '-' || name.size() > 8)
        return false;
    return std::stol(std::string(name)) <= 0xFFFFFF;
}

// Wants the selected fixtures in the preset's list; with nothing selected no preset applies. A
// preset named by a colour number can also apply through a colour mixer that is not listed. The
// listed marks in sel are cleared before returning, so one view serves a whole tab.
bool applies(std::string_view list, std::string_view presetName, int32_t fixtureCount, SelectionView& sel)
{
    if (sel.selectedDescending.empty())
        return false;
    // Marks the listed fixtures: at most half as many fields as the list has characters,
    // up to the first field that names no fixture.
    std::vector<int32_t> marked;
    // The list "1,2,3," has 6 characters and allows 3 fields. "10,11," allows 3 as well, and the
    // loop ends at the empty field behind its last comma.
    const int32_t maxFields = roundHalfEven(static_cast<double>(list.size()) / 2.0);
    std::size_t start = 0;
    for (int32_t k = 1; k <= maxFields; ++k) {
        const std::size_t comma = list.find(',', start);
        const std::string_view field =
            start > list.size() ? std::string_view() : list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        double value = 0;
        // Plain digits are converted directly; other text goes to leadingNumber, and a field it
        // throws on ends the list, keeping the marks made so far.
        if (!wholeDigits(field, value)) {
            try {
                value = leadingNumber(field);
            } catch (const std::exception&) {
                break;
            }
        }
        // The negated test also ends the list on a value that is not a number. A fraction such as
        // 0.4 passes but rounds to 0, so the range test below skips it and the scan goes on.
        if (!(value > 0) || value > fixtureCount)
            break;
        const int32_t f = roundHalfEven(value);
        if (f >= 1 && f <= fixtureCount) {
            sel.listed[static_cast<std::size_t>(f)] = 1;
            marked.push_back(f);
        }
        if (comma == std::string_view::npos)
            start = list.size() + 1;
        else
            start = comma + 1;
    }
    const bool colourName = isColourNumberName(presetName);
    bool applied = false;
    bool conflicts = false;
    // Goes from the highest fixture number down, so a colour mixer clears the conflicts of higher
    // numbers and not those of lower ones. For preset "255" with an empty list, mixer 3 and plain
    // fixture 5 selected give true; mixer 5 and plain fixture 3 give false.
    for (int32_t j : sel.selectedDescending) {
        const bool inList = sel.listed[static_cast<std::size_t>(j)] != 0;
        if (inList)
            applied = true;
        else
            conflicts = true;
        if (colourName && sel.colourMixer[static_cast<std::size_t>(j)]) {
            applied = true;
            conflicts = false;
        }
    }
    // Takes back just the marks made here instead of clearing the whole array. One left behind
    // would make the next preset seem to list that fixture.
    for (int32_t f : marked)
        sel.listed[static_cast<std::size_t>(f)] = 0;
    return applied && !conflicts;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The last path part of a stored picture name, so that a name never reaches outside the
// images folder.
std::string fileNamePart(std::string_view stored)
{
    const std::size_t cut = stored.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? stored : stored.substr(cut + 1));
}

} // namespace

// Accepts a whole number only in the form it would be printed in: "0", "42" and "-5" pass, while
// "", "-", "+5", "007" and "-0" do not. Up to ten digits are let through, so a caller cannot take
// for granted that the value fits an int32_t.
bool isPlainNumber(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-')
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 10)
        return false;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (digits.size() > 1 && digits.front() == '0')
        return false;
    return !(text.front() == '-' && digits == "0");
}

bool presetAppliesToSelection(std::string_view fixtureList, std::string_view presetName, int32_t fixtureCount,
                              const std::function<bool(int32_t)>& isSelected,
                              const std::function<bool(int32_t)>& hasColorMixer)
{
    SelectionView sel = viewSelection(fixtureCount, isSelected, hasColorMixer);
    return applies(fixtureList, presetName, fixtureCount, sel);
}

void applyButtonLook(PresetButton& b, const std::filesystem::path& imagesFolder)
{
    const std::string& caption = b.caption;
    if (caption.empty())
        return;
    // The first of the last four characters decides: "16711680" gives "1680" and is tried as a
    // colour, "spot.bmp" gives ".bmp", and "Wash 2" gives "sh 2" and stays text. Shorter captions
    // are tested from their own start.
    const std::string_view last4 =
        caption.size() > 4 ? std::string_view(caption).substr(caption.size() - 4) : std::string_view(caption);
    if (last4.front() >= '0' && last4.front() <= '9') {
        // A colour number; a caption that is not a number as a whole keeps its look.
        try {
            const int32_t colour = wholeNumberText(caption);
            b.look = LabelLookKind::Swatch;
            b.foreColour = b.backColour = colour;
        } catch (const std::exception&) {
        }
        return;
    }
    const std::string ending = lowerAscii(trimBlanks(last4));
    if (ending == ".bmp" || ending == ".ico") {
        b.look = LabelLookKind::Picture;
        b.foreColour = b.backColour = 0xFFFFFF;
        b.pictureVisible = false;
        b.picturePath.clear();
        const std::filesystem::path file = resolveStoredPath(imagesFolder, fileNamePart(caption));
        std::error_code ec;
        // When the file is not found pictureVisible stays false, and the tab reader then shows the
        // label with the caption instead.
        if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
            b.picturePath = file;
            b.pictureVisible = true;
            b.labelVisible = false;
        }
        return;
    }
    b.look = LabelLookKind::Text;
    b.picturePath.clear();
    b.pictureVisible = false;
    b.foreColour = 0xFFFFFF;
    b.backColour = 0;
}

PresetButton PresetTabReader::createNewButton()
{
    PresetButton b;
    b.caption = kCreateNewCaption;
    b.presetName.clear();
    b.labelVisible = false;
    b.pictureVisible = true;
    b.frameVisible = true;
    return b;
}

PresetTab PresetTabReader::readInPalettePresets(FileList& files, const PresetTabInput& in, TickErrorLog& logTo)
{
    PresetTab tab;
    files.refresh();
    const int32_t n = files.listCount();
    // Indexed by place in the file list, from 1. Entries passed over leave an empty name, so names
    // and buttons keep the same numbers.
    tab.presetChannelNames.assign(static_cast<std::size_t>(std::max(n, 1)) + 1, std::string());
    const PresetButton element0 = createNewButton();
    tab.buttons.emplace(0, element0);
    SelectionView sel = viewSelection(in.fixtureCount, in.isSelected, in.hasColorMixer);
    auto log = [&logTo](const std::string& text) { logTo.logError(text); };

    // Kept outside the loop to reuse its memory; head.fixtureList points into it and holds only
    // until the next file is read.
    std::string trailer; // the trailer of the file being read
    int32_t placed = 0;  // the button the next shown one is placed after
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& entry = files.list(i - 1);
        if (entry.empty())
            continue;
        const std::filesystem::path file = files.path() / entry;
        std::unique_ptr<std::FILE, FileCloser> stream;
        const long size = openPreset(file, stream);
        if (size < 0) {
            log("Error in reading palletes: " + entry + " cannot be opened  State:314");
            continue;
        }
        if (size == 0) {
            // An empty preset holds nothing: it goes, once; one that stays is passed over.
            stream.reset();
            if (in.removeFile) {
                in.removeFile(file);
            } else {
                std::error_code ec;
                std::filesystem::remove(file, ec);
            }
            continue;
        }
        PresetHead head;
        const std::string error = readHead(stream.get(), entry, size, head, trailer);
        stream.reset();
        if (!error.empty()) {
            log("Error in reading palletes: " + error + "  State:33");
            continue;
        }
        tab.presetChannelNames[static_cast<std::size_t>(i)] = head.channelName;

        PresetButton b = element0;
        b.labelVisible = b.pictureVisible = b.frameVisible = false;
        b.shown = applies(head.fixtureList, head.presetName, in.fixtureCount, sel);
        // A preset that does not apply still gets an entry under its number, but placed stays as
        // it was, so it leaves no gap in the rows.
        if (!b.shown) {
            b.borderStyle = 0;
            tab.buttons.emplace(i, std::move(b));
            continue;
        }
        b.presetName = head.presetName;
        b.file = file;
        b.enabled = true;
        b.borderStyle = 1;
        // Row layout: beside the button placed last; the Color tab starts below Create New.
        const TwipRect& before = tab.buttons.at(placed).label;
        int32_t left = before.left + before.width + 150;
        int32_t top = before.top;
        if (in.colorTab && placed == 0) {
            top = tab.buttons.at(0).label.top + 1050;
            left = 200;
        }
        // In a window 6000 wide a button may start at 4950 at most; one that would start at 4960
        // goes to 200 on a row 1050 lower.
        if (left > in.windowWidth - 1050) {
            top = before.top + 1050;
            left = 200;
        }
        b.placeAt(left, top);
        b.caption = head.representation;
        b.pictureVisible = false;
        tab.buttons.emplace(i, std::move(b));
        placed = i;
    }

    // Saved positions: both coordinates must be set; the frame then sits 30 twips out.
    std::string savedBytes;
    {
        std::error_code ec;
        if (!in.positions.file().empty() && std::filesystem::is_regular_file(in.positions.file(), ec)) {
            try {
                savedBytes = readWholeFile(in.positions.file());
            } catch (const std::exception&) {
            }
        }
    }
    // Runs after the row layout is complete, so a moved button does not pull its neighbours along.
    // With no saved bytes, whether the file is missing or unreadable, the rows stay.
    for (auto& [i, b] : tab.buttons) {
        if (savedBytes.empty())
            break;
        if (i == 0 || !b.shown)
            continue;
        const std::optional<SavedPosition> saved = PresetPositions::readPresetPosition(savedBytes, b.presetName);
        if (!saved)
            continue;
        try {
            // The saved x is the distance from the top and y the one from the left: x 1200 and y
            // 450 put the label at top 1200, left 450 and the frame at 1170, 420.
            if (saved->x > 0) {
                const int32_t top = roundHalfEven(saved->x);
                b.label.top = b.picture.top = top;
                b.frame.top = top - 30;
            }
            if (saved->y > 0) {
                const int32_t left = roundHalfEven(saved->y);
                b.label.left = b.picture.left = left;
                b.frame.left = left - 30;
            }
        } catch (const std::exception&) {
        }
    }

    // Looks and visibility.
    for (auto& [i, b] : tab.buttons) {
        if (i == 0)
            continue;
        if (b.shown) {
            if (!in.videoTab)
                applyButtonLook(b, in.imagesFolder);
            if (!b.pictureVisible)
                b.labelVisible = true;
        }
        // Set for hidden buttons as well, so frameVisible alone does not tell that a button is
        // shown.
        b.frameVisible = true;
    }
    return tab;
}

} // namespace brillor
