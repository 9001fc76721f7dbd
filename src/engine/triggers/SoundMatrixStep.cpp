/*
 * Converts a sound step to its comma-joined command and back; text() and parse() depend on the
 * same field order, so neither can change it alone.
 */
#include "engine/triggers/SoundMatrixStep.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/playback/StepCommand.h"

namespace brillor {

std::optional<std::string> SoundMatrixStep::text() const
{
    if (matrixName.find(',') != std::string::npos)
        return std::nullopt;
    return std::to_string(mode) + "," + matrixName + "," + std::to_string(frontColor) + "," +
           std::to_string(backColor);
}

std::optional<SoundMatrixStep> SoundMatrixStep::parse(const std::string& command, int32_t playback)
{
    try {
        // Split and read exactly as the step-command engine does when the step starts.
        const StepCommandFields f = splitStepCommand(command);
        const double code = strictNumber(trimBlanks(f.field[0]));
        if (!(code > 8))
            return std::nullopt;
        SoundMatrixStep step;
        step.mode = roundHalfEven(code);
        step.matrixName = f.field[1];
        const double front = leadingNumber(f.field[2]);
        // The third field of "10,Wall,0,255" is 0, so on playback 3 frontColor becomes 3.
        step.frontColor = front > 0 ? roundHalfEven(front) : playback;
        step.backColor = roundHalfEven(leadingNumber(f.field[3].empty() ? std::string("0") : f.field[3]));
        return step;
    } catch (const std::exception&) {
        // Anything thrown while a field is read or rounded ends here, so callers get no step
        // instead of an exception.
        return std::nullopt;
    }
}

} // namespace brillor
