#pragma once
// The status line on widgets: a label on the top bar, or the main window's title.

#include "engine/core/StatusLine.h"

class QLabel;
class QWidget;

namespace brillor {

class WidgetStatusLine : public StatusLine {
public:
    // Either may be null while its window does not exist; the text then goes nowhere.
    WidgetStatusLine(QWidget* mainWindow, QLabel* topBarLabel) : mainWindow_(mainWindow), topBar_(topBarLabel) {}

    void printOnTopBar(const std::string& text) override;
    // The top bar's label, once the bar exists.
    void setTopBarLabel(QLabel* label) { topBar_ = label; }
    void setMainWindowTitle(const std::string& text) override;

private:
    QWidget* mainWindow_;
    QLabel* topBar_;
};

} // namespace brillor
