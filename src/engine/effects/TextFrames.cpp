/*
 * Changes the case of scrolling text and cuts its drawn surface into animation frames. Title case
 * goes word by word through two lists, each a string with a bar after every entry. cutTextFrames
 * slides a window of the matrix's size over the surface, one pixel a frame, while textFrameCount
 * gets the number of frames by arithmetic alone. The two must change together, since the count has
 * to equal the number of offsets the cutter builds.
 */
#include "engine/effects/TextFrames.h"

#include <algorithm>
#include <cctype>

namespace brillor {

namespace {

// "I", "V" and "X" need no entry of their own: "V|" is found at the end of "IV|". The bar after
// the last entry is needed for that entry to match.
constexpr const char* kRomanNumerals = "II|III|IV|VI|VII|VIII|IX|XI|XII|";
constexpr const char* kShortWords =
    "a|ante|bajo|con|contra|de|desde|hasta|para|por|segun|sin|sobre|tras|y|al|la|el|en|del|los|las|que|es|";

std::string trimBlanks(const std::string& s)
{
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A match may begin inside a list entry, so every ending of an entry counts.
bool inList(const std::string& word, const char* list)
{
    return !word.empty() && std::string(list).find(word + "|") != std::string::npos;
}

} // namespace

bool IsRomanic(const std::string& word) { return inList(upper(trimBlanks(word)), kRomanNumerals); }

bool IsPreposition(const std::string& word) { return inList(lower(trimBlanks(word)), kShortWords); }

std::string Titulo(const std::string& text)
{
    // " la  CASA xii " gives "la Casa XII": a listed short word stays lower case even at the
    // start.
    std::string work = lower(trimBlanks(text));
    std::string result;
    while (!work.empty()) {
        const auto blank = work.find(' ');
        const bool last = blank == std::string::npos;
        std::string word = last ? work : work.substr(0, blank);
        // Trimming the rest removes the whole run of blanks, so the next word is never empty and
        // word[0] exists.
        work = last ? std::string() : trimBlanks(work.substr(blank));
        if (IsRomanic(word))
            word = upper(word);
        else if (!IsPreposition(word))
            word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
        result += word;
        if (!work.empty())
            result += ' ';
    }
    return result;
}

std::string convertText(const std::string& text, TextConversion conversion)
{
    switch (conversion) {
    case TextConversion::Mayus:
        return upper(text);
    case TextConversion::minus:
        return lower(text);
    case TextConversion::Proper:
        return Titulo(text);
    case TextConversion::Text:
        break;
    }
    return text;
}

int64_t textFrameCount(int32_t width, int32_t height, int32_t textWidth, ScrollDirection direction, bool swing)
{
    const bool horizontal = direction == ScrollDirection::Left || direction == ScrollDirection::Right;
    // Vertical scans ignore swing: height 8 gives 17 frames.
    if (!horizontal)
        return 2 * static_cast<int64_t>(height) + 1;
    // Offsets run from 0 to width + textWidth inclusive: 10 and 20 give 31 frames, 62 with swing.
    const int64_t once = static_cast<int64_t>(width) + textWidth + 1;
    return swing ? 2 * once : once;
}

SharedMatrix cutTextFrames(const TextSurface& surface, int32_t width, int32_t height, int32_t textWidth,
                           ScrollDirection direction, bool swing)
{
    auto store = std::make_shared<ClsMatrix>();
    store->setWidth(static_cast<int16_t>(width));
    store->setHeight(static_cast<int16_t>(height));
    const bool horizontal = direction == ScrollDirection::Left || direction == ScrollDirection::Right;
    std::vector<int32_t> offsets;
    if (horizontal) {
        for (int32_t o = 0; o <= width + textWidth; ++o)
            offsets.push_back(o);
        if (direction == ScrollDirection::Right)
            std::reverse(offsets.begin(), offsets.end());
        // The way back repeats the turning frame: 0, 1, 2 becomes 0, 1, 2, 2, 1, 0.
        if (swing) {
            const std::vector<int32_t> back(offsets.rbegin(), offsets.rend());
            offsets.insert(offsets.end(), back.begin(), back.end());
        }
    } else {
        for (int32_t o = 0; o <= 2 * height; ++o)
            offsets.push_back(o);
        if (direction == ScrollDirection::Down)
            std::reverse(offsets.begin(), offsets.end());
    }
    for (const int32_t o : offsets) {
        auto frame = std::make_shared<ClsColours>();
        // Horizontal scans read the middle band of rows, vertical ones the columns from width on.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                frame->SetColor(y * width + x, horizontal ? surface.at(o + x, height + y) : surface.at(width + x, o + y));
        store->append(frame);
    }
    return store;
}

} // namespace brillor
