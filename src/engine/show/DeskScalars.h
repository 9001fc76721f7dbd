#pragma once
// Program-wide values of the desk's tools that start-up sets before any window uses
// them (strobe, shapes, DMX record, stage view colours, shortcut button size). Held by
// Context; each tool reads and changes its own.

#include <cstdint>

namespace brillor {

struct DeskScalars {
    int32_t adjustPropertyIndex = 0;
    int32_t strobeChaseIndex = 0;
    int32_t selectedFixtureStart = 0;
    int32_t selectedFixtureEnd = 0;
    bool strobeUseMin = false;
    bool strobeHoldIntensity = false;
    bool strobeHoldRate = false;
    int32_t dmxRecordStartChannel = 0;
    int32_t dmxRecordStopChannel = 0;
    int32_t dmxRecordOffset = 0;
    int32_t shapeStepShift = 0;
    int32_t dmxPilotMode = 0;
    int32_t panRotationStep = 0;
    int32_t tiltRotationStep = 0;
    int32_t shapeFixtureOffset = 0;
    int32_t dmxCardBaseAddress = 0; // 0: no port-I/O card known
    int32_t snapshotState = 0;
    int32_t fixtureWindowBackColor = 16777215; // Windows colour numbers
    int32_t fixtureWindowForeColor = 0;
    int32_t shortcutButtonWidth = 1800; // twips
    int32_t shortcutButtonHeight = 465;
};

} // namespace brillor
