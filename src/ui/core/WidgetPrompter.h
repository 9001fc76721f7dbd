/*
 * Lets code that knows only the Prompter interface question the operator through dialogs. The
 * object's one piece of state is the window that serves as their parent, given at construction or
 * later through setParent.
 */
#pragma once
// Prompter answered by Qt's standard dialogs.

#include "engine/core/Prompter.h"

class QWidget;

namespace brillor {

class WidgetPrompter : public Prompter {
public:
    explicit WidgetPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    // Takes effect from the next dialog; one already open keeps its parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                          const std::string& title) override;
    std::string input(const std::string& prompt, const std::string& title, const std::string& preset) override;
    std::string inputPassword(const std::string& prompt, const std::string& title) override;
    // An optional, so that 0 remains an ordinary answer.
    std::optional<int32_t> inputNumber(const std::string& prompt, const std::string& title, int32_t start,
                                       int32_t min, int32_t max) override;
    std::optional<std::string> openFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override;
    std::vector<std::string> openFiles(const std::string& title, const std::string& folder,
                                       const std::vector<std::string>& filters) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& folder,
                                        const std::vector<std::string>& filters) override;
    std::optional<std::string> chooseFolder(const std::string& title, const std::string& folder) override;
    std::optional<int32_t> chooseColour(const std::string& title, int32_t current) override;

private:
    // The active window where it can own a dialog, otherwise parent_.
    QWidget* fileDialogOwner() const;

    // Neither owned nor guarded: replace it through setParent before the window goes. Null gives
    // dialogs without a parent.
    QWidget* parent_;
};

} // namespace brillor
