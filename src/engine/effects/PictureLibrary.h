#pragma once
// The matrix editor's two picture libraries, folders in the program folder: still pictures
// for the picture effect (images/MatrixImages, files under 50,000 bytes) and animated GIFs
// (images/MatrixGIFs). A listing reads every file and decodes it, and never changes the
// folder: what is no picture (or too large) is left out and named on one status line. A drop
// copies the first dropped file in through a temporary name and a rename; a still picture of
// 50,000 bytes or more is refused there. Deleting moves the file to the desktop's trash.

#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class PictureDecoder;
class Trash;

enum class LibraryKind { Still, Animated };

// Still pictures this size or larger are refused.
inline constexpr std::uintmax_t kStillPictureLimit = 50000;
inline constexpr const char* kTooLargeTail = "  This File Is too large, reduce resolution and then try again.";
inline constexpr const char* kErrorInFileDrop = "Error in file drop: ";
inline constexpr const char* kErrorDeletingFile = "error deleting file";

struct LibraryEntry {
    std::string name;   // file name with extension
    DibBuffer picture;  // decoded (an animated picture's first image)
};

struct LibraryListing {
    std::vector<LibraryEntry> entries; // by file name, letter case ignored
    std::string status;                // the files left out, or empty
    std::string error;                 // the folder could not be made or read
};

class PictureLibrary {
public:
    PictureLibrary(LibraryKind kind, std::filesystem::path programFolder);

    LibraryKind kind() const { return kind_; }
    // images/MatrixImages or images/MatrixGIFs under the program folder, each part matched
    // ignoring letter case; made when missing. Empty (error set) when it cannot be made.
    std::filesystem::path folder(std::string* error = nullptr) const;

    LibraryListing list(PictureDecoder& decoder) const;
    // The message for the operator, empty when the first dropped file was copied.
    std::string drop(const std::vector<std::filesystem::path>& dropped) const;
    // Moves the named library file to the trash; a read-only file stays. The message for the
    // operator ("error deleting file" and the cause), empty on success.
    std::string remove(const std::string& name, Trash& trash) const;

    // " FILE: <folder>/<name>  This File Is too large, ..." for a still picture.
    std::string tooLargeMessage(const std::string& name) const;

private:
    LibraryKind kind_;
    std::filesystem::path programFolder_;
};

} // namespace brillor
