/*
 * Turns a stored relative path into one on this system, or into an empty path when it is refused.
 * The text is split into parts and checked first, then each part is matched against the disk below
 * the folder found for the one before. The containment check comes last, since links can only be
 * followed once the real names are known.
 */
#include "engine/core/StoredPath.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace brillor {

namespace {

char lowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::filesystem::path matchingEntry(const std::filesystem::path& folder, const std::string& part)
{
    std::error_code ec;
    if (std::filesystem::exists(folder / part, ec))
        return folder / part;
    // An unreadable or missing folder yields no entries here instead of throwing, so the part is
    // kept as written.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (equalsNoCase(entry.path().filename().string(), part))
            return entry.path();
    }
    return folder / part;
}

// True when path, with every link in it followed, lies in folder (or is folder). A link
// that leads nowhere is refused too: a file made through it could land anywhere.
bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path realFolder = fs::weakly_canonical(folder, ec);
    if (ec)
        return false;
    fs::path walked;
    for (const auto& part : path) {
        walked /= part;
        // weakly_canonical accepts names that do not exist, so a dangling link would pass as a
        // plain missing name; canonical fails on it.
        if (fs::is_symlink(fs::symlink_status(walked, ec))) {
            (void)fs::canonical(walked, ec);
            if (ec)
                return false;
        }
    }
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto f = realFolder.begin();
    auto r = real.begin();
    for (; f != realFolder.end(); ++f, ++r) {
        if (f->empty() && std::next(f) == realFolder.end())
            break; // a trailing separator on the folder
        // Comparing whole parts keeps /data/icons2 from counting as inside /data/icons, which a
        // text prefix test would allow.
        if (r == real.end() || *f != *r)
            return false;
    }
    return true;
}

} // namespace

std::filesystem::path resolveStoredPath(const std::filesystem::path& base, std::string_view stored)
{
    std::vector<std::string> parts;
    std::string part;
    auto flush = [&] {
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    };
    for (char ch : stored) {
        if (ch == '\\' || ch == '/')
            flush();
        else
            part.push_back(ch);
    }
    flush();
    if (parts.empty() || base.empty())
        return {};
    // Runs before the disk is searched, so no lookup happens above base.
    for (const std::string& p : parts) {
        if (p == ".." || p.find(':') != std::string::npos)
            return {};
    }
    std::filesystem::path resolved = base;
    for (const std::string& p : parts)
        resolved = matchingEntry(resolved, p);
    if (!staysInside(base, resolved))
        return {};
    return resolved;
}

} // namespace brillor
