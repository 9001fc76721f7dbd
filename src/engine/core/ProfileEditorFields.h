#pragma once
// What the fixture profile editor shows beside its working profile: the name and channel
// count boxes, the channel grid's role column and the type-wide boxes. The profile writer
// reads these values (not the working profile) for the fields the editor's boxes own, and
// the loaders and the DDL import fill them.

#include <string>
#include <vector>

namespace brillor {

struct ProfileEditorFields {
    static constexpr const char* noFixtureType = "Select Fixture Type";

    std::string channelCount;            // "Channels used:" box, as typed
    std::string name;                    // "Fixture Name:" box
    std::vector<std::string> roleNames;  // grid column 1; row r is channel r + 1
    std::string beamAngle;               // "Beam Angle:" box
    std::string panRange;                // "Pan Range:" box
    std::string tiltRange;               // "Tilt Range:" box
    std::string fixtureTypeCaption = noFixtureType; // caption of the fixture type selector
};

} // namespace brillor
