#pragma once
// The Progress window as the regeneration of sequences drives it: each change is painted
// at once with repaint(), since the command runs to its end without returning to the
// event loop.

#include "engine/programmer/DeskSequenceCommands.h"

#include <memory>

class QWidget;

namespace brillor {

class ProgressDialog;

class RegenerationProgressDialog : public RegenerationProgress {
public:
    explicit RegenerationProgressDialog(QWidget* parent);
    ~RegenerationProgressDialog() override;

    void show(const std::string& text, int32_t maximum) override;
    void setValue(int32_t value) override;
    void setText(const std::string& text) override;
    void close() override;

    // The window while it is shown, else null.
    ProgressDialog* window() const { return dialog_.get(); }

private:
    QWidget* parent_;
    std::unique_ptr<ProgressDialog> dialog_;
};

} // namespace brillor
