#include "engine/playback/clsEventEngine.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/StoredPath.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/StepCommand.h"

#include <cmath>
#include <stdexcept>

namespace brillor {

namespace {

constexpr const char* kWhere = ") in procedure readAndExecuteEventString of Class Module clsEventEngine";
constexpr const char* kNoSubmasters =
    "DMX input events \"Submaster\" and \"Sub & Go\" are not carried out: there are no submaster faders";

struct CommandError : std::runtime_error {
    CommandError(int32_t n, const std::string& text) : std::runtime_error(text), number(n) {}
    int32_t number;
};

// Rounded to one decimal, halves to even, as the fader takes it.
double oneDecimal(double value)
{
    return roundHalfEven(value * 10.0) / 10.0;
}

// A stored file name that resolved to nothing is the command's error.
std::filesystem::path fileOrError(std::filesystem::path file, const std::string& stored)
{
    if (file.empty())
        throw CommandError(52, "Bad file name: " + stored);
    return file;
}

// A file stored in a step command under folder: a path relative to it, or a full path
// through a folder of its name (the part after the last such folder is taken, whichever
// separator the path uses); empty when it leaves folder.
std::filesystem::path storedFileUnder(const std::filesystem::path& folder, std::string_view stored)
{
    std::string text(stored);
    const std::string name = folder.filename().string();
    for (const std::string& marker : {name + "\\", name + "/"}) {
        const std::size_t at = text.rfind(marker);
        if (at != std::string::npos && (at == 0 || text[at - 1] == '\\' || text[at - 1] == '/')) {
            text = text.substr(at + marker.size());
            break;
        }
    }
    return resolveStoredPath(folder, text);
}

} // namespace

std::filesystem::path clsEventEngine::sequenceFileOf(std::string_view stored) const
{
    return storedFileUnder(host_.sequencesFolder(), stored);
}

std::filesystem::path clsEventEngine::mediaFileOf(std::string_view stored) const
{
    return storedFileUnder(host_.palettesFolder(), stored);
}

void clsEventEngine::readAndExecuteEventString(std::string_view theString, int32_t theplayback,
                                               const std::string& fromSequence)
{
    try {
        execute(theString, theplayback, fromSequence);
    } catch (const CommandError& e) {
        host_.logError("Error " + std::to_string(e.number) + " (" + e.what() + kWhere);
    } catch (const std::exception& e) {
        host_.logError(std::string("Error 5 (") + e.what() + kWhere);
    }
}

void clsEventEngine::execute(std::string_view theString, int32_t theplayback, const std::string& fromSequence)
{
    const StepCommandFields f = splitStepCommand(theString);
    const std::string& name = f.field[1];
    const double third = leadingNumber(f.field[2]);
    const int32_t n = third > 0 ? roundHalfEven(third) : theplayback;
    const std::string p = f.field[3].empty() ? std::string("0") : f.field[3];
    const std::string codeText = trimBlanks(f.field[0]);
    double codeValue = 0;
    try {
        codeValue = strictNumber(codeText);
    } catch (const std::exception&) {
        throw CommandError(13, "Type mismatch");
    }

    bool refresh = false;
    if (codeValue == 0) {
        host_.stopLoadedSequence(n);
        refresh = true;
    } else if (codeValue == 1) {
        host_.playLoadedSequence(n, true, true, false);
        refresh = true;
    } else if (codeValue == 2) {
        host_.setTimerStatus(n, false);
    } else if (codeValue == 3) {
        host_.loadAndStart(n, fileOrError(sequenceFileOf(name), name));
        refresh = true;
    } else if (codeValue == 4) {
        // No command.
    } else if (codeValue == 5) {
        host_.startSchedule(fileOrError(sequenceFileOf(name), name));
        refresh = true;
    } else if (codeValue == 6 || codeValue == 7) {
        refresh = true;
    } else if (codeValue == 8) {
        if (!fromSequence.empty())
            host_.playMedia(fileOrError(mediaFileOf(name), name), fromSequence,
                            roundHalfEven(host_.getSliderValue(theplayback)), p);
    } else if (codeValue > 8) {
        host_.startAudioMatrix(name, n, roundHalfEven(leadingNumber(p)), roundHalfEven(codeValue), theplayback);
    }
    // Negative and fractional codes below 8 match no command and do nothing.
    if (refresh)
        host_.refreshPageOnly();
}

void clsEventEngine::callEvent(std::string_view eventName, std::string_view chaserToExecuteOn,
                               std::string_view theFilename)
{
    const std::string event = trimBlanks(eventName);
    if (event == "Sequence Shortcut") {
        const int32_t button = host_.findShortcut(trimBlanks(theFilename));
        if (button < 1)
            return;
        host_.setCurrentPlayback(1);
        host_.pressShortcut(button);
    } else if (event == "Stop Sequence Shortcut") {
        int32_t playback = 0;
        // Trimmed as the start trims it, so a row that started a sequence also stops it.
        if (host_.returnIfFilenameIsRunning(trimBlanks(theFilename), playback))
            host_.stopLoadedSequence(playback);
    } else if (event == "Submaster" || event == "Sub & Go") {
        const int32_t faders = host_.submasterCount();
        if (faders < 1) {
            // Said rather than silently dropped: an operator who set up such rows sees why
            // nothing moves.
            host_.logError(kNoSubmasters);
            return;
        }
        const int32_t fader = roundHalfEven(leadingNumber(chaserToExecuteOn));
        if (fader > faders || fader < 1)
            return;
        const double level = leadingNumber(theFilename);
        if (event == "Submaster") {
            host_.setSubmaster(fader, oneDecimal(level / 2.55));
            return;
        }
        if (level == 255) {
            host_.playLoadedSequence(fader, false, false, false);
            host_.setChaseMode(fader, 0, false);
        }
        host_.setSubmaster(fader, oneDecimal(level / 2.54));
    }
}

} // namespace brillor
