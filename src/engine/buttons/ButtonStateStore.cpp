#include "engine/buttons/ButtonStateStore.h"

#include "engine/buttons/ShortcutCollection.h"
#include "engine/core/TextHelpers.h"

namespace brillor {

IniBatch& ButtonStateStore::batch()
{
    // A file that could not be read is tried again: it may be readable by the next change.
    if (!batch_ || batch_->file() != file_() || !batch_->readable()) {
        batch_.emplace(file_());
        rewrite_ = false;
    }
    return *batch_;
}

const IniBatch& ButtonStateStore::contents() { return batch(); }

void ButtonStateStore::reread()
{
    flush();
    if (syncs_)
        syncs_->wait();
    batch_.reset();
    rewrite_ = false;
}

void ButtonStateStore::setState(const std::string& buttonName, const std::string& page, const std::string& tag)
{
    if (buttonName.empty() || page.empty())
        return;
    batch().set(buttonName, page, tag);
}

void ButtonStateStore::setLocked(const std::string& buttonName, bool locked)
{
    if (!buttonName.empty())
        batch().set(buttonName, "Locked", locked ? "True" : "False");
}

bool ButtonStateStore::release(ShortcutCollection& running, const std::string& name)
{
    const clsSequence* d = running.find(name);
    if (!d)
        return false;
    const std::string section = trimControlChars(d->theName);
    const std::string page = trimControlChars(d->myPage);
    if (!section.empty() && !page.empty())
        batch().set(section, page, "off");
    running.erase(name);
    return true;
}

bool ButtonStateStore::flush()
{
    if (!batch_ || !(batch_->changed() || rewrite_))
        return true;
    if (!batch_->readable())
        return false;
    if (syncs_) {
        handed_ = batch_->file();
        syncs_->replaceUnsynced(handed_, batch_->contents(), *this);
        batch_->markSaved();
        rewrite_ = false;
        ++writes_;
        return true;
    }
    // Written on every press: the press does not wait for the disk to flush. The file is
    // still replaced whole, so a reader never meets half of it.
    if (!batch_->saveUnsynced())
        return false;
    rewrite_ = false;
    ++writes_;
    return true;
}

void ButtonStateStore::syncFailed(const std::string& /*text*/)
{
    if (batch_ && batch_->file() == handed_)
        rewrite_ = true;
    writeFailed.raise(handed_);
}

} // namespace brillor
