#include "engine/core/StoredPath.h"

#include <algorithm>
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (equalsNoCase(entry.path().filename().string(), part))
            return entry.path();
    }
    return folder / part;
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
    if (parts.empty())
        return {};
    for (const std::string& p : parts) {
        if (p == ".." || p.find(':') != std::string::npos)
            return {};
    }
    std::filesystem::path resolved = base;
    for (const std::string& p : parts)
        resolved = matchingEntry(resolved, p);
    return resolved;
}

} // namespace brillor
