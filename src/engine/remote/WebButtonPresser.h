#pragma once

#include <string>

namespace brillor {

// What a browser's button press reaches: the button pages behind the web model.
class WebButtonPresser {
public:
    virtual ~WebButtonPresser() = default;
    // Presses a button: page id, button id, action; answers the failure's text, empty when
    // the press was made.
    virtual std::string pressWebButton(const std::string& pageId, const std::string& buttonId,
                                       const std::string& action) = 0;
};

} // namespace brillor
