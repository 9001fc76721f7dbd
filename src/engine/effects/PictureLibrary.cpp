/*
 * Reads, fills and empties one library folder. list, drop and remove get the directory from
 * folder(), which makes it when it is missing, and they give up with its error text when the
 * returned path is empty. Nothing is kept between calls: list goes through the folder afresh, so a
 * caller lists again to see the result of a drop or a removal. The failures tested for come back
 * as text for the operator, and an empty text means there is nothing to report.
 */
#include "engine/effects/PictureLibrary.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/core/Trash.h"
#include "engine/effects/PictureDecoder.h"
#include "engine/palettes/FileList.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace brillor {

namespace {

// Binary mode keeps line-ending translation away from the picture bytes. error is written on
// failure but never cleared, so it must be empty on entry; callers test it instead of the result,
// because an empty file also gives an empty string.
std::string readAll(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        error = "cannot read " + file.string();
    return bytes;
}

std::string joinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

PictureLibrary::PictureLibrary(LibraryKind kind, std::filesystem::path programFolder)
    : kind_(kind), programFolder_(std::move(programFolder))
{
}

std::filesystem::path PictureLibrary::folder(std::string* error) const
{
    const char* stored = kind_ == LibraryKind::Still ? "images\\MatrixImages" : "images\\MatrixGIFs";
    std::filesystem::path path = resolveStoredPath(programFolder_, stored);
    std::error_code ec;
    // The directory is tested once more after the creation step, so a path is returned only when a
    // directory is really there.
    if (path.empty() || (!std::filesystem::is_directory(path, ec) && !std::filesystem::create_directories(path, ec)) ||
        !std::filesystem::is_directory(path, ec)) {
        if (error)
            *error = "cannot make the folder " + (programFolder_ / "images").string() +
                     (ec ? ": " + ec.message() : std::string());
        return {};
    }
    return path;
}

std::string PictureLibrary::tooLargeMessage(const std::string& name) const
{
    return " FILE: " + (folder() / name).string() + kTooLargeTail;
}

LibraryListing PictureLibrary::list(PictureDecoder& decoder) const
{
    LibraryListing listing;
    const std::filesystem::path dir = folder(&listing.error);
    if (dir.empty())
        return listing;
    FileList files;
    files.setPattern("*");
    files.setPath(dir);
    std::vector<std::string> notPictures, tooLarge, unreadable;
    for (const std::string& name : files.entries()) {
        if (name.empty() || isSaveTemporaryName(name))
            continue;
        const std::filesystem::path file = dir / name;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec) {
            unreadable.push_back(name);
            continue;
        }
        // The size is tested before the read, so an oversized still picture is neither loaded nor
        // decoded. 49999 bytes pass and 50000 do not; animated pictures have no limit here.
        if (kind_ == LibraryKind::Still && size >= kStillPictureLimit) {
            tooLarge.push_back(name);
            continue;
        }
        std::string readError;
        const std::string bytes = readAll(file, readError);
        if (!readError.empty()) {
            unreadable.push_back(name);
            continue;
        }
        std::optional<DibBuffer> picture = decoder.decode(bytes);
        if (!picture) {
            notPictures.push_back(name);
            continue;
        }
        listing.entries.push_back({name, std::move(*picture)});
    }
    std::string status;
    // Groups without names add nothing. Two text files and one big picture give "Not listed:
    // a.txt, b.txt (not pictures); c.bmp (50000 bytes or more)".
    auto add = [&status](const std::vector<std::string>& names, const char* why) {
        if (!names.empty())
            status += (status.empty() ? "Not listed: " : "; ") + joinNames(names) + why;
    };
    add(notPictures, " (not pictures)");
    add(tooLarge, " (50000 bytes or more)");
    add(unreadable, " (cannot be read)");
    listing.status = status;
    return listing;
}

std::string PictureLibrary::drop(const std::vector<std::filesystem::path>& dropped) const
{
    if (dropped.empty())
        return {};
    const std::filesystem::path& from = dropped.front();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(from, ec))
        return std::string(kErrorInFileDrop) + from.string() + " is not a file";
    const std::string name = from.filename().string();
    std::string error;
    const std::filesystem::path dir = folder(&error);
    if (dir.empty())
        return kErrorInFileDrop + error;
    const std::uintmax_t size = std::filesystem::file_size(from, ec);
    if (ec)
        return kErrorInFileDrop + ec.message();
    if (kind_ == LibraryKind::Still && size >= kStillPictureLimit)
        return tooLargeMessage(name);
    // The bytes are not decoded here, so a file that is no picture is still copied in, and list
    // names it later. The source is read whole and closed before the write, so a file dropped from
    // the library folder itself does no harm.
    const std::string bytes = readAll(from, error);
    if (!error.empty())
        return kErrorInFileDrop + error;
    // A crash or a full disk mid-copy leaves the library file of that name whole.
    error = writeFileAtomically(dir / name, bytes);
    if (!error.empty())
        return kErrorInFileDrop + error;
    return {};
}

std::string PictureLibrary::remove(const std::string& name, Trash& trash) const
{
    // An empty name must stop here: joined to the folder it would give the folder's own path, and
    // the whole library would go to the trash.
    if (name.empty())
        return std::string(kErrorDeletingFile) + "no file is selected";
    std::string error;
    const std::filesystem::path dir = folder(&error);
    if (dir.empty())
        return kErrorDeletingFile + error;
    const std::filesystem::path file = dir / name;
    std::error_code ec;
    const std::filesystem::perms perms = std::filesystem::status(file, ec).permissions();
    if (ec)
        return kErrorDeletingFile + (": " + name + " " + ec.message());
    // On POSIX systems moving a file needs write access to its folder, not to the file, so the
    // move alone need not stop at a read-only file.
    if ((perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return kErrorDeletingFile + (": " + name + " is read-only");
    error = trash.deleteToRecycleBin(file);
    if (!error.empty())
        return kErrorDeletingFile + (": " + error);
    return {};
}

} // namespace brillor
