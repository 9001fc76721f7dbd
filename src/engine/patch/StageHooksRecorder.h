/*
 * Records the calls made on it as text lines in one list, in the order they arrive, so that a
 * caller can check afterwards what was asked. Questions are answered from flags set beforehand and
 * leave no line. Log texts and Fixture List loads go to members of their own, and nothing here
 * empties any of these records.
 */
#pragma once
// Stands in for the windows and the models around the stage view: keeps each call as one
// line of text ("selectListRow 2 1") and answers the questions from its public flags.

#include "engine/patch/StageHooks.h"

#include <string>
#include <vector>

namespace brillor {

class StageHooksRecorder : public StageHooks,
                           public StrobeCaptionPort,
                           public PlaybackRunningPort,
                           public LayerButtonsPort {
public:
    // All three references lead back to this object, so calls made through the peers mix with the
    // stage hooks in one ordered list. The recorder must outlive the StagePeers it hands out.
    StagePeers peers() { return StagePeers{*this, *this, *this}; }
    std::vector<std::string> calls;
    bool listPressed = false;
    bool locateMode = false;
    bool playbackRunning = false;

    // The flag goes through n() as an integer, so true is written as 1 and false as 0.
    void selectListRow(int32_t row, bool selected) override { add("selectListRow " + n(row) + " " + n(selected)); }
    bool fixtureListPressed() const override { return listPressed; }
    bool findFixtureMode() const override { return locateMode; }
    void highLightFixture(int32_t fixture) override { add("highLightFixture " + n(fixture)); }
    void checkGroupSelected(int32_t group) override { add("checkGroupSelected " + n(group)); }
    void CheckHighLight() override { add("CheckHighLight"); }
    void showFixturePopup(bool matrixPixel) override { add("showFixturePopup " + n(matrixPixel)); }
    void showGroupsPopup() override { add("showGroupsPopup"); }
    void editFixtureProperties(int32_t fixture) override { add("editFixtureProperties " + n(fixture)); }
    void refreshButtons() override { add("refreshButtons"); }
    void selectionStepped() override { add("selectionStepped"); }
    // The line is the caption itself, not the method's name, so called() must be given "Strobe
    // Selected" or "Strobe All".
    void setStrobeCaptions(bool selected) override { add(selected ? "Strobe Selected" : "Strobe All"); }
    void refreshShape(int32_t listSelected) override { add("refreshShape " + n(listSelected)); }
    void updateSelectedFixture3d(int32_t fixture) override { add("updateSelectedFixture3d " + n(fixture)); }
    bool playBackRunning() const override { return playbackRunning; }
    void showProgramWarning() override { add("showProgramWarning"); }
    // The name is appended as it is; an empty one leaves the line ending in a blank.
    void editMatrix(const std::string& matrixName) override { add("editMatrix " + matrixName); }
    void deleteMatrix() override { add("deleteMatrix"); }
    void refreshCurrentLayer() override { add("refreshCurrentLayer"); }
    void programmingMode() override { add("programmingMode"); }
    void changeButtonColors(const std::string& layer) override { add("changeButtonColors " + layer); }
    // Kept apart from the calls: the log's lines and the Fixture List's loads.
    void log(const std::string& text) override { logged.push_back(text); }
    void loadFixtureList() override { ++fixtureListLoads; }
    std::vector<std::string> logged;
    int fixtureListLoads = 0;

    // The whole line must be equal: "selectListRow 2" does not find "selectListRow 2 1". For the
    // order or number of calls, read the list itself.
    bool called(const std::string& line) const
    {
        for (const std::string& c : calls)
            if (c == line)
                return true;
        return false;
    }

private:
    static std::string n(int32_t v) { return std::to_string(v); }
    void add(std::string line) { calls.push_back(std::move(line)); }
};

} // namespace brillor
