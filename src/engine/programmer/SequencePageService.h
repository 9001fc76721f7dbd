#pragma once
// What the programmer's save commands ask of the sequence button pages and of the MASTER
// shortcut panel.

#include <cstdint>
#include <string>

namespace brillor {

class SequencePageService {
public:
    virtual ~SequencePageService() = default;
    // The folder name of the page shown.
    virtual std::string currentPage() const = 0;
    // Sequence buttons in use on the page shown.
    virtual int32_t currentPageButtonCount() const = 0;
    // Parks a newly saved button in the page's New Button Area (unless it has a place and
    // override is false).
    virtual void saveNewButtonPosition(const std::string& /*buttonName*/, bool /*override*/) {}
    // Starts the placement of a new button for the name.
    virtual void setFlashButton(const std::string& buttonName) = 0;
    virtual void refreshCurrentPage() = 0;
    // Offers the control wing's key for the button when it has none.
    virtual void assignBrillorWing(const std::string& buttonName) = 0;
    // MASTER button k back to a free button ("Sequence k", no tool tip, button face).
    virtual void resetMasterButton(int32_t k) = 0;
};

} // namespace brillor
