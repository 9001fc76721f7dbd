#pragma once
// "Move/Copy  Button": the button's name, the show's pages to choose the target from, and
// "Copy / Move Button". A modeless tool window; the copy itself is the engine's
// (MoveCopyButton), reached through the seated mover, which answers whether the dialog may close.

#include "engine/core/Seat.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace brillor {

// Moves or copies the button when the operator clicks "Copy / Move Button".
class ButtonMoveCopyPort {
public:
    virtual ~ButtonMoveCopyPort() = default;
    // True when done: the dialog closes.
    virtual bool moveOrCopyButton(const std::string& name, const std::string& fromPage, const std::string& toPage) = 0;
};

class frmSequencePageOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmSequencePageOptions(QWidget* parent = nullptr);

    // Adds a page to the list; the first page added is chosen.
    void AddPage(const std::string& pageName);
    void setSequenceName(const std::string& name);
    std::string currentPageName; // the page the button comes from

    // Free: the click does nothing.
    Seat<ButtonMoveCopyPort> mover;

    QLineEdit* txtSequenceName() const { return txtSequenceName_; }
    QComboBox* cmdPageList() const { return cmdPageList_; }
    QPushButton* cmdMove() const { return cmdMove_; }

private:
    QLineEdit* txtSequenceName_;
    QComboBox* cmdPageList_;
    QPushButton* cmdMove_;
    QPushButton* cmdCancel_;
};

} // namespace brillor
