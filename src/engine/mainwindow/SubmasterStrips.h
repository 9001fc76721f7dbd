#pragma once
// The playback submaster panel: one fader strip per playback window.

#include <cstdint>
#include <string>

namespace brillor {

class SubmasterStrips {
public:
    virtual ~SubmasterStrips() = default;
    // Shows a strip for the playback; nothing changes when it is shown already.
    virtual void loadAnotherFader(int32_t playBackNumber, const std::string& chaserName,
                                  const std::string& chaserNumber) = 0;
};

} // namespace brillor
