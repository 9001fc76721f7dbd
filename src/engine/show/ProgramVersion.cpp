/*
 * Parses a dotted version text into three numbers and builds the label and captions from them.
 */
#include "engine/show/ProgramVersion.h"

#include <sstream>

namespace brillor {

std::string ProgramVersion::versionLabel() const
{
    return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

std::string ProgramVersion::captionNumber() const
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

std::string ProgramVersion::noOutputCaption() const
{
    return "Brillor Stage Lighting Controller No DMX Output " + captionNumber();
}

ProgramVersion parseProgramVersion(const std::string& text)
{
    ProgramVersion v;
    int* parts[] = {&v.major, &v.minor, &v.revision};
    std::istringstream in(text);
    std::string field;
    for (int i = 0; i < 3 && std::getline(in, field, '.'); ++i) {
        // An empty, non-numeric or overflowing part becomes 0 and parsing goes on, so "4.x.2"
        // gives 4.0.2; a fourth part is not read.
        try {
            *parts[i] = std::stoi(field);
        } catch (...) {
            *parts[i] = 0;
        }
    }
    return v;
}

} // namespace brillor
