/*
 * Connects the stage view to windows that may or may not exist, by turning its virtual hooks into
 * public std::function slots that can be filled at run time. An override does no work of its own:
 * it passes its arguments to its slot through call, or fetches a yes/no answer through ask. A slot
 * holds one handler, so assigning again replaces the former one. Handlers run at once on the
 * caller's thread, and nothing here locks.
 */
#pragma once
// The stage view's hooks as the running program fills them: each window that exists sets
// the calls it answers; an unset call does nothing and an unset question answers false.

#include "engine/patch/StageHooks.h"

#include <functional>

namespace brillor {

// Whatever a handler captures must live as long as the handler stays in its slot; assigning
// nullptr empties the slot again, for instance before a window is destroyed.
class StageHooksRouter : public StageHooks {
public:
    // Rows count from 0 while fixtures count from 1: the selection code sends fixture 5 as row 4.
    std::function<void(int32_t row, bool selected)> onSelectListRow;
    // A true answer keeps Form_MouseDown from sending the rows back to the list.
    std::function<bool()> onFixtureListPressed;
    std::function<bool()> onFindFixtureMode;
    std::function<void(int32_t fixture)> onHighLightFixture;
    std::function<void(int32_t group)> onCheckGroupSelected;
    std::function<void()> onCheckHighLight;
    std::function<void(bool matrixPixel)> onShowFixturePopup;
    std::function<void()> onShowGroupsPopup;
    std::function<void(int32_t fixture)> onEditFixtureProperties;
    std::function<void()> onRefreshButtons;
    std::function<void()> onSelectionStepped;
    std::function<void(bool selected)> onSetStrobeCaptions;
    // Form_MouseUp passes the number of selected fixtures here, not a fixture number.
    std::function<void(int32_t listSelected)> onRefreshShape;
    std::function<void(int32_t fixture)> onUpdateSelectedFixture3d;
    std::function<bool()> onPlayBackRunning;
    std::function<void()> onShowProgramWarning;
    std::function<void(const std::string& matrixName)> onEditMatrix;
    std::function<void()> onDeleteMatrix;
    std::function<void()> onRefreshCurrentLayer;
    std::function<void()> onProgrammingMode;
    std::function<void(const std::string& layer)> onChangeButtonColors;

    void selectListRow(int32_t row, bool selected) override { call(onSelectListRow, row, selected); }
    bool fixtureListPressed() const override { return ask(onFixtureListPressed); }
    bool findFixtureMode() const override { return ask(onFindFixtureMode); }
    void highLightFixture(int32_t fixture) override { call(onHighLightFixture, fixture); }
    void checkGroupSelected(int32_t group) override { call(onCheckGroupSelected, group); }
    void CheckHighLight() override { call(onCheckHighLight); }
    void showFixturePopup(bool matrixPixel) override { call(onShowFixturePopup, matrixPixel); }
    void showGroupsPopup() override { call(onShowGroupsPopup); }
    void editFixtureProperties(int32_t fixture) override { call(onEditFixtureProperties, fixture); }
    void refreshButtons() override { call(onRefreshButtons); }
    void selectionStepped() override { call(onSelectionStepped); }
    void setStrobeCaptions(bool selected) override { call(onSetStrobeCaptions, selected); }
    void refreshShape(int32_t listSelected) override { call(onRefreshShape, listSelected); }
    void updateSelectedFixture3d(int32_t fixture) override { call(onUpdateSelectedFixture3d, fixture); }
    bool playBackRunning() const override { return ask(onPlayBackRunning); }
    void showProgramWarning() override { call(onShowProgramWarning); }
    void editMatrix(const std::string& matrixName) override { call(onEditMatrix, matrixName); }
    void deleteMatrix() override { call(onDeleteMatrix); }
    void refreshCurrentLayer() override { call(onRefreshCurrentLayer); }
    void programmingMode() override { call(onProgrammingMode); }
    void changeButtonColors(const std::string& layer) override { call(onChangeButtonColors, layer); }

private:
    // The slot is tested first because invoking an empty std::function throws
    // std::bad_function_call.
    template <typename F, typename... A>
    static void call(const F& f, A&&... args)
    {
        if (f)
            f(std::forward<A>(args)...);
    }
    // Usable from the const overrides because the call operator of std::function is const.
    static bool ask(const std::function<bool()>& f) { return f ? f() : false; }
};

} // namespace brillor
