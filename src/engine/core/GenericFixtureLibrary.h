#pragma once
// The fixture profiles shipped with the program, in share/brillor/Fixtures/Generic: plain
// generic fixtures (dimmer, pars, moving head, scanner, strobe, fog machine, pixel bar)
// written by the program's own profile writer. tools/gen_fixture_library writes them; a
// test regenerates them and compares with the shipped files.

#include "engine/core/ClsFixture.h"
#include "engine/core/ProfileEditorFields.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

struct LibraryProfile {
    std::string maker;    // subfolder of the Fixtures folder
    std::string fileName; // file name in it
    ProfileEditorFields fields;
    std::shared_ptr<ClsFixture> profile; // value ranges under channel index k + 1
};

// The shipped profiles, as the editor would hold them before saving.
std::vector<LibraryProfile> genericFixtureProfiles();

// Writes every shipped profile below fixturesFolder (one subfolder per maker). Returns an
// error text, empty on success.
std::string writeGenericFixtureLibrary(const std::filesystem::path& fixturesFolder);

} // namespace brillor
