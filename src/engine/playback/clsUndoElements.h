#pragma once
// One undo snapshot of a playback's steps: the step count, the step value rows in use
// and the step command texts, copied so that later edits of the playback leave it alone.
// Scene names and step times are not part of it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

class clsUndoElements {
public:
    int32_t theMaxSteps = 0;

    // rowLength is the length of one step's row in theChaserVals (channels + 1).
    // The copies are taken by value, so a caller that builds them hands them over unmoved.
    void setChaser(int32_t maxSteps, std::vector<int32_t> theChaserVals, int32_t rowLength,
                   std::vector<std::string> theSceneString)
    {
        theMaxSteps = maxSteps;
        chaserValues_ = std::move(theChaserVals);
        rowLength_ = rowLength;
        sceneStrings_ = std::move(theSceneString);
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
