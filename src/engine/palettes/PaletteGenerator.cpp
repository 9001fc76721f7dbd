#include "engine/palettes/PaletteGenerator.h"

#include "engine/core/AppLog.h"
#include "engine/core/ClsFixture.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/ParsePath.h"
#include "engine/core/TextHelpers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/palettes/UsfFile.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include <map>
#include <optional>
#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace brillor {

namespace {

// A failure that ends generation; pathNotFound asks whether to try again.
struct GenerationFailure : std::runtime_error {
    GenerationFailure(const std::string& what, bool missing) : std::runtime_error(what), pathNotFound(missing) {}
    bool pathNotFound;
};

struct Category {
    const char* type;
    std::vector<std::string> clsPalettePreset::*names;
    std::vector<std::string> roles;
    bool keepExtension = false; // the representation keeps the name's extension
};

const std::vector<Category>& categoriesBefore()
{
    static const std::vector<Category> list{
        {"Color", &clsPalettePreset::colorProperties, {"color", "color1", "color2"}},
        {"Gobo", &clsPalettePreset::goboProperties, {"gobo", "gobo1", "gobo2"}, true},
    };
    return list;
}

const std::vector<Category>& categoriesAfter()
{
    static const std::vector<Category> list{
        {"Beam",
         &clsPalettePreset::beamProperties,
         {"dimmer", "iris", "effects wheel", "prism", "focus", "intensity", "frost", "zoom"}},
        {"Function",
         &clsPalettePreset::functionProperties,
         {"color function", "gobo function", "color function 1", "color function 2", "control"}},
        {"Rotation",
         &clsPalettePreset::rotationProperties,
         {"rotating gobo", "gobo rotation", "rotation fine", "gobo1 rotation", "gobo2 rotation", "prism rotation",
          "prism rotate"}},
        {"Speed", &clsPalettePreset::speedProperties, {"m speed"}},
    };
    return list;
}

// What one (type, role) gives a generated preset: the channel position, and for the name
// being generated the range's lower bound and the stored text fields of the range and the
// channel.
struct TypeRole {
    int32_t position = 0;
    bool found = false;
    int32_t from = 0;
    std::string propertyField;
    std::string channelField;
};

class Generator {
public:
    // With drawn, the files are drawn into it and nothing is written.
    Generator(clsPalettePreset& preset, ShowContext& ctx, std::vector<PaletteFileRun::File>* drawn)
        : preset_(preset), ctx_(ctx), show_(ctx.show), folders_(ctx.programFolder, show_.currentConfigurationFile),
          drawn_(drawn)
    {
        // Each fixture's type once, and its name as a stored field once: every preset file
        // repeats them.
        const int32_t count = fixtureCount();
        typeIndexOf_.assign(static_cast<std::size_t>(count) + 1, 0);
        nameFields_.resize(static_cast<std::size_t>(count) + 1);
        std::map<int16_t, std::size_t> indexOfType;
        for (int32_t k = 1; k <= count; ++k) {
            const PlacedFixture& fixture = show_.fixtures[static_cast<std::size_t>(k)];
            const auto [it, added] = indexOfType.emplace(fixture.fixtureType, types_.size());
            if (added)
                types_.push_back({fixture.fixtureType, k});
            typeIndexOf_[static_cast<std::size_t>(k)] = it->second;
            nameFields_[static_cast<std::size_t>(k)] = UsfFile::textField(fixture.fixtureNames);
        }
    }

    // Answers "<palette>/<name>" of each preset no fixture carries, which was not written.
    std::vector<std::string> run()
    {
        for (const Category& c : categoriesBefore())
            category(c);
        if (show_.fixtureCount > 0)
            for (const std::string& name : preset_.shutterProperties)
                shutter(name);
        for (const Category& c : categoriesAfter())
            category(c);
        preset_.currentTypeName = "Color";
        // The folders' entries go to the disk once for the whole run.
        if (const std::string error = batch_.finish(); !error.empty())
            logFailure(error);
        return std::move(notWritten_);
    }

private:
    // A type the show's fixtures use, and the first fixture of that type.
    struct UsedType {
        int16_t type = 0;
        int32_t first = 0;
    };

    int32_t fixtureCount() const
    {
        return std::max<int32_t>(0, std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1));
    }

    std::filesystem::path fileOf(const char* type, const std::string& name) const
    {
        return folders_.presetFile(type, name);
    }

    // The file in bytes_, written now or drawn for a run that writes it later.
    std::string put(const std::filesystem::path& file, bool shutter)
    {
        if (!drawn_)
            return UsfFile::write(batch_, file, bytes_);
        drawn_->push_back({file, bytes_, shutter});
        return {};
    }

    void logFailure(const std::string& reason) { writeAppLog(ctx_.appLog(), kPresetGenerationError + reason); }

    // The fixture list of a trailer grows only while it fits its field: what lies beyond it
    // is cut when stored.
    static void listFixture(std::string& list, int32_t fixture)
    {
        if (list.size() > UsfFile::kFixtureListWidth)
            return;
        list += ' ';
        list += std::to_string(fixture);
        list += ',';
    }

    void category(const Category& c)
    {
        const std::vector<std::string>& names = preset_.*c.names;
        const std::size_t count = names.size();
        for (std::size_t i = 0; i < count; ++i) {
            preset_.currentTypeName = c.type;
            const std::string& property = names[i];
            std::string safe = property;
            safe = sanitizeFileName(safe);
            const std::string name = generatedPresetName(property);
            const std::filesystem::path file = fileOf(c.type, name);
            show_.lastDialogPath = file.string();
            if (file.empty()) {
                logFailure("no palette folder for \"" + name + "\"");
                continue;
            }
            const std::string representation = c.keepExtension ? parsePath(safe, 6) : name;
            // A preset that would set nothing is not written: pressed, it would do nothing.
            if (!generated(property, name, c.roles, representation)) {
                logFailure("no fixture of the show has \"" + property + "\" on a " + c.type +
                           " channel; the preset is not written: " + file.string());
                notWritten_.push_back(std::string(c.type) + "/" + name);
                continue;
            }
            const std::string error = put(file, false);
            if (!error.empty())
                logFailure(error);
        }
    }

    // The preset of one range name into bytes_: every fixture's channels of the roles that
    // carry it, stored under the file's name. False when no fixture carries it.
    bool generated(const std::string& property, const std::string& name, const std::vector<std::string>& roles,
                   const std::string& representation)
    {
        // Ranges are matched by their base name, as a pressed preset matches them.
        const std::string lookup = rangeKey(property);
        std::vector<std::vector<TypeRole>> byType(types_.size());
        for (std::size_t t = 0; t < types_.size(); ++t) {
            const auto [type, first] = types_[t];
            std::vector<TypeRole>& list = byType[t];
            list.resize(roles.size());
            for (std::size_t r = 0; r < roles.size(); ++r) {
                TypeRole& tr = list[r];
                tr.position = returnAChannelForAPropertyName(show_, roles[r], type);
                if (tr.position <= 0)
                    continue;
                const PropertyMatch match = findPropertyRange(show_, first, lookup, roles[r], RangeMatch::KeyOnly);
                tr.found = match.found();
                if (!tr.found)
                    continue;
                tr.from = match.from;
                const int32_t start = show_.fixtures[static_cast<std::size_t>(first)].fixtureStartChannel;
                tr.propertyField =
                    UsfFile::textField(returnAPropertiesNameForAValue(show_, match.from, first, start + tr.position - 1));
                const ClsFixture* t = fixtureTypeOf(show_, first);
                tr.channelField = UsfFile::textField(t ? t->Channel_prop(tr.position) : std::string());
            }
        }
        bytes_.clear();
        std::string fixtureList;
        int32_t records = 0;
        const int32_t count = fixtureCount();
        for (int32_t k = 1; k <= count; ++k) {
            const PlacedFixture& fixture = show_.fixtures[static_cast<std::size_t>(k)];
            for (const TypeRole& tr : byType[typeIndexOf_[static_cast<std::size_t>(k)]]) {
                if (!tr.found)
                    continue;
                listFixture(fixtureList, k);
                UsfFile::appendRecord(bytes_, {nameFields_[static_cast<std::size_t>(k)], k, tr.from,
                                               fixture.fixtureStartChannel + tr.position - 1, tr.propertyField,
                                               tr.channelField});
                ++records;
            }
        }
        if (records == 0)
            return false;
        PresetFileTrailer trailer;
        trailer.presetName = name;
        trailer.fixtureNumberList = fixtureList;
        trailer.representation = representation;
        UsfFile::appendTrailer(bytes_, trailer, records);
        return true;
    }

    // The shutter channel's matching slot per type, for one name.
    struct ShutterMatch {
        int32_t position = 0;
        std::string channelField;
        std::optional<std::pair<std::string, int32_t>> slot; // its stored text and lower bound
    };

    ShutterMatch shutterOf(const ClsFixture& type, const std::string& name) const
    {
        ShutterMatch m;
        m.position = type.shutterChannel;
        if (m.position <= 0)
            return m;
        m.channelField = UsfFile::textField(type.Channel_prop(m.position));
        // A shutter on the last position has no range table: it matches nothing.
        const int column = rangeColumnOf(m.position);
        if (column > ClsFixture::maxChannels)
            return m;
        for (int j = 1; j <= ClsFixture::maxRanges; ++j) {
            const std::string& text = type.properties(j, column);
            if (text.find_first_not_of(' ') == std::string::npos)
                continue;
            if (text == name) {
                m.slot = std::make_pair(UsfFile::textField(text), static_cast<int32_t>(type.from(j, column)));
                break;
            }
        }
        return m;
    }

    void shutter(const std::string& name)
    {
        const std::filesystem::path file = fileOf("Shutter", generatedPresetName(name));
        show_.lastDialogPath = file.string();
        if (file.empty())
            throw GenerationFailure("the show has no palette folder", false);
        static const ClsFixture emptyType;
        std::vector<ShutterMatch> byType;
        byType.reserve(types_.size());
        for (const UsedType& used : types_) {
            const ClsFixture* type = fixtureTypeOf(show_, used.first);
            byType.push_back(shutterOf(type ? *type : emptyType, name));
        }
        static const std::string noneField = UsfFile::textField("none");
        bytes_.clear();
        std::string fixtureList;
        int32_t records = 0;
        const int32_t count = fixtureCount();
        for (int32_t k = 1; k <= count; ++k) {
            const PlacedFixture& fixture = show_.fixtures[static_cast<std::size_t>(k)];
            const ShutterMatch& m = byType[typeIndexOf_[static_cast<std::size_t>(k)]];
            if (m.position <= 0)
                continue;
            UsfFile::StoredRecord record{nameFields_[static_cast<std::size_t>(k)], k, 0,
                                         fixture.fixtureStartChannel + m.position - 1, noneField, m.channelField};
            if (m.slot) {
                record.propertyName = m.slot->first;
                record.value = m.slot->second;
                listFixture(fixtureList, k);
            }
            UsfFile::appendRecord(bytes_, record);
            ++records;
        }
        PresetFileTrailer trailer;
        trailer.presetName = name;
        trailer.fixtureNumberList = fixtureList;
        trailer.representation = name;
        UsfFile::appendTrailer(bytes_, trailer, records);
        if (!isDirectory(file.parent_path()))
            throw GenerationFailure("Path not found", true);
        const std::string error = put(file, true);
        if (!error.empty())
            throw GenerationFailure(error, false);
    }

    clsPalettePreset& preset_;
    ShowContext& ctx_;
    ShowState& show_;
    PaletteFolders folders_;
    std::vector<UsedType> types_;            // in the order of their first fixtures
    std::vector<std::size_t> typeIndexOf_;   // per fixture: its type's place in types_
    std::vector<std::string> nameFields_;    // per fixture: its name as a stored field
    std::string bytes_;                      // the file being generated; its room serves every file
    std::vector<std::string> notWritten_;    // "<palette>/<name>" of each preset no fixture carries
    std::vector<PaletteFileRun::File>* drawn_; // the files drawn; null: written at once
    // Generated presets are drawn again from the patch after every patch and on the
    // operator's Regenerate: each file still appears whole under its name (a temporary file
    // and a rename), but the run does not wait for each file's bytes to reach the disk. Only
    // a power cut in the moment after a run can leave one short, and a Regenerate draws it
    // again.
    AtomicFileBatch batch_{AtomicFileBatch::Files::Rebuildable};
};

} // namespace

std::string generatedPresetName(std::string_view propertyName)
{
    std::string text(propertyName);
    return parsePath(sanitizeFileName(text), 4);
}

namespace {

std::vector<std::string> generate(clsPalettePreset& preset, ShowContext& ctx,
                                  std::vector<PaletteFileRun::File>* drawn)
{
    for (;;) {
        try {
            if (drawn)
                drawn->clear(); // a try again starts the set over
            return Generator(preset, ctx, drawn).run();
        } catch (const GenerationFailure& e) {
            const std::string where = std::string(e.what()) + " file: " + ctx.show.lastDialogPath;
            writeAppLog(ctx.appLog(), kPaletteUpdateError + where);
            if (!e.pathNotFound) {
                ctx.prompter.message(kPaletteUpdateError + where, MessageButtons::Ok, MessageIcon::Exclamation);
                return {};
            }
            if (ctx.prompter.message(std::string(kPaletteUpdateError) + " Would you like to try again? error:" + where,
                                     MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
                return {};
            PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).make();
        }
    }
}

} // namespace

std::vector<std::string> createPaletteFiles(clsPalettePreset& preset, ShowContext& ctx)
{
    return generate(preset, ctx, nullptr);
}

std::vector<std::string> drawPaletteFiles(clsPalettePreset& preset, ShowContext& ctx,
                                          std::vector<PaletteFileRun::File>& files)
{
    return generate(preset, ctx, &files);
}

std::vector<std::string> regeneratePalettes(clsPalettePreset& preset, ShowContext& ctx)
{
    PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).make();
    addPropertiesToCollection(preset, ctx.show);
    return createPaletteFiles(preset, ctx);
}

namespace {

// The operator who asked for the palettes learns which presets were left out.
void tellNotWritten(const std::vector<std::string>& notWritten, Prompter& prompter)
{
    if (notWritten.empty())
        return;
    constexpr std::size_t kListed = 12;
    std::string text = std::to_string(notWritten.size()) +
                       " generated presets were not written: no patched fixture has the value they name on a "
                       "channel of their palette.";
    for (std::size_t i = 0; i < notWritten.size() && i < kListed; ++i)
        text += "\n" + notWritten[i];
    if (notWritten.size() > kListed)
        text += "\n... and " + std::to_string(notWritten.size() - kListed) + " more";
    prompter.message(text, MessageButtons::Ok, MessageIcon::Exclamation);
}

} // namespace

void createPalletes(clsPalettePreset& preset, ShowContext& ctx, std::string_view answer,
                    PaletteRegenerationPort& around)
{
    if (answer == "2")
        return;
    around.showWorking(true);
    if (answer == "6")
        PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).deletePresets();
    const std::vector<std::string> notWritten = regeneratePalettes(preset, ctx);
    around.openColorTab();
    tellNotWritten(notWritten, ctx.prompter);
    around.showWorking(false);
}

} // namespace brillor
