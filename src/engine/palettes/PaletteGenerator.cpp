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

constexpr const char* kGenerateError = "error generating presets:";
constexpr const char* kUpdateError = "Error Updating Palette Files, Most common Cause is a bad fixture profile:";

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
// being generated the range's lower bound and the range text of that value.
struct TypeRole {
    int32_t position = 0;
    bool found = false;
    int32_t from = 0;
    std::string propertyName;
    std::string channelName;
};

class Generator {
public:
    Generator(clsPalettePreset& preset, ShowContext& ctx)
        : preset_(preset), ctx_(ctx), show_(ctx.show), folders_(ctx.programFolder, show_.currentConfigurationFile)
    {
        const int32_t count = fixtureCount();
        for (int32_t k = 1; k <= count; ++k) {
            const int16_t t = show_.fixtures[static_cast<std::size_t>(k)].fixtureType;
            firstOfType_.emplace(t, k);
        }
    }

    void run()
    {
        for (const Category& c : categoriesBefore())
            category(c);
        if (show_.fixtureCount > 0)
            for (const std::string& name : preset_.shutterProperties)
                shutter(name);
        for (const Category& c : categoriesAfter())
            category(c);
        preset_.currentTypeName = "Color";
    }

private:
    int32_t fixtureCount() const
    {
        return std::max<int32_t>(0, std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1));
    }

    std::filesystem::path fileOf(const char* type, const std::string& name) const
    {
        return folders_.presetFile(type, name);
    }

    void logFailure(const std::string& reason) { writeAppLog(ctx_.appLog(), kGenerateError + reason); }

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
            const std::string error = UsfFile::write(file, generated(property, name, c.roles, representation));
            if (!error.empty())
                logFailure(error);
        }
    }

    // The preset of one range name: every fixture's channels of the roles that carry it,
    // stored under the file's name.
    PresetFile generated(const std::string& property, const std::string& name, const std::vector<std::string>& roles,
                         const std::string& representation)
    {
        // Ranges are matched by their base name, as a pressed preset matches them.
        const std::string lookup = rangeKey(property);
        std::map<int16_t, std::vector<TypeRole>> byType;
        for (const auto& [type, first] : firstOfType_) {
            std::vector<TypeRole>& list = byType[type];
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
                tr.propertyName = returnAPropertiesNameForAValue(show_, match.from, first, start + tr.position - 1);
                if (const ClsFixture* t = fixtureTypeOf(show_, first))
                    tr.channelName = t->Channel_prop(tr.position);
            }
        }
        PresetFile file;
        std::string fixtureList;
        const int32_t count = fixtureCount();
        for (int32_t k = 1; k <= count; ++k) {
            const PlacedFixture& fixture = show_.fixtures[static_cast<std::size_t>(k)];
            const std::vector<TypeRole>& list = byType[fixture.fixtureType];
            for (const TypeRole& tr : list) {
                if (!tr.found)
                    continue;
                fixtureList += " " + std::to_string(k) + ",";
                PresetChannelRecord record;
                record.fixtureName = fixture.fixtureNames;
                record.fixtureNumber = k;
                record.dmxChannel = fixture.fixtureStartChannel + tr.position - 1;
                record.channelName = tr.channelName;
                record.value = tr.from;
                record.propertyName = tr.propertyName;
                file.records.push_back(std::move(record));
            }
        }
        file.trailer.presetName = name;
        file.trailer.fixtureNumberList = fixtureList;
        file.trailer.representation = representation;
        return file;
    }

    // The shutter channel's matching slot per type, for one name.
    struct ShutterMatch {
        int32_t position = 0;
        std::string channelName;
        std::optional<std::pair<std::string, int32_t>> slot; // its text and lower bound
    };

    ShutterMatch shutterOf(const ClsFixture& type, const std::string& name) const
    {
        ShutterMatch m;
        m.position = type.shutterChannel;
        if (m.position <= 0)
            return m;
        m.channelName = type.Channel_prop(m.position);
        // A shutter on the last position has no range table: it matches nothing.
        const int column = rangeColumnOf(m.position);
        if (column > ClsFixture::maxChannels)
            return m;
        for (int j = 1; j <= ClsFixture::maxRanges; ++j) {
            const std::string& text = type.properties(j, column);
            if (text.find_first_not_of(' ') == std::string::npos)
                continue;
            if (text == name) {
                m.slot = std::make_pair(text, static_cast<int32_t>(type.from(j, column)));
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
        std::map<int16_t, ShutterMatch> byType;
        std::string bytes;
        std::string fixtureList;
        int32_t records = 0;
        const int32_t count = fixtureCount();
        static const ClsFixture emptyType;
        for (int32_t k = 1; k <= count; ++k) {
            const PlacedFixture& fixture = show_.fixtures[static_cast<std::size_t>(k)];
            auto it = byType.find(fixture.fixtureType);
            if (it == byType.end()) {
                const ClsFixture* type = fixtureTypeOf(show_, k);
                it = byType.emplace(fixture.fixtureType, shutterOf(type ? *type : emptyType, name)).first;
            }
            const ShutterMatch& m = it->second;
            if (m.position <= 0)
                continue;
            PresetChannelRecord record;
            record.fixtureName = fixture.fixtureNames;
            record.fixtureNumber = k;
            record.dmxChannel = fixture.fixtureStartChannel + m.position - 1;
            record.value = 0;
            record.propertyName = "none";
            record.channelName = m.channelName;
            if (m.slot) {
                record.propertyName = m.slot->first;
                record.value = m.slot->second;
                fixtureList += " " + std::to_string(k) + ",";
            }
            bytes += UsfFile::encodeRecord(record);
            ++records;
        }
        PresetFileTrailer trailer;
        trailer.presetName = name;
        trailer.fixtureNumberList = fixtureList;
        trailer.representation = name;
        bytes += UsfFile::encodeTrailer(trailer, records);
        if (!isDirectory(file.parent_path()))
            throw GenerationFailure("Path not found", true);
        const std::string error = writeFileAtomically(file, bytes);
        if (!error.empty())
            throw GenerationFailure(error, false);
    }

    clsPalettePreset& preset_;
    ShowContext& ctx_;
    ShowState& show_;
    PaletteFolders folders_;
    std::map<int16_t, int32_t> firstOfType_;
};

} // namespace

std::string generatedPresetName(std::string_view propertyName)
{
    std::string text(propertyName);
    return parsePath(sanitizeFileName(text), 4);
}

void createPaletteFiles(clsPalettePreset& preset, ShowContext& ctx)
{
    for (;;) {
        try {
            Generator(preset, ctx).run();
            return;
        } catch (const GenerationFailure& e) {
            const std::string where = std::string(e.what()) + " file: " + ctx.show.lastDialogPath;
            writeAppLog(ctx.appLog(), kUpdateError + where);
            if (!e.pathNotFound) {
                ctx.prompter.message(kUpdateError + where, MessageButtons::Ok, MessageIcon::Exclamation);
                return;
            }
            if (ctx.prompter.message(std::string(kUpdateError) + " Would you like to try again? error:" + where,
                                     MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes)
                return;
            PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).make();
        }
    }
}

void regeneratePalettes(clsPalettePreset& preset, ShowContext& ctx)
{
    PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).make();
    addPropertiesToCollection(preset, ctx.show);
    createPaletteFiles(preset, ctx);
}

void createPalletes(clsPalettePreset& preset, ShowContext& ctx, std::string_view answer,
                    const PaletteRegeneration& around)
{
    if (answer == "2")
        return;
    if (around.working)
        around.working(true);
    if (answer == "6")
        PaletteFolders(ctx.programFolder, ctx.show.currentConfigurationFile).deletePresets();
    regeneratePalettes(preset, ctx);
    if (around.openColorTab)
        around.openColorTab();
    if (around.working)
        around.working(false);
}

} // namespace brillor
