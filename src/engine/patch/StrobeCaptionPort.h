#pragma once
// The strobe-all button's caption, which says whether a press strobes the stage's selection
// or every fixture.

namespace brillor {

class StrobeCaptionPort {
public:
    virtual ~StrobeCaptionPort() = default;
    virtual void setStrobeCaptions(bool selected) = 0;
};

} // namespace brillor
