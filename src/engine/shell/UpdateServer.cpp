/*
 * Chooses between the configured and the built-in address and reduces the choice to a base to
 * which callers can append a path.
 */
#include "engine/shell/UpdateServer.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/TextHelpers.h"

namespace brillor {

namespace {

std::optional<std::string> httpsBase(std::string_view given)
{
    const std::string trimmed = trimBlanks(given);
    std::string_view address = trimmed;
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || !equalsIgnoringCase(address.substr(0, scheme.size()), scheme))
        return std::nullopt;
    while (!address.empty() && address.back() == '/')
        address.remove_suffix(1);
    const std::string_view rest = address.substr(scheme.size());
    // A "?" or "#" would swallow the path appended later, so such an address is refused.
    if (rest.empty() || rest.front() == '/' || rest.find_first_of(" ?#") != std::string_view::npos)
        return std::nullopt;
    return std::string(address);
}

} // namespace

std::optional<std::string> updateServerBase(std::string_view configured, std::string_view builtIn)
{
    // A configured address that is not blank but unusable gives none; it does not fall back to the
    // built-in one.
    if (!trimBlanks(configured).empty())
        return httpsBase(configured);
    return httpsBase(builtIn);
}

} // namespace brillor
