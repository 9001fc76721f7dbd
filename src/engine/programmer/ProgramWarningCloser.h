#pragma once
// The warning that programming while a playback runs is unsafe goes away (CLEAR ALL).

namespace brillor {

class ProgramWarningCloser {
public:
    virtual ~ProgramWarningCloser() = default;
    virtual void unloadProgramWarning() = 0;
};

} // namespace brillor
