/*
 * Checks which top-level windows unloadFormsExcept closes: "frmPalettes" stays up in both tests
 * that show it, a window named in the argument stays too, and the others go.
 */
#include "ui/core/UnloadForms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace brillor;

namespace {
// The caller owns the window, so it outlives being closed and can still be asked whether it is
// visible.
std::unique_ptr<QWidget> shownWindow(const char* name)
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(name);
    w->show();
    return w;
}
} // namespace

TEST(UnloadForms, EveryWindowButThePalettesGoes)
{
    auto palettes = shownWindow("frmPalettes");
    auto a = shownWindow("frmSequenceShortcuts");
    auto b = shownWindow("Options");
    unloadFormsExcept("");
    EXPECT_TRUE(palettes->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
}

TEST(UnloadForms, TheNamedWindowStaysToo)
{
    auto palettes = shownWindow("frmPalettes");
    auto keep = shownWindow("frmPlayBackManager");
    auto other = shownWindow("frmTop");
    unloadFormsExcept("frmPlayBackManager");
    EXPECT_TRUE(palettes->isVisible());
    EXPECT_TRUE(keep->isVisible());
    EXPECT_FALSE(other->isVisible());
}

TEST(UnloadForms, WindowsThatDeleteOnCloseAreDeleted)
{
    // Held by a plain pointer because closing deletes it; a unique_ptr would delete it a second
    // time.
    auto* gone = new QWidget;
    gone->setAttribute(Qt::WA_DeleteOnClose);
    gone->setObjectName("frmAbout");
    gone->show();
    QPointer<QWidget> guard(gone);
    unloadFormsExcept("");
    // Qt deletes such a window through a posted event, and no event loop runs here, so that event
    // is delivered by hand before the guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}
