/*
 * Turns the files of the show's Media folder into palette buttons and copies chosen files into
 * that folder. The dialog's choice goes to importMediaFiles, where planImport names or refuses the
 * whole selection before copyIn touches the disk; each copied file is then offered for a
 * thumbnail, and the tab is read again. The static functions keep no state of the tab, so naming
 * and button building depend on their arguments and the disk alone. open() must set the pattern
 * and path of the palette's file list first, because readInMediaPresets only refreshes that list.
 * Thumbnail answers arrive later and lead back into readInMediaPresets, with two sets of paths
 * deciding which files without a picture are logged.
 */
#include "engine/palettes/MediaTab.h"

#include "engine/core/AppLog.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/palettes/MediaThumbnailer.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetPositions.h"
#include "engine/palettes/PresetTabReader.h"
#include "engine/show/ShowContext.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <system_error>

namespace brillor {

namespace fs = std::filesystem;

namespace {
// The dialog's filter text ("caption|*.a;*.b|...") as the prompter's filters ("caption (*.a *.b)").
std::vector<std::string> dialogFilters(const std::string& pairs)
{
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t bar = pairs.find('|', from);
        // For the last part bar is npos; npos - from still covers all the text left, so substr
        // takes the rest.
        parts.push_back(pairs.substr(from, bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    std::vector<std::string> filters;
    // Parts are taken in pairs, so a caption at the end without a pattern is dropped. "(*.wav)
    // WAVE files|*.wav" becomes "(*.wav) WAVE files (*.wav)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string pattern = parts[i + 1];
        std::replace(pattern.begin(), pattern.end(), ';', ' ');
        filters.push_back(parts[i] + " (" + pattern + ")");
    }
    return filters;
}

std::string lowerExtension(const fs::path& file)
{
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool isFile(const fs::path& file)
{
    // With an error code the test does not throw: a path that cannot be examined simply counts as
    // no file.
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Cuts a UTF-8 text to at most `size` bytes without splitting a character.
std::string cutUtf8(std::string_view text, std::size_t size)
{
    if (text.size() <= size)
        return std::string(text);
    std::size_t end = size;
    // text[end] is the first byte left out. If it continues a character, end moves back to that
    // character's lead byte, which is left out too: with size 5 and a two-byte character at bytes
    // 4 and 5, four bytes stay.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end));
}

constexpr const char* kNoFreePrefix = " Cannot be Imported, every media name from A0- to Z9- is taken";
constexpr const char* kRefused = " Cannot be Imported,we only accept files compatible with Media Player";
} // namespace

bool MediaTab::acceptedForImport(const fs::path& file)
{
    static const std::set<std::string> accepted{".mp4", ".avi", ".wmv", ".mov", ".jpg", ".bmp", ".mpg"};
    return accepted.count(lowerExtension(file)) > 0;
}

bool MediaTab::isPictureFile(const fs::path& file)
{
    const std::string ext = lowerExtension(file);
    return ext == ".bmp" || ext == ".jpg" || ext == ".ico";
}

std::optional<std::string> MediaTab::prefix(int32_t n)
{
    if (n < 0 || n >= 260)
        return std::nullopt;
    // The tens give the letter and the units the digit, so 259 is the last that fits, as "Z9-".
    // The range check keeps the letter from running past Z.
    return std::string{static_cast<char>('A' + n / 10), static_cast<char>('0' + n % 10), '-'};
}

std::string MediaTab::prefixOf(std::string_view fileName)
{
    if (fileName.size() < 3 || fileName[2] != '-')
        return {};
    // The letter is raised to upper case so that a file named "c7-..." blocks the same prefix that
    // prefix() would hand out as "C7-".
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(fileName[0])));
    if (letter < 'A' || letter > 'Z' || fileName[1] < '0' || fileName[1] > '9')
        return {};
    return std::string{letter, fileName[1], '-'};
}

std::string MediaTab::importedName(std::string_view sourceName)
{
    std::string name(sourceName);
    for (char& c : name) {
        // Compared as unsigned, the bytes of UTF-8 characters lie above 0x7F and are kept; as
        // negative chars they would pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == ',' || c == ':' || c == ';' || c == '\\' || c == '/')
            c = '_';
    }
    const std::size_t room = kMaxNameLength - 3; // the prefix
    if (name.size() <= room)
        return name;
    const std::string ext = fs::path(name).extension().string();
    // An extension that fills the whole room leaves nothing for a stem, so the name is cut as one
    // text and the extension is not kept whole.
    if (ext.size() >= room)
        return cutUtf8(name, room);
    // Lengths are in bytes. A 70-byte name ending in ".mp4" has a 66-byte stem, cut to 57; with
    // the extension that makes 61, and the prefix brings it to 64.
    return cutUtf8(std::string_view(name).substr(0, name.size() - ext.size()), room - ext.size()) + ext;
}

std::vector<MediaImportStep> MediaTab::planImport(const std::vector<fs::path>& selection,
                                                  const std::vector<std::string>& present, std::size_t listed)
{
    std::set<std::string> prefixes;
    // A copy that grows with each planned target, so that later files of the same selection are
    // checked against earlier ones as well as against the folder.
    std::vector<std::string> names(present.begin(), present.end());
    for (const std::string& name : present)
        if (const std::string p = prefixOf(name); !p.empty())
            prefixes.insert(p);
    auto nameTaken = [&names](const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return equalIgnoringCase(n, name); });
    };
    std::vector<MediaImportStep> steps;
    // Numbering starts after the tab's buttons and the create-new one, as the tab shows them.
    auto n = static_cast<int32_t>(listed) + 1;
    for (const fs::path& source : selection) {
        MediaImportStep step{source, {}, {}};
        const std::string shown = source.filename().string();
        // Refused before any number is looked for, so an unsuitable file uses up no prefix.
        if (!acceptedForImport(source)) {
            step.refusal = shown + kRefused;
            steps.push_back(std::move(step));
            continue;
        }
        const std::string name = importedName(shown);
        std::optional<std::string> p;
        // n only moves forward. With 3 files listed the search starts at "A4-"; if a file in the
        // folder already begins with "A4-", the next try is "A5-". The loop also ends when
        // prefix() runs out, leaving p empty.
        for (; (p = prefix(n)); ++n)
            if (!prefixes.count(*p) && !nameTaken(*p + name))
                break;
        if (!p) {
            step.refusal = shown + kNoFreePrefix;
            steps.push_back(std::move(step));
            continue;
        }
        // Nothing is on disk yet, so the prefix and the name are reserved here; otherwise the next
        // file could be planned onto the same ones.
        prefixes.insert(*p);
        step.target = *p + name;
        names.push_back(step.target);
        steps.push_back(std::move(step));
        ++n;
    }
    return steps;
}

std::string MediaTab::copyIn(const fs::path& source, const fs::path& folder, const std::string& target)
{
    std::error_code ec;
    const fs::path destination = folder / target;
    if (fs::exists(destination, ec))
        return "A file named " + target + " is already there";
    // The name ends in ".part", which matches none of the tab's patterns, so a half-written copy
    // does not look like media. Overwriting lets a temporary file left by an earlier import be
    // reused.
    const fs::path temporary = folder / ("." + target + ".part");
    if (!fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, ec))
        return ec.message();
    // A link fails where the name exists, so a file that came meanwhile is never replaced;
    // where links are not kept, a rename after a last look does the same.
    std::error_code linkError;
    // The link gives the finished copy a second name in one step; removing the temporary name
    // afterwards leaves the data under the final one.
    fs::create_hard_link(temporary, destination, linkError);
    if (linkError) {
        // A failed link means either that the name exists or that links cannot be made here.
        // Looking for the destination tells the two apart.
        if (fs::exists(destination, ec)) {
            fs::remove(temporary, ec);
            return "A file named " + target + " is already there";
        }
        fs::rename(temporary, destination, ec);
        if (ec) {
            // The clean-up gets its own error code, because ec still holds the reason of the
            // failed rename that is returned.
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return ec.message();
        }
        return {};
    }
    // The media file is in place by now, so a failure to remove the temporary name does not turn
    // the import into an error.
    fs::remove(temporary, ec);
    return {};
}

fs::path MediaTab::thumbnailOf(const fs::path& folder, const std::string& file)
{
    // The stem is trimmed just as mediaButtons trims presetName. Both must build the same name, or
    // a finished thumbnail would not be found for its button.
    return folder / "VideoThumbnails" / (trimBlanks(fs::path(file).stem().string()) + ".bmp");
}

std::map<int32_t, PresetButton> MediaTab::mediaButtons(const fs::path& folder, const std::vector<std::string>& files,
                                                       int32_t windowWidth, std::vector<std::string>* withoutPicture)
{
    std::map<int32_t, PresetButton> buttons;
    PresetButton create = PresetTabReader::createNewButton();
    create.caption = kCreateNewCaption;
    create.toolTip = kCreateNewTip;
    // Key 0 belongs to the create-new button and file k gets key k + 1, so the map's order is the
    // order of the tab.
    buttons.emplace(0, create);
    for (std::size_t k = 0; k < files.size(); ++k) {
        PresetButton b;
        b.presetName = trimBlanks(fs::path(files[k]).stem().string());
        b.caption = b.presetName;
        b.toolTip = "\\Misc3\\" + files[k];
        b.file = folder / files[k];
        b.look = LabelLookKind::Picture;
        b.shown = true;
        b.borderStyle = 1;
        b.borderColour = kOutlineGrey;
        buttons.emplace(static_cast<int32_t>(k) + 1, std::move(b));
    }
    flowPresetButtons(buttons, windowWidth);
    for (auto& [i, b] : buttons) {
        if (i == 0)
            continue;
        b.labelVisible = false;
        b.frameVisible = true;
        b.pictureVisible = true;
        const fs::path thumbnail =
            resolveStoredPath(folder, "VideoThumbnails\\" + b.presetName + ".bmp");
        // A thumbnail is preferred even for a picture file. Without one a picture stands for
        // itself, with .png tested separately because isPictureFile does not count it; what is
        // left gets the placeholder.
        if (isFile(thumbnail)) {
            b.picturePath = thumbnail;
        } else if (isPictureFile(b.file) || lowerExtension(b.file) == ".png") {
            b.picturePath = b.file;
        } else {
            b.placeholder = true;
            if (withoutPicture)
                withoutPicture->push_back(b.file.filename().string());
        }
    }
    return buttons;
}

fs::path MediaTab::folder() const
{
    const ShowContext& ctx = s_.ctx;
    const fs::path media = PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).folder("Misc3");
    return media;
}

void MediaTab::log(const std::string& text) const { writeAppLog(s_.ctx.appLog(), text); }

void MediaTab::open()
{
    if (!palettes_.isTabActive(PaletteTabButton::Video))
        return;
    FileList& files = palettes_.flbPaleteHolder;
    files.setPattern(kPattern);
    const fs::path media = folder();
    if (media.empty() || !files.setPath(media)) {
        std::map<int32_t, PresetButton> only;
        // With no files mediaButtons gives just the create-new button, so the tab still has it
        // when the folder cannot be read.
        only.emplace(0, mediaButtons({}, {}, palettes_.width()).at(0));
        palettes_.setTabButtons(std::move(only));
        s_.ctx.prompter.message("Path not found  Show file not Found, Regenerating Directories");
        palettes_.makePalleteDirectories();
        return;
    }
    readInMediaPresets();
    palettes_.ports().wheels->assignEncoderWheelChannels();
    palettes_.ports().wheels->showEncoderWheels(true);
}

void MediaTab::readInMediaPresets()
{
    // A thumbnail can be finished after the user has gone to another tab; without this check the
    // media buttons would be put in place of that tab's.
    if (!palettes_.isTabActive(PaletteTabButton::Video))
        return;
    FileList& files = palettes_.flbPaleteHolder;
    files.refresh();
    std::vector<std::string> withoutPicture;
    std::map<int32_t, PresetButton> buttons =
        mediaButtons(files.path(), files.entries(), palettes_.width(), &withoutPicture);
    // insert(...).second is true only for a path not yet in the set, so repeated reads log a file
    // once. The thumbnailing test comes first and keeps a pending video out of the set, so that a
    // later failure can still be logged.
    for (const std::string& file : withoutPicture)
        // A video whose thumbnail is still being made has its say when the answer comes.
        if (!thumbnailing_.count((files.path() / file).string()) &&
            loggedWithoutPicture_.insert((files.path() / file).string()).second)
            log("Media preset without a picture, shown with a stand-in: " + (files.path() / file).string());
    palettes_.setTabButtons(std::move(buttons));
    palettes_.drawPresetLabels();
}

void MediaTab::copyInMediaFiles()
{
    try {
        // Done before the dialog opens, so the layers are cleared even when the user then chooses
        // nothing.
        s_.importer.clearLayers();
        const std::vector<std::string> chosen =
            s_.ctx.prompter.openFiles(kDialogTitle, {}, dialogFilters(kDialogFilter));
        if (!chosen.empty())
            s_.ctx.show.lastDialogPath = chosen.back();
        importMediaFiles(chosen);
    } catch (const std::exception& e) {
        s_.ctx.prompter.message(e.what());
    }
}

void MediaTab::importMediaFiles(const std::vector<std::string>& selection)
{
    if (selection.empty())
        return;
    const fs::path media = folder();
    std::error_code ec;
    if (media.empty() || !fs::is_directory(media, ec)) {
        s_.ctx.prompter.message("Path not found  Show file not Found, Regenerating Directories");
        palettes_.makePalleteDirectories();
        return;
    }
    s_.importer.progress(kWorking);
    // Takes every entry of the folder, whatever its extension, so a prefix carried by a file the
    // tab does not list still counts as used. An error ends the walk without throwing.
    std::vector<std::string> present;
    for (fs::directory_iterator it(media, ec), end; !ec && it != end; it.increment(ec))
        present.push_back(it->path().filename().string());
    std::vector<fs::path> sources(selection.begin(), selection.end());
    // The tab counts the files it lists; another tab open counts the folder's media files.
    FileList listed;
    listed.setPattern(kPattern);
    listed.setPath(media);
    std::string failure;
    for (const MediaImportStep& step : planImport(sources, present, static_cast<std::size_t>(listed.listCount()))) {
        // A refusal concerns one file and the import goes on with the next; a failed copy ends the
        // whole import.
        if (!step.refusal.empty()) {
            s_.ctx.prompter.message(step.refusal);
            continue;
        }
        failure = copyIn(step.source, media, step.target);
        if (!failure.empty()) {
            failure = step.source.filename().string() + ": " + failure;
            break;
        }
        s_.importer.progress(std::string("Working....... Importing ") + step.source.filename().string());
        makeVideoThumbnail(step.target);
    }
    // Closes the working dialog on success and on a failed copy alike, before the failure is
    // shown.
    s_.importer.finished();
    // Files copied before a failure stay; the tab is read again only after a whole import.
    if (!failure.empty()) {
        s_.ctx.prompter.message(failure);
        return;
    }
    readInMediaPresets();
}

void MediaTab::makeVideoThumbnail(const std::string& file)
{
    const fs::path media = folder();
    std::error_code ec;
    fs::create_directories(media / "VideoThumbnails", ec);
    // The thumbnail folder is made even when the file needs no thumbnail or there is no
    // thumbnailer to make one.
    if (isPictureFile(file) || !s_.thumbnailer)
        return;
    const fs::path thumbnail = thumbnailOf(media, file);
    const std::string path = (media / file).string();
    // Entered before the work starts, so that the read at the end of the import finds the video
    // pending and does not log it. That read looks it up by folder and name, so both places must
    // spell the path alike.
    thumbnailing_.insert(path);
    // Runs after this function has returned, hence the copies of file and path. It also holds
    // this, so the tab must outlive its pending thumbnails.
    s_.thumbnailer->makeThumbnail(media / file, thumbnail, [this, file, path](const std::string& error) {
        thumbnailing_.erase(path);
        if (!error.empty()) {
            // Marks the file as logged, so the next read of the tab does not report it a second
            // time.
            loggedWithoutPicture_.insert(path);
            log("No thumbnail for " + file + ", its button shows a stand-in: " + error);
            return;
        }
        readInMediaPresets();
    });
}

} // namespace brillor
