// Writes the 3D view's default pictures and cube model into a program folder's defaults:
// build-debug/gen_scene_pictures share/brillor
#include "engine/visualizer/DefaultScenePictures.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_scene_pictures FOLDER\n";
        return 2;
    }
    const auto problems = brillor::writeMissingScenePictures(argv[1]);
    for (const std::string& p : problems)
        std::cerr << p << '\n';
    return problems.empty() ? 0 : 1;
}
