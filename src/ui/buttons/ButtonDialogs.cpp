/*
 * Opens the two dialogs for the button last pressed, in answer to notices from the page window or
 * to a direct call. Both start from the button's corner on the screen and are not opened without a
 * valid one. Their results come back through subscriptions held here, after which the page is
 * drawn again.
 */
#include "ui/buttons/ButtonDialogs.h"

#include "engine/buttons/ButtonPages.h"
#include "ui/buttons/frmAddTimer.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/core/Twips.h"

namespace brillor {

ButtonDialogs::ButtonDialogs(ButtonPages& pages, frmSequenceShortcuts& window, const ZelIni& settings,
                             Prompter& prompter)
    : pages_(pages), window_(window), settings_(settings), prompter_(prompter)
{
    openMoveCopyHeard_ = window.openMoveCopy.subscribe([this] { openMoveCopy(); });
    openTimersHeard_ = window.openTimers.subscribe([this] { openTimers(); });
}

// The dialogs use references held here, so they are deleted first. One already destroyed with its
// parent window reads as null, and deleting null does nothing.
ButtonDialogs::~ButtonDialogs()
{
    delete moveCopy_;
    delete timers_;
}

std::optional<QPoint> ButtonDialogs::pressedCorner() const
{
    // Buttons count from 1, and the index may be left over from a page with more buttons, so both
    // ends are checked.
    const int32_t index = pages_.press.pressedButtonIndex;
    if (index <= 0 || index > pages_.model.currentPageButtonCount())
        return std::nullopt;
    const PageButton& b = pages_.model.button(index);
    return window_.mapToGlobal(
        QPoint(twipsToPixels(static_cast<int32_t>(b.left)), twipsToPixels(static_cast<int32_t>(b.top))));
}

frmAddTimer* ButtonDialogs::openTimers()
{
    const std::optional<QPoint> at = pressedCorner();
    if (!at)
        return nullptr;
    // One dialog at a time: an open one is closed, which saves it, before the next reads the
    // file; one that keeps its window (the operator would not take another button's time)
    // stays the dialog.
    if (timers_ && !timers_->close())
        return timers_;
    timers_ = new frmAddTimer(
        ButtonTimersFile(pages_.model.showFolder(), pages_.model.currentPage, pages_.press.pressedButtonName),
        settings_, prompter_, &window_);
    timersSaved_ = timers_->saved.subscribe([this] {
        pages_.model.refreshCurrentPage();
        window_.requestRefresh();
    });
    timers_->move(*at);
    keepOnScreen(*timers_);
    timers_->show();
    timers_->raise();
    timers_->reportProblems();
    return timers_;
}

bool ButtonDialogs::moveOrCopyButton(const std::string& name, const std::string& fromPage, const std::string& toPage)
{
    const bool done = pages_.moveCopy.moveOrCopy(name, fromPage, toPage);
    window_.refreshFromModel();
    return done;
}

frmSequencePageOptions* ButtonDialogs::openMoveCopy()
{
    const std::optional<QPoint> at = pressedCorner();
    if (!at)
        return nullptr;
    // A fresh dialog is built for each opening, so its page list and button name are read anew and
    // nothing stays from the button before.
    delete moveCopy_;
    moveCopy_ = new frmSequencePageOptions(&window_);
    for (const std::string& page : pages_.moveCopy.pages())
        moveCopy_->AddPage(page);
    moveCopy_->setSequenceName(pages_.press.pressedButtonName);
    moveCopy_->currentPageName = pages_.model.currentPage;
    moveCopySeat_ = moveCopy_->mover.take(*this);
    // The dialog's top goes its own height below the corner: a corner at 300 and a height of 200
    // give 500.
    moveCopy_->move(at->x(), at->y() + moveCopy_->height());
    moveCopy_->show();
    moveCopy_->raise();
    return moveCopy_;
}

} // namespace brillor
