#pragma once
// Saving a playback's sequence: the full save with its save modes (which channels go into
// the file), the in-place rewrites of the options and of the trigger mode, and the two small
// readers used by the button pages.

#include "engine/playback/Playback.h"
#include "engine/playback/SequenceData.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

enum class SaveMode : int32_t { Copy = -1, Default = 0, PanTiltOnly = 1, ColorGoboOnly = 2 };

struct SaveSequenceRequest {
    bool DoNotAskMe = false;        // no file dialog
    int32_t playBackToSaveTo = 0;   // the playback number stored in the file; 0 none
    std::string autoPlay;           // trigger text: "0", "1", empty keeps the present mode, else "2"
    int32_t saveMode = 0;           // SaveMode; -1 with a file name override saves a copy
    std::string fileNameOverride;
    bool updateOnly = false;        // overwrite an existing file without asking
    std::vector<std::string> theCollection; // role words to save; when not empty it replaces the mode
    std::string currentPage = "Page 1";     // the button page shown
};

struct SaveSequenceResult {
    bool saved = false;
    // The operator cancelled the file dialog or would not replace an existing file, or
    // there was no file name to save under: nothing was written.
    bool cancelled = false;
    std::filesystem::path file;
    // A new file: the button page places a button for the file's base name.
    bool placeNewButton = false;
    // The sequence's preset events, written beside it from the desk's event list.
    std::filesystem::path presetEventsFile;
    // What the operator is to be told; empty when nothing.
    std::string message;
};

// The full save. Asks through the context's prompter (never call it from a tick).
// A button name (fileNameOverride) is a file in the page folder (a copy: the show's
// sequence folder) and nowhere else: a name with a separator, "." or "..", or one that
// would resolve outside that folder through a link, is refused with a message.
SaveSequenceResult saveSequence(Playback& p, const SaveSequenceRequest& request);

// The sequence as the full save writes it, with its effects on the show: channels that the
// save mode or role list leaves out are released (owner 0; a role list also zeroes their live
// level), and step values outside 0..255 become 0 in memory. Only channels this playback owns
// are stored; every other channel is 0 in every step and in the mask.
SequenceData sequenceForSave(Playback& p, int32_t saveMode, const std::vector<std::string>& theCollection,
                             int32_t playBackToSaveTo, const std::string& triggerText);

// Rewrites the options of the loaded file in place (flags, mode texts, fade-from-current
// times), levels untouched; refused when the file's step or universe count is not the
// playback's. Returns an error text, empty on success or when no file is loaded.
std::string saveUseSequenceFadetime(Playback& p);
// Rewrites the trigger mode text of the loaded file. Returns the operator's error text.
std::string SaveUseSequenceFadetimeShort(Playback& p);

// Whether the loaded file fades in from the current output; with setStatus the playback
// takes that setting. A file that cannot be read gives false and changes nothing.
bool getFadeStatus(Playback& p, bool setStatus);

// The playback number a sequence file was saved for (see SequenceFile::checkPlaybackNumber).
int32_t checkPlaybackNumber(const std::filesystem::path& fileToCheck);

} // namespace brillor
