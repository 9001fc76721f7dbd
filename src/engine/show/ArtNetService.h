#pragma once

namespace brillor {

class ArtNetService {
public:
    virtual ~ArtNetService() = default;
    // Ends Art-Net output (on the way out).
    virtual void endArtNet() = 0;
};

} // namespace brillor
