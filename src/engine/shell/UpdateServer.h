#pragma once
// The base address of the maker's server for the update check and the feedback form: zel.ini
// [Update] "Server", else the one the program was built with. Only an https:// address with
// a host counts; anything else means no server, and nothing is sent.

#include <optional>
#include <string>
#include <string_view>

namespace brillor {

inline constexpr std::string_view noUpdateServerText = "No update server is set.";

// The usable base address (without a trailing "/"), or none.
std::optional<std::string> updateServerBase(std::string_view configured, std::string_view builtIn);

} // namespace brillor
