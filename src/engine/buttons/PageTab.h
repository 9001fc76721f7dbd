#pragma once
// One page tab: the page folder's name, its caption (name and shortcut in parentheses),
// whether it is the page shown and whether a running button lies on its page.

#include <string>

namespace brillor {

struct PageTab {
    std::string name;
    std::string caption;
    bool selected = false;
    bool hasRunning = false;
};

} // namespace brillor
