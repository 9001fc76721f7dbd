#include "engine/buttons/ButtonStateStore.h"

#include "engine/buttons/ShortcutCollection.h"
#include "engine/core/TextHelpers.h"

namespace brillor {

IniBatch& ButtonStateStore::batch()
{
    if (!batch_ || batch_->file() != file_())
        batch_.emplace(file_());
    return *batch_;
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
    if (!batch_)
        return true;
    const bool changed = batch_->changed();
    // Written on every press: the press does not wait for the disk. The file is still
    // replaced whole, so a reader never meets half of it.
    const bool ok = batch_->saveUnsynced();
    if (changed && ok)
        ++writes_;
    // The next press reads the file afresh: other windows write it too.
    batch_.reset();
    return ok;
}

} // namespace brillor
