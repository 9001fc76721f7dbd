/*
 * Parses advice text and carries it out on the file system. followSwapAdvice takes the text line
 * by line, stepsOf drops the lead-in, one regular expression splits the rest into removals and a
 * renaming, and quotedIn lists the paths to remove. Unreadable steps become a gtest failure and
 * the loop goes on with the next line.
 */
#include "support/SwapAdvice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <vector>

namespace brillor::test {
namespace fs = std::filesystem;

namespace {

std::vector<std::string> quotedIn(const std::string& text)
{
    static const std::regex quoted("\"([^\"]*)\"");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

// The steps of a line: what follows the first ": " outside quotes.
std::string stepsOf(const std::string& line)
{
    // A ": " inside quotes is passed over, so - "a: b": remove "c". yields remove "c".
    bool inQuotes = false;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && line[i] == ':' && line[i + 1] == ' ')
            return line.substr(i + 2);
    }
    return {};
}

} // namespace

int followSwapAdvice(const std::string& text)
{
    static const std::regex steps(R"re(^(?:remove ((?:"[^"]*"(?:, | and )?)+))?(?:(?:, then )?rename "([^"]*)" to "([^"]*)")?\.$)re");
    int done = 0;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        if (!line.starts_with("- "))
            continue;
        const std::string said = stepsOf(line);
        std::smatch match;
        if (said == "nothing to do.") {
            ++done;
            continue;
        }
        // Both halves of the pattern are optional, so a bare "." matches it; the last test rejects
        // that.
        if (said.empty() || !std::regex_match(said, match, steps) || (!match[1].matched && !match[2].matched)) {
            ADD_FAILURE() << "cannot be followed: " << line;
            continue;
        }
        // remove_all returns 0 for a path that does not exist, which fails the test.
        for (const std::string& path : quotedIn(match[1]))
            EXPECT_GT(fs::remove_all(path), 0u) << path << " in " << line;
        if (match[2].matched) {
            const fs::path copy = match[2].str();
            std::error_code ec;
            // The new name lands beside the old one: "/x/c" to "d" gives "/x/d".
            fs::rename(copy, copy.parent_path() / match[3].str(), ec);
            EXPECT_FALSE(ec) << ec.message() << " in " << line;
        }
        ++done;
    }
    return done;
}

} // namespace brillor::test
