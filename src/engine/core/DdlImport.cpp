/*
 * Turns DDL text into a fixture profile and the editor's boxes, one line at a time. importText
 * splits the text and readLine picks a handler by keyword, so meaning depends on state left by
 * earlier lines: the pending trait, the current channel, its range counter and whether a union is
 * open. Lines that cannot be stored only raise a count, and reading goes on. finish copies the
 * result to the boxes once the text is used up. importDDLClick_Click wraps this with the file
 * dialog and hands the editor a profile that is already filled.
 */
#include "engine/core/DdlImport.h"

#include "engine/core/Ansi.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {

// Changes A to Z only, so the result does not depend on the locale and the bytes of multi-byte
// UTF-8 characters stay intact.
char lowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string lower(std::string_view t)
{
    std::string out(t);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

// The sizes must be compared first: std::equal gets no end for b and would read past it if a were
// longer.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool startsWithNoCase(std::string_view t, std::string_view keyword)
{
    return t.size() >= keyword.size() && equalsNoCase(t.substr(0, keyword.size()), keyword);
}

bool endsWithNoCase(std::string_view t, std::string_view keyword)
{
    return t.size() >= keyword.size() && equalsNoCase(t.substr(t.size() - keyword.size()), keyword);
}

// The length test keeps substr from throwing when the line is shorter than the keyword length; a
// bare keyword gives an empty text.
std::string_view afterKeyword(std::string_view t, std::size_t keywordLength)
{
    return keywordLength < t.size() ? t.substr(keywordLength) : std::string_view{};
}

bool imageExists(const std::filesystem::path& imagesFolder, const std::string& name)
{
    const std::filesystem::path file = resolveStoredPath(imagesFolder, name);
    return !file.empty() && fileExists(file);
}

// Support address named in the message of an incomplete import.
constexpr const char* kSupportAddress = "the Brillor maintainers";

} // namespace

// Keeps references to profile and fields, so both must outlive the importer. The images folder is
// held by value.
DdlImport::DdlImport(ClsFixture& profile, ProfileEditorFields& fields, std::filesystem::path imagesFolder)
    : profile_(profile), fields_(fields), imagesFolder_(std::move(imagesFolder))
{
}

void DdlImport::importText(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        readLine(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        // CR LF counts as one line end: in "a\r\nb" the break is at 1 and the next line starts at
        // 3. A lone CR or LF moves on by one character.
        const std::size_t next = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
    finish();
}

// Leaves value untouched on failure, because the exception comes before the assignment. A text
// such as 40000 does not fit and gives false.
bool DdlImport::number16(std::string_view text, int16_t& value)
{
    try {
        value = roundHalfEven16(leadingNumber(text));
        return true;
    } catch (const NumberOverflow&) {
        return false;
    }
}

// The order of the tests matters, since several keywords are prefixes or endings of others and the
// first match wins. A line that matches nothing is ignored without being counted as skipped.
void DdlImport::readLine(std::string_view line)
{
    const std::string t = trimControlChars(line);
    if (!t.empty() && t.front() == ';') {
        commentLine(t, line);
        return;
    }
    if (startsWithNoCase(t, "trait")) {
        // The role is only remembered here, as the channel number it belongs to comes on a later
        // line. Inside a union the same text also names a new range at once.
        pendingTrait_ = std::string(afterKeyword(t, 5));
        traitPending_ = true;
        if (inUnion_) {
            if (!haveChannel()) {
                skip();
                return;
            }
            createRange();
            profile_.setProperties(rangeCounter_, rangeChannelIndex(), pendingTrait_);
        }
        return;
    }
    // Steps the counter back so that the next range created reuses the number of the last one.
    // With the counter at 3 it drops to 2, and the next index line writes range 3 again.
    if (startsWithNoCase(t, "type indexed") || equalsNoCase(t, "type index")) {
        if (rangeCounter_ > 0)
            --rangeCounter_;
        return;
    }
    if (inUnion_) {
        // The long forms must come before the short ones; otherwise "minimum 10" would match "min"
        // and leave "imum 10" to be read as the number.
        if (startsWithNoCase(t, "minimum")) return unionBound(t, 7, true);
        if (startsWithNoCase(t, "maximum")) return unionBound(t, 7, false);
        if (startsWithNoCase(t, "min")) return unionBound(t, 3, true);
        if (startsWithNoCase(t, "max")) return unionBound(t, 3, false);
    }
    if (startsWithNoCase(t, "index"))
        return indexEntry(t, line);
    if (endsWithNoCase(t, "continuous"))
        return;
    if (startsWithNoCase(t, "device")) {
        profile_.Name = std::string(afterKeyword(t, 6));
        return;
    }
    // A channel line counts only while a trait is waiting for its number, and channelLine uses
    // that trait up.
    if (traitPending_ && startsWithNoCase(t, "channel"))
        return channelLine(t);
    // "endunion" also ends with "union", so it has to be tested first or the block would be opened
    // again instead of closed.
    if (endsWithNoCase(t, "endunion"))
        return endUnion();
    if (endsWithNoCase(t, "union")) {
        inUnion_ = true;
        return;
    }
    if (startsWithNoCase(t, "size"))
        return fineChannel(t);
}

// Matches the tag with exact case and writes the number to both the profile member and the text
// box, through the pair of member pointers in the table. For ";[PanRange]=540" the second field at
// "=" is 540, which goes to panRange as a number and to the box as text.
void DdlImport::commentLine(std::string_view t, std::string_view line)
{
    struct TypeWide {
        std::string_view tag;
        int16_t ClsFixture::*value;
        std::string ProfileEditorFields::*box;
    };
    static const TypeWide typeWide[] = {
        {";[PanRange]", &ClsFixture::panRange, &ProfileEditorFields::panRange},
        {";[TiltRange]", &ClsFixture::tiltRange, &ProfileEditorFields::tiltRange},
        {";[BeamAngle]", &ClsFixture::beamAngle, &ProfileEditorFields::beamAngle},
    };
    for (const TypeWide& w : typeWide) {
        if (t.substr(0, w.tag.size()) != w.tag)
            continue;
        int16_t v = 0;
        if (!number16(delimitedField(line, 2, "="), v)) {
            skip();
            return;
        }
        profile_.*w.value = v;
        fields_.*w.box = std::to_string(v);
        // Set only after a value was stored; from then on, comment lines no longer write the
        // defaults below.
        rangeLinesSeen_ = true;
        return;
    }
    if (rangeLinesSeen_)
        return;
    // A file that never states its type-wide values is taken for a scanner.
    profile_.panRange = 180;
    profile_.tiltRange = 170;
    profile_.beamAngle = 20;
    fields_.panRange = "180";
    fields_.tiltRange = "170";
    fields_.beamAngle = "20";
    profile_.fixtureType = "moving mirror";
    fields_.fixtureTypeCaption = "moving mirror";
}

// Makes channel n current and stores the waiting role in lower case, the form fineChannel compares
// with. n stops at 36 because the ranges of channel 36 already use column 37, the last one.
void DdlImport::channelLine(std::string_view t)
{
    traitPending_ = false;
    int16_t n = 0;
    // A current channel of 0 makes haveChannel() false, so the index and union lines that follow
    // are skipped and do not land on the previous channel.
    if (!number16(afterKeyword(t, 7), n) || n < 1 || n > maxChannel) {
        // The profile has no room for this channel; its ranges are skipped with it.
        currentChannel_ = 0;
        rangeCounter_ = 0;
        skip();
        return;
    }
    currentChannel_ = n;
    // A channel that is named again continues after the ranges it already has: with 4 stored, the
    // next one is range 5.
    rangeCounter_ = rangeCounts_[static_cast<std::size_t>(n)] > 0 ? rangeCounts_[static_cast<std::size_t>(n)] : 0;
    profile_.setChannel_prop(n, lower(pendingTrait_));
    // ChannelsUsed follows the highest number seen, so channels may come in any order.
    if (n > highestChannel_) {
        profile_.ChannelsUsed = n;
        highestChannel_ = n;
    }
}

// Moves the counter to the range to be written and saves it for the channel. Callers check
// haveChannel() first, and they write the contents themselves.
void DdlImport::createRange()
{
    if (rangeCounter_ < ClsFixture::maxRanges)
        ++rangeCounter_;
    else
        overflow_ = true; // later ranges overwrite range 50
    rangeCounts_[static_cast<std::size_t>(currentChannel_)] = rangeCounter_;
}

// Stores a range of a single value: "index Red,10" on a colour channel becomes text 255 with from
// and too both 10.
void DdlImport::indexEntry(std::string_view t, std::string_view line)
{
    if (!haveChannel()) {
        skip();
        return;
    }
    const std::string_view tail = afterKeyword(t, 5);
    int16_t value = 0;
    // The number is checked before createRange, so a line that is skipped does not use up a range.
    if (!number16(delimitedField(tail, 2, ","), value)) {
        skip();
        return;
    }
    createRange();
    std::string text = colorGoboRangeText(delimitedField(tail, 1, ","), profile_.Channel_prop(currentChannel_), imagesFolder_);
    // An annotation after ";" gives the text outright: a colour as hex, a gobo picture's file.
    const std::string a = delimitedField(line, 2, ";");
    if (lower(trimControlChars(a.substr(0, 11))) == "[color:hex]")
        text = trimControlChars(delimitedField(line, 2, "="));
    if (lower(trimControlChars(a.substr(0, 13))) == "[gobo:fname]")
        text = trimControlChars(delimitedField(line, 2, "="));
    const int c = rangeChannelIndex();
    profile_.setProperties(rangeCounter_, c, std::move(text));
    profile_.setFrom(rangeCounter_, c, value);
    profile_.setToo(rangeCounter_, c, value);
}

// Sets one end of the range that the last trait line opened, which is why a counter of 0 is
// refused. At most four characters after the keyword are read, enough for a blank and three digits
// as in " 255".
void DdlImport::unionBound(std::string_view t, std::size_t keywordLength, bool lowerBound)
{
    const std::string_view rest = afterKeyword(t, keywordLength);
    int16_t value = 0;
    if (!haveChannel() || rangeCounter_ == 0 || !number16(rest.substr(0, std::min<std::size_t>(4, rest.size())), value)) {
        skip();
        return;
    }
    if (lowerBound)
        profile_.setFrom(rangeCounter_, rangeChannelIndex(), value);
    else
        profile_.setToo(rangeCounter_, rangeChannelIndex(), value);
    rangeCounts_[static_cast<std::size_t>(currentChannel_)] = rangeCounter_;
}

void DdlImport::endUnion()
{
    if (haveChannel() && rangeCounter_ > 0) {
        const int c = rangeChannelIndex();
        profile_.setProperties(rangeCounter_, c, {});
        profile_.setFrom(rangeCounter_, c, 0);
        profile_.setToo(rangeCounter_, c, 0);
    }
    if (rangeCounter_ > 0)
        --rangeCounter_;
    inUnion_ = false;
}

// With pan on channel 3, "size 16bit" gives channel 4 the role panfine. The next number is at most
// 37, so it still fits the channel table.
void DdlImport::fineChannel(std::string_view t)
{
    if (trimControlChars(afterKeyword(t, 4)) == "16bit")
        sixteenBitPending_ = true;
    if (!haveChannel() || !sixteenBitPending_)
        return;
    const std::string role = trimControlChars(profile_.Channel_prop(currentChannel_));
    if (role == "pan" || role == "tilt") {
        profile_.setChannel_prop(currentChannel_ + 1, role + "fine");
        sixteenBitPending_ = false;
    }
}

void DdlImport::finish()
{
    const int n = profile_.ChannelsUsed;
    fields_.channelCount = std::to_string(n);
    // The list is sized to the channel count first, because the loop below writes channel c at
    // position c - 1.
    if (n > 0)
        fields_.roleNames.resize(static_cast<std::size_t>(n));
    fields_.name = trimControlChars(profile_.Name);
    for (int c = 1; c <= n; ++c)
        fields_.roleNames[static_cast<std::size_t>(c - 1)] = trimControlChars(profile_.Channel_prop(c));
}

// The start of the role decides which lookup applies, and both ignore case and outer blanks.
// Orange is 4227327, or 0x4080FF: blue 0x40, green 0x80, red 0xFF. A name that finds no match
// falls through to the end and keeps its own capitals.
std::string colorGoboRangeText(std::string_view rangeName, std::string_view role,
                               const std::filesystem::path& imagesFolder)
{
    const std::string r = lower(trimBlanks(role));
    const std::string n = lower(trimBlanks(rangeName));
    if (r.starts_with("color")) {
        struct Colour {
            std::string_view name;
            const char* value;
        };
        static const Colour colours[] = {
            {"white", "16777215"}, {"wht", "16777215"}, {"red", "255"}, {"green", "65280"},
            {"grn", "65280"}, {"blue", "16711680"}, {"yellow", "65535"}, {"yel", "65535"},
            {"orange", "4227327"}, {"orng", "4227327"}, {"cyan", "16776960"}, {"lblue", "16776960"},
            {"magenta", "16744703"}, {"mag", "16744703"}, {"purple", "8388672"}, {"purp", "8388672"},
            {"uv", "8388672"}, {"teal", "8421440"}, {"pink", "16744703"}, {"l.blue", "16744512"},
            {"lite green", "8454016"}, {"lgreen", "8454016"}, {"l.green", "8454016"}, {"amber", "4227327"},
            {"violet", "12615935"}, {"lime", "65408"},
        };
        for (const Colour& c : colours) {
            if (n == c.name)
                return c.value;
        }
    } else if (r.starts_with("gobo")) {
        // The name only ever names a file inside the images folder.
        const bool plainName = !n.empty() && n.find_first_of("/\\") == std::string::npos;
        if (plainName) {
            // An .ico is preferred when both pictures exist. The name tried and stored is the
            // lower-case one.
            if (imageExists(imagesFolder, n + ".ico"))
                return n + ".ico";
            if (imageExists(imagesFolder, n + ".bmp"))
                return n + ".bmp";
        }
    }
    return trimBlanks(rangeName);
}

std::string ddlIncompleteMessage(int skippedLines)
{
    std::string text = std::string("DDL fixture profile DID NOT import 100%, Please contact ") + kSupportAddress +
                       " for and updated profile to the fixture profile. This profile will still function, but may "
                       "not be 100% complete";
    // The count is left out when only the range limit was hit, since no line was skipped then.
    if (skippedLines > 0)
        text += "\n\n" + std::to_string(skippedLines) + (skippedLines == 1 ? " line" : " lines") +
                " of the file could not be imported.";
    return text;
}

bool importDDLClick_Click(const ProfileWorkspace& context)
{
    EditorProfile& editor = context.editorProfile;
    editor.editing = true;

    const std::filesystem::path ddlFolder = context.programFolder / "Fixtures" / "DDL's";
    // The last folder is kept only inside the DDL folder: both compared with their final
    // separator, so a sibling such as "DDL's old" does not count as inside.
    const std::string library = (editor.libraryFolder / "").string();
    const bool inDdlFolder =
        !editor.libraryFolder.empty() && startsWithNoCase(library, (ddlFolder / "").string());
    const std::filesystem::path start = inDdlFolder ? editor.libraryFolder : ddlFolder;
    const std::optional<std::string> chosen =
        context.prompter.openFile("Import DDL Fixture Profile", start.string(), {"(*.DDL)"});
    if (chosen) {
        context.lastDialogPath = *chosen;
        editor.libraryFolder = std::filesystem::path(*chosen).parent_path();
    }
    // The editor is emptied even when the dialog was cancelled or the file cannot be read, so a
    // false return still leaves it cleared.
    editor.clear();
    if (!chosen || !fileExists(*chosen))
        return false;

    std::string bytes;
    try {
        bytes = readWholeFile(*chosen);
    } catch (const FormatError& e) {
        context.prompter.message(std::string("Import DDL Profile: ") + e.what());
        return false;
    }
    const std::string text = textFileToUtf8(bytes);

    auto staged = std::make_shared<ClsFixture>();
    // Copied after clear(), so the import starts from the cleared boxes. Profile and boxes are
    // filled aside and reach the editor only once the whole text is read.
    ProfileEditorFields fields = editor.fields;
    DdlImport import(*staged, fields, resolveStoredPath(context.programFolder, "images"));
    import.importText(text);
    editor.setProfile(std::move(staged));
    editor.fields = std::move(fields);
    if (import.incomplete())
        context.prompter.message(ddlIncompleteMessage(import.skippedLines()));
    // True also for an incomplete import; the message above is the only sign of the loss.
    return true;
}

} // namespace brillor
