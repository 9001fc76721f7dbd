/*
 * Turns one request for a small ini file into a single outcome: a kind, a text for the operator
 * and whether to show it. start stores the callback and sends the request; the reply passes
 * through updateOutcome, which sorts out connection and status problems before parseVersionFile
 * reads the numbers and isNewerRelease compares them. Those functions keep no state, so only
 * running_ and done_ tie a reply to the check that asked for it.
 */
#include "engine/shell/UpdateCheck.h"

#include "engine/core/IniFile.h"
#include "engine/shell/UpdateServer.h"

#include <charconv>
#include <string_view>
#include <tuple>

namespace brillor {

namespace {

std::string releaseText(int32_t major, int32_t minor, int32_t revision)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

// The key's value as a whole number in 32 bits, or none.
std::optional<int32_t> wholeNumber(std::string_view text)
{
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses text that merely starts with digits: "2.1" stops at the dot and gives
    // none. A value beyond 32 bits sets ec and gives none too.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

UpdateOutcome outcome(UpdateOutcome::Kind kind, std::string text, bool show)
{
    return UpdateOutcome{kind, std::move(text), show};
}

UpdateOutcome failed(const std::string& reason, bool silent)
{
    return outcome(UpdateOutcome::Kind::Failed, "Could not check for updates: " + reason, !silent);
}

} // namespace

bool isNewerRelease(const ReleaseNumber& server, const ProgramVersion& program)
{
    // The tuples compare from left to right, so server 2.1.0 is later than program 2.0.9, and
    // equal numbers are not newer.
    return std::tie(server.major, server.minor, server.revision) >
           std::tie(program.major, program.minor, program.revision);
}

ParsedRelease parseVersionFile(std::string_view bytes)
{
    ReleaseNumber release;
    const struct {
        const char* key;
        const char* fallback;
        int32_t ReleaseNumber::*field;
    } keys[] = {{"theMajor", "2", &ReleaseNumber::major},
                {"theMinor", "0", &ReleaseNumber::minor},
                {"theRev", "1", &ReleaseNumber::revision}};
    // The first value that is not a whole number ends the loop with a reason, so a half-filled
    // release never gets out.
    for (const auto& k : keys) {
        const std::string text = readIniStringFromBytes(bytes, "CurrentVersion", k.key, k.fallback);
        const auto number = wholeNumber(text);
        if (!number)
            return {std::nullopt, std::string(k.key) + " is not a whole number: \"" + text + "\""};
        release.*k.field = *number;
    }
    return {release, {}};
}

UpdateOutcome updateOutcome(const HttpReply& reply, const ProgramVersion& program, bool silent)
{
    using Kind = UpdateOutcome::Kind;
    switch (reply.kind) {
    case HttpReply::Kind::Cancelled:
        return outcome(Kind::Cancelled, {}, false);
    case HttpReply::Kind::NoConnection:
        return outcome(Kind::NoConnection, " Could not get internet connection.", !silent);
    case HttpReply::Kind::Failed:
        return failed(reply.error, silent);
    case HttpReply::Kind::Answered:
        break;
    }
    if (reply.status < 200 || reply.status > 299)
        return failed("the server answered with status " + std::to_string(reply.status) + ".", silent);
    // This has to be caught before parsing: with no keys to read, the fallbacks would pass for a
    // real release 2.0.1.
    if (reply.body.empty())
        return outcome(Kind::NoConnection, " Could not get internet connection.", !silent);
    const ParsedRelease parsed = parseVersionFile(reply.body);
    if (!parsed.release)
        return failed(parsed.reason, silent);
    const ReleaseNumber& server = *parsed.release;
    const std::string serverText = releaseText(server.major, server.minor, server.revision);
    // A program ahead of the server's release falls through to UpToDate as well.
    if (isNewerRelease(server, program))
        return outcome(Kind::Newer,
                       "A newer version: " + serverText + "  is available." +
                           " Install it the way this program was installed.",
                       true);
    return outcome(Kind::UpToDate,
                   "No Update Needed! You have the latest Version: " +
                       releaseText(program.major, program.minor, program.revision) +
                       " Server Version: " + serverText + ".",
                   !silent);
}

void UpdateCheck::start(const std::optional<std::string>& serverBase, bool silent,
                        std::function<void(const UpdateOutcome&)> done)
{
    // Must come before done_ is replaced, or a Cancelled reply to the old request would reach the
    // new callback.
    cancel();
    if (!serverBase) {
        if (done)
            done(outcome(UpdateOutcome::Kind::NoServer, std::string(noUpdateServerText), !silent));
        return;
    }
    // Both members are set before the request goes out, so that a reply arriving from within get
    // already finds them.
    running_ = true;
    done_ = std::move(done);
    http_.get(*serverBase + "/currentVersion.ini", versionFileLimit, [this, silent](const HttpReply& reply) {
        running_ = false;
        // The callback is moved out and done_ emptied before the call, so that done may start
        // another check without its new callback being wiped afterwards.
        if (auto done = std::move(done_)) {
            done_ = nullptr;
            done(updateOutcome(reply, program_, silent));
        }
    });
}

void UpdateCheck::cancel()
{
    if (running_)
        http_.cancel();
    running_ = false;
}

} // namespace brillor
