#pragma once
// The program's version and the texts built from it (splash, About, captions).

#include <string>

namespace brillor {

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;

    // "Version 4.6.2": the splash's and About's label.
    std::string versionLabel() const;
    // "Brillor Stage Lighting Controller No DMX Output 4.6.2"
    std::string noOutputCaption() const;
    // "4.6.2" as every caption and status text shows it, the same as the About box's.
    std::string captionNumber() const;
};

// Parses "major.minor.revision" (missing parts 0).
ProgramVersion parseProgramVersion(const std::string& text);

} // namespace brillor
