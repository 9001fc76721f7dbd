#pragma once
// The palette window's Media tab: the show's pictures and videos (the Misc3 palette folder)
// as buttons after "Add Media Preset", each showing its thumbnail (VideoThumbnails\N.bmp),
// else a picture file itself, else a plain stand-in; and the import behind "Add Media
// Preset", which copies the chosen files in under a free "A1-" .. "Z9-" prefix and has a
// thumbnail made for each video.
//
// Reading never deletes a file: a video whose thumbnail could not be made keeps its file and
// shows the stand-in (logged once). An import never overwrites: each file gets a prefix no
// file of the folder carries, is copied to a temporary name and then linked in under its
// own, and its name loses the characters that would break a step command or a path.

#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class MediaThumbnailer;
class PaletteController;
class ShowContext;

// The windows an import reaches.
class MediaImportPort {
public:
    virtual ~MediaImportPort() = default;
    // The working dialog: shown with (or changed to) a text; closed.
    virtual void progress(const std::string& text) = 0;
    virtual void finished() = 0;
    // Every layer of the video output window cleared, so that no media file is held open.
    virtual void clearLayers() = 0;
};

struct MediaTabServices {
    ShowContext& ctx;
    // Makes video thumbnails; null: none is made.
    MediaThumbnailer* thumbnailer = nullptr;
    MediaImportPort& importer;
};

// One file of an import: where it goes, or why it does not.
struct MediaImportStep {
    std::filesystem::path source;
    std::string target;  // the file name in the Media folder; empty when refused
    std::string refusal; // the message for a refused file
    bool operator==(const MediaImportStep&) const = default;
};

class MediaTab {
public:
    static constexpr const char* kPattern = "*.avi;*.wmv;*.mp4;*.mov;*.jpg;*.mpg;*.png;*.bmp";
    static constexpr const char* kCreateNewCaption = "Add Media Preset";
    static constexpr const char* kCreateNewTip = "Add Media Preset in current catagory";
    static constexpr const char* kDialogTitle = "Copy In Media/Video Files";
    static constexpr const char* kDialogFilter =
        "(*.bmp,*.mp3,*.wav,*.avi,*.mid,*.mpg,*.wmv,*.mov,*.jpg,*.png,*.mp4) Media "
        "files|*.bmp;*.mp4;*.jpg;*.png;*.mov;*.wmv;*.mp3;*.mpg;*.avi;*.wav;*.mid|(*.wav) WAVE files|*.wav|(*.mp3) "
        "MP3 Files|*.mp3|(*.*) All Files|*.*";
    static constexpr const char* kWorking = "Working....... Please Wait";
    static constexpr std::size_t kMaxNameLength = 64;

    // The import takes these (extension, any letter case).
    static bool acceptedForImport(const std::filesystem::path& file);
    // A file whose own picture stands on its button: it gets no thumbnail.
    static bool isPictureFile(const std::filesystem::path& file);
    // The prefix of number n: "A0-" for 0, "A4-" for 4, "B4-" for 14; none from 260 on.
    static std::optional<std::string> prefix(int32_t n);
    // The prefix a file name starts with ("C7-"); empty when it starts with none.
    static std::string prefixOf(std::string_view fileName);
    // The source's name as imported after a prefix: ", : ; \ /" and control characters
    // made "_", cut (extension kept) so that prefix and name stay within 64 characters.
    static std::string importedName(std::string_view sourceName);
    // The files of a selection in order, into a folder holding `present` (file names) of
    // which `listed` are on the tab: numbering starts after the tab's buttons and passes
    // over every prefix and name already there.
    static std::vector<MediaImportStep> planImport(const std::vector<std::filesystem::path>& selection,
                                                   const std::vector<std::string>& present, std::size_t listed);
    // Copies source to folder/target through a temporary file; never replaces a file.
    // Answers the reason when nothing was added.
    static std::string copyIn(const std::filesystem::path& source, const std::filesystem::path& folder,
                              const std::string& target);
    // The buttons of the files listed in the folder (names in order), flowed for the width;
    // withoutPicture collects the videos that show the stand-in.
    static std::map<int32_t, PresetButton> mediaButtons(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& files, int32_t windowWidth,
                                                        std::vector<std::string>* withoutPicture = nullptr);
    static std::filesystem::path thumbnailOf(const std::filesystem::path& folder, const std::string& file);

    MediaTab(PaletteController& palettes, MediaTabServices services) : palettes_(palettes), s_(std::move(services)) {}
    MediaTabServices& services() { return s_; }

    // Opens the tab's folder and reads it; a missing folder is reported and the show's
    // palette folders are made.
    void open();
    // The tab's buttons again from its folder; nothing while the tab is not open.
    void readInMediaPresets();
    // "Add Media Preset": the dialog, then the import of what was chosen.
    void copyInMediaFiles();
    // Imports files (paths); nothing happens for none.
    void importMediaFiles(const std::vector<std::string>& selection);
    // The show's Media folder; empty without a show.
    std::filesystem::path folder() const;

private:
    void makeVideoThumbnail(const std::string& file);
    void log(const std::string& text) const;

    PaletteController& palettes_;
    MediaTabServices s_;
    std::set<std::string> loggedWithoutPicture_;
    // Videos whose thumbnail is being made (paths).
    std::set<std::string> thumbnailing_;
};

} // namespace brillor
