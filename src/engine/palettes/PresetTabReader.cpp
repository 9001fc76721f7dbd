#include "engine/palettes/PresetTabReader.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/palettes/UsfFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <system_error>

namespace brillor {

namespace {

constexpr std::size_t kChannelNameOffset = 268;
constexpr std::size_t kPresetNameOffset = 20;
constexpr std::size_t kRepresentationOffset = 2652;

std::string fieldText(std::string_view bytes, std::size_t offset, std::size_t width)
{
    if (offset >= bytes.size())
        return {};
    std::string_view field = bytes.substr(offset, width);
    // A field its writer never filled holds zero bytes.
    const std::size_t end = field.find('\0');
    if (end != std::string_view::npos)
        field = field.substr(0, end);
    return ansiToUtf8(trimBlanks(field));
}

// The parts of one preset file the tab shows.
struct PresetHead {
    std::string channelName;
    std::string presetName;
    std::string fixtureList;
    std::string representation;
};

// Reads the first record and the trailer; an error text when the file cannot give them.
std::string readHead(const std::filesystem::path& file, std::uintmax_t size, PresetHead& head)
{
    if (size < UsfFile::kTrailerSize)
        return file.filename().string() + " is " + std::to_string(size) + " bytes, shorter than its " +
               std::to_string(UsfFile::kTrailerSize) + "-byte trailer";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return file.filename().string() + " cannot be opened";
    std::string record(UsfFile::kRecordSize, '\0');
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
    record.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    in.clear();
    std::string trailer(UsfFile::kTrailerSize, '\0');
    in.seekg(static_cast<std::streamoff>(size - UsfFile::kTrailerSize));
    in.read(trailer.data(), static_cast<std::streamsize>(trailer.size()));
    if (in.gcount() != static_cast<std::streamsize>(trailer.size()))
        return file.filename().string() + " could not be read to its end";
    head.channelName = fieldText(record, kChannelNameOffset, UsfFile::kTextWidth);
    head.presetName = fieldText(trailer, kPresetNameOffset, UsfFile::kTextWidth);
    head.fixtureList = fieldText(trailer, UsfFile::kFixtureListOffset, UsfFile::kFixtureListWidth);
    head.representation = fieldText(trailer, kRepresentationOffset, UsfFile::kRepresentationWidth);
    return {};
}

// The selection as the read sees it: selected fixtures from the highest number down.
struct SelectionView {
    std::vector<int32_t> selectedDescending;
    std::vector<char> colourMixer; // by fixture number
    std::vector<char> listed;      // scratch, by fixture number
};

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

// A plain number that names a colour a colour-mixing fixture can take.
bool isColourNumberName(std::string_view name)
{
    if (!isPlainNumber(name) || name.front() == '-' || name.size() > 8)
        return false;
    return std::stol(std::string(name)) <= 0xFFFFFF;
}

bool applies(std::string_view list, std::string_view presetName, int32_t fixtureCount, SelectionView& sel)
{
    if (sel.selectedDescending.empty())
        return false;
    // Marks the listed fixtures: at most half as many fields as the list has characters,
    // up to the first field that names no fixture.
    std::vector<int32_t> marked;
    const int32_t maxFields = roundHalfEven(static_cast<double>(list.size()) / 2.0);
    std::size_t start = 0;
    for (int32_t k = 1; k <= maxFields; ++k) {
        const std::size_t comma = list.find(',', start);
        const std::string_view field =
            start > list.size() ? std::string_view() : list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        double value = 0;
        try {
            value = leadingNumber(field);
        } catch (const std::exception&) {
            break;
        }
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

PresetTab PresetTabReader::readInPalettePresets(FileList& files, const PresetTabInput& in)
{
    PresetTab tab;
    files.refresh();
    const int32_t n = files.listCount();
    tab.presetChannelNames.assign(static_cast<std::size_t>(std::max(n, 1)) + 1, std::string());
    const PresetButton element0 = createNewButton();
    tab.buttons.emplace(0, element0);
    SelectionView sel = viewSelection(in.fixtureCount, in.isSelected, in.hasColorMixer);
    auto log = [&in](const std::string& text) {
        if (in.log)
            in.log(text);
    };

    int32_t placed = 0; // the button the next shown one is placed after
    for (int32_t i = 1; i <= n; ++i) {
        const std::string& entry = files.list(i - 1);
        if (entry.empty())
            continue;
        const std::filesystem::path file = files.path() / entry;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec) {
            log("Error in reading palletes" + std::string(": ") + entry + ": " + ec.message() + "  State:314");
            continue;
        }
        if (size == 0) {
            // An empty preset holds nothing: it goes, once; one that stays is passed over.
            if (in.removeFile)
                in.removeFile(file);
            else
                std::filesystem::remove(file, ec);
            continue;
        }
        PresetHead head;
        const std::string error = readHead(file, size, head);
        if (!error.empty()) {
            log("Error in reading palletes: " + error + "  State:33");
            continue;
        }
        tab.presetChannelNames[static_cast<std::size_t>(i)] = head.channelName;

        PresetButton b = element0;
        b.labelVisible = b.pictureVisible = b.frameVisible = false;
        b.shown = applies(head.fixtureList, head.presetName, in.fixtureCount, sel);
        if (!b.shown) {
            b.borderStyle = 0;
            tab.buttons.emplace(i, std::move(b));
            continue;
        }
        b.presetName = head.presetName;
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
    for (auto& [i, b] : tab.buttons) {
        if (i == 0 || !b.shown)
            continue;
        const std::optional<SavedPosition> saved = in.positions.readPresetPosition(b.presetName);
        if (!saved)
            continue;
        try {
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
        b.frameVisible = true;
    }
    return tab;
}

} // namespace brillor
