/*
 * Checks a sequence name, or each piece of a path, and answers with the first problem as a message
 * for the operator, empty when there is none. The tests run from blank names through forbidden
 * characters and reserved names to storage in Windows-1252.
 */
#include "engine/show/SequenceName.h"

#include "engine/core/Ansi.h"
#include "engine/core/ReservedNames.h"

#include <algorithm>

namespace brillor {

namespace {

// Takes the byte as unsigned: where char is signed, bytes from 0x80 up would be negative and count
// as control characters.
bool forbidden(unsigned char c)
{
    return c < 0x20 || c == 0x7f || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string sequenceNameProblem(std::string_view name)
{
    if (name.find_first_not_of(' ') == std::string_view::npos)
        return "Please enter a name for the sequence.";
    // Checked before the name is quoted: a control character would garble the message.
    if (name == "." || name == ".." || std::any_of(name.begin(), name.end(), forbidden))
        return "A sequence name cannot be \".\" or \"..\" nor hold \\ / : * ? \" < > | or control characters. "
               "Please enter another name.";
    if (isReservedFolderNameInAnyCase(name))
        return "The name \"" + std::string(name) + "\" cannot name a sequence: " + kReservedNameRule;
    if (const std::string problem = ansiStorageProblem(name, kSequenceNameMaxBytes); !problem.empty())
        return "The name \"" + std::string(name) + "\" " + problem +
               ". Sequence names are stored in Windows-1252: please try a different name.";
    return {};
}

std::string sequencePathProblem(std::string_view path)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find_first_of("\\/", start);
        // For the last piece end is npos and substr stops at the end of the text. "A/" leaves an
        // empty last piece and is refused.
        const std::string problem = sequenceNameProblem(path.substr(start, end - start));
        if (!problem.empty() || end == std::string_view::npos)
            return problem;
        start = end + 1;
    }
}

} // namespace brillor
