#pragma once
// One undo snapshot of a playback's steps: the step count, the whole step value table
// and the step command texts, copied so that later edits of the playback leave it alone.
// Scene names and step times are not part of it.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class clsUndoElements {
public:
    int32_t theMaxSteps = 0;

    // rowLength is the length of one step's row in theChaserVals (channels + 1).
    void setChaser(int32_t maxSteps, const std::vector<int32_t>& theChaserVals, int32_t rowLength,
                   const std::vector<std::string>& theSceneString)
    {
        theMaxSteps = maxSteps;
        chaserValues_ = theChaserVals;
        rowLength_ = rowLength;
        sceneStrings_ = theSceneString;
    }
    std::vector<int32_t> getChaser() const { return chaserValues_; }
    int32_t chaserRowLength() const { return rowLength_; }
    std::vector<std::string> getSceneString() const { return sceneStrings_; }

private:
    std::vector<int32_t> chaserValues_;
    int32_t rowLength_ = 0;
    std::vector<std::string> sceneStrings_;
};

} // namespace brillor
