// Writes the big show of the whole-program benchmarks (bench/BigShowFolder.h: 64 universes,
// 1,000 heads, sixteen sequences on Page 1) into a program folder, filled first from the
// shipped files, so that the real program can be run and measured on it:
//
//   gen_big_show <share/brillor folder> <program folder> [web port] [long]
//   brillor --home <program folder>
//
// The sixteen sequences are started by pressing them (the web remote: /CGI/BUTTONCLICK.ASP
// with PageID=1 and ButtonID=1 to 16). With "long" each holds 1,000 steps and page 1 is in
// Stack mode; the channel printed is the one the sixteenth holds at one level throughout.

#include "BigShowFolder.h"
#include "engine/show/ProgramFolder.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: gen_big_show <share/brillor folder> <program folder> [web port] [long]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const int32_t port = argc > 3 ? std::atoi(argv[3]) : 8080;
    if (std::string e = brillor::prepareProgramFolder(folder, argv[1]); !e.empty()) {
        std::cerr << e << "\n";
        return 1;
    }
    brillor::bench::BigShow show;
    show.longSequences = argc > 4 && std::string(argv[4]) == "long";
    if (std::string e = brillor::bench::writeBigShow(folder, port, show); !e.empty()) {
        std::cerr << e << "\n";
        return 1;
    }
    std::cout << "pressed channel " << show.pressedChannel << "\n";
    return 0;
}
