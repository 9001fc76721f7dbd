#pragma once

namespace brillor {

// What start-up and quit ask of the button pages window.
class ButtonPagesService {
public:
    virtual ~ButtonPagesService() = default;
    virtual void startButtonTimer() = 0;
    virtual void stopWebServer() = 0;
};

} // namespace brillor
