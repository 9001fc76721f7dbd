#pragma once
// "Move/Copy  Button": copies a button's files from one page of the show to another, then
// offers to take them from the page they came from (a move). The copy lands under temporary
// names and is renamed whole, so a failure leaves no part of it; a name taken on the target
// page gets the next free number ("Chase 2"). The window then shows the target page with
// the new button parked near its bottom-right corner, flashing to be placed.

#include <string>
#include <vector>

namespace brillor {

class ButtonEditCommands;
class NewButtonPlacement;
class PressContext;

class MoveCopyButton {
public:
    MoveCopyButton(PressContext& context, ButtonEditCommands& edit, NewButtonPlacement& placement);

    // The show's pages, by name, numbers among them.
    std::vector<std::string> pages() const;
    // Copies (and, after a Yes, moves) the button; the copy is parked for the operator to
    // place. Answers false when it failed (the operator was told).
    bool moveOrCopy(const std::string& name, const std::string& fromPage, const std::string& toPage);

private:
    PressContext& c_;
    ButtonEditCommands& edit_;
    NewButtonPlacement& placement_;
};

} // namespace brillor
