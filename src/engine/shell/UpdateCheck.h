#pragma once
// The update check: fetches the server's "/currentVersion.ini" (at most versionFileLimit
// bytes, kept in memory), compares the release it names with the program's own version
// and says what the operator is told. Nothing is downloaded to disk and nothing is run: a
// newer release is only reported.

#include "engine/shell/HttpGet.h"
#include "engine/show/ProgramVersion.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

inline constexpr std::size_t versionFileLimit = 4096;

struct ReleaseNumber {
    int32_t major = 2;
    int32_t minor = 0;
    int32_t revision = 1;
};

// True when the server's release is later than the program's.
bool isNewerRelease(const ReleaseNumber& server, const ProgramVersion& program);

// The release a version file names ([CurrentVersion] theMajor, theMinor, theRev; missing ones
// read as 2, 0 and 1), or none with the reason when a value is not a whole number.
struct ParsedRelease {
    std::optional<ReleaseNumber> release;
    std::string reason;
};
ParsedRelease parseVersionFile(std::string_view bytes);

struct UpdateOutcome {
    enum class Kind { NoServer, Newer, UpToDate, NoConnection, Failed, Cancelled };
    Kind kind = Kind::Failed;
    std::string text;  // the message for the operator; empty for Cancelled
    bool show = false; // whether it is shown (a silent check shows only a newer release)
};

// What a finished request of the version file comes to.
UpdateOutcome updateOutcome(const HttpReply& reply, const ProgramVersion& program, bool silent);

class UpdateCheck {
public:
    UpdateCheck(HttpGet& http, ProgramVersion program) : http_(http), program_(program) {}
    // Ends a check under way without calling its done (whose owner may be gone).
    ~UpdateCheck()
    {
        done_ = nullptr;
        cancel();
    }
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Checks against the server's base address; without one, done hears NoServer at once and
    // nothing is sent. A check under way is cancelled first.
    void start(const std::optional<std::string>& serverBase, bool silent,
               std::function<void(const UpdateOutcome&)> done);
    // Ends the check under way; its done hears Cancelled (with nothing to show).
    void cancel();
    bool running() const { return running_; }

private:
    HttpGet& http_;
    ProgramVersion program_;
    bool running_ = false;
    std::function<void(const UpdateOutcome&)> done_;
};

} // namespace brillor
