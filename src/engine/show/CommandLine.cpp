/*
 * Turns the argument list into a CommandLine in one pass from left to right, and supplies the help
 * text. An option with a value consumes the next argument whatever it looks like, and unknown
 * arguments are passed over. A bad or missing value sets the error text without ending the scan,
 * so a later error replaces an earlier one.
 */
#include "engine/show/CommandLine.h"

#include <charconv>

namespace brillor {

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine c;
    auto value = [&](std::size_t& i) -> const std::string* {
        // Moves i onto the value, so the loop does not read it as an option; when the option is
        // the last argument, it sets the error and answers null.
        if (i + 1 >= args.size()) {
            c.error = args[i] + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version" || a == "-v") {
            c.version = true;
        } else if (a == "--quit-after") {
            if (const std::string* v = value(i)) {
                int ms = 0;
                const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), ms);
                // The number must fill the whole text: "250" is taken, while "250ms", "-5", an
                // empty text and a number too large for int set the error and leave quitAfterMs as
                // it was.
                if (ec != std::errc{} || end != v->data() + v->size() || ms < 0)
                    c.error = "--quit-after needs milliseconds, not \"" + *v + "\"";
                else
                    c.quitAfterMs = ms;
            }
        } else if (a == "--open") {
            if (const std::string* v = value(i))
                c.openWindow = *v;
        } else if (a == "--grab") {
            if (const std::string* v = value(i))
                c.grabFile = *v;
        } else if (a == "--midi") {
            if (const std::string* v = value(i)) {
                if (*v == "jack" || *v == "alsa")
                    c.midiJack = *v == "jack";
                else
                    c.error = "--midi needs alsa or jack, not \"" + *v + "\"";
            }
        } else if (a == "--home") {
            // Skipped here so that the folder is not read as an option.
            ++i; // the program folder: resolveProgramFolder
        }
    }
    return c;
}

std::string commandLineUsage()
{
    return "Usage: brillor [options]\n"
           "  --home DIR          program folder (default $BRILLOR_HOME, else $XDG_DATA_HOME/brillor)\n"
           "  --open NAME         open the window NAME after start-up\n"
           "  --grab FILE.png     save the opened window (else the main window) as the run ends\n"
           "  --quit-after MS     end the run after MS milliseconds, without the quit questions\n"
           "  --midi alsa|jack    the MIDI system (default alsa)\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}

} // namespace brillor
