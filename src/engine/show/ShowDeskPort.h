#pragma once
// What a show's load, clear and new show ask of the programming desk.

namespace brillor {

class ShowDeskPort {
public:
    virtual ~ShowDeskPort() = default;
    // The desk's answers to the clear-sequence question.
    virtual void clearSequenceDetails() = 0;
    virtual void showCurrentPlaybackName() = 0;
    // A new show starts on a new, current playback: the desk's "NEW Playback" pressed.
    virtual void pressNewPlayback() = 0;
};

} // namespace brillor
