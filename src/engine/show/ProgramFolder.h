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

// Creates the folder and its subfolders, and copies every file of defaults that the
// folder does not have yet (nothing already there is overwritten). Returns an error text,
// empty on success.
std::string prepareProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& defaults);

} // namespace brillor
