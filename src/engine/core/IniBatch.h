#pragma once
// Many keys of one settings file for one read and at most one write: the file is read when
// the batch is made, every text() answers as readIniString would have at that moment, and
// set()/erase() change the lines in memory until save() writes them back in one atomic
// replace (nothing is written when nothing changed).

#include "engine/core/IniText.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace brillor {

class IniBatch {
public:
    explicit IniBatch(std::filesystem::path file);

    // The key's value, or the default without its trailing blanks; readIniString's rules.
    std::string text(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);
    // See IniText::renameSection.
    void renameSection(std::string_view from, std::string_view to);

    // Every value as text() finds it: visit(section, key, value), the file's first section of
    // each name, in the file's order.
    template <class Visit> void forEachValue(Visit&& visit) const { lines_.forEachValue(visit); }

    bool changed() const { return changed_; }
    // Writes the changes; true when there were none or they were written. A file that
    // exists but could not be read is never written over.
    bool save();
    // The same, without waiting for the disk: for state written again on every press.
    bool saveUnsynced();

    const std::filesystem::path& file() const { return file_; }
    // False when the file exists but could not be read: it is never written over.
    bool readable() const { return readable_; }
    // The whole text a save writes, for a writer that puts it on the disk elsewhere, which
    // then calls markSaved().
    std::string contents() const { return lines_.joined(); }
    void markSaved() { changed_ = false; }

private:
    bool save(bool synced);

    std::filesystem::path file_;
    IniText lines_;
    bool readable_ = true;
    bool changed_ = false;
};

} // namespace brillor
