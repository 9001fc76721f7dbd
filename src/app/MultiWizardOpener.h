#pragma once

#include <string>

namespace brillor {

// The sequence buttons' multi-button wizard, opened from the desk in a mode.
class MultiWizardOpener {
public:
    virtual ~MultiWizardOpener() = default;
    virtual void openMultiWizard(const std::string& mode) = 0;
};

} // namespace brillor
