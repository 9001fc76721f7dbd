#pragma once
// Where the program folder (settings, shows, sequences, fixture library) lives, and its
// first-start fill from the installed defaults.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

// --home DIR (or --home=DIR) wins, then $BRILLOR_HOME, then $XDG_DATA_HOME/brillor,
// then $HOME/.local/share/brillor. Environment values are passed in (empty = unset).
std::filesystem::path resolveProgramFolder(const std::vector<std::string>& args, const std::string& brillorHome,
                                           const std::string& xdgDataHome, const std::string& home);

// The subfolders every program folder has.
const std::vector<std::string>& programSubfolders();

// Creates the folder and its subfolders. A brand-new folder (missing or empty) is filled
// from defaults; a marker file in the folder records that first fill, and later starts
// copy nothing, so a file the operator removed or the program set aside (zel.ini after a
// failed start, the demo show) never comes back. A first fill that was cut short is
// finished at the next start, without overwriting anything. Returns an error text, empty
// on success.
std::string prepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& defaults);

// The marker of the first fill.
inline constexpr const char* kDefaultsFillMarkerName = ".defaults-filled";
std::filesystem::path defaultsFillMarker(const std::filesystem::path& folder);

} // namespace brillor
