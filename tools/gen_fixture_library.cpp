// Writes the shipped generic fixture profiles into a Fixtures folder:
//   gen_fixture_library share/brillor/Fixtures
// The output is committed; a test checks that it still matches what the writer makes.

#include "engine/core/GenericFixtureLibrary.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_fixture_library FIXTURES_FOLDER\n";
        return 2;
    }
    const std::string error = brillor::writeGenericFixtureLibrary(argv[1]);
    if (!error.empty()) {
        std::cerr << "gen_fixture_library: " << error << '\n';
        return 1;
    }
    return 0;
}
