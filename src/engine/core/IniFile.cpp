/*
 * Reads or changes a single setting per call, with IniText doing the parsing and saving. Both
 * readers share lookUp(), which falls back to the default; the three writers load the file with
 * readForChange(), edit the lines and save them, and give up before any write when that load
 * fails.
 */
#include "engine/core/IniFile.h"

#include "engine/core/IniText.h"

namespace brillor {

namespace {

// The key's value in the lines read, else the default without its trailing blanks.
std::string lookUp(const std::optional<IniText>& ini, std::string_view section, std::string_view key,
                   std::string_view defaultValue)
{
    // An absent file and an absent key both fall through to the default, while a key found with an
    // empty value returns that empty value.
    if (ini)
        if (auto value = ini->value(section, key))
            return std::move(*value);
    while (!defaultValue.empty() && defaultValue.back() == ' ')
        defaultValue.remove_suffix(1);
    return cutToCharacters(defaultValue, iniValueLimit);
}

} // namespace

std::string readIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view defaultValue)
{
    return lookUp(IniText::read(file), section, key, defaultValue);
}

std::string readIniStringFromBytes(std::string_view bytes, std::string_view section, std::string_view key,
                                   std::string_view defaultValue)
{
    return lookUp(IniText::fromBytes(bytes), section, key, defaultValue);
}

bool writeIniString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    std::string_view value)
{
    auto ini = IniText::readForChange(file);
    if (!ini)
        return false;
    ini->set(section, key, value);
    return ini->save(file);
}

bool deleteIniKey(const std::filesystem::path& file, std::string_view section, std::string_view key)
{
    auto ini = IniText::readForChange(file);
    if (!ini)
        return false;
    // When there was nothing to erase, || ends here with true and the file is not written.
    return !ini->eraseKey(section, key) || ini->save(file);
}

bool deleteIniSection(const std::filesystem::path& file, std::string_view section)
{
    auto ini = IniText::readForChange(file);
    if (!ini)
        return false;
    return !ini->eraseSection(section) || ini->save(file);
}

} // namespace brillor
