/*
 * Keeps button pages in memory and turns them, or a failure, into the JavaScript text that answers
 * a browser request. Text is cached per button, per page entry and per page's joined button array.
 * An empty string means "build it again", which works because encoded text is never empty. Writing
 * a button property clears that button's cache and, through a pointer, its page's array, so the
 * next encoding rebuilds just those. ProcessCGI presses before it encodes, so the answer carries
 * whatever the press changed.
 */
#include "engine/remote/WebModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

namespace brillor {

namespace {

void appendUnicodeEscape(std::string& out, unsigned code)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", code);
    out += text;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Linear search over pairs of id and pointer, shared by pages and buttons. Ids match exactly, case
// included, and a miss gives the list's end.
template <typename T>
auto findId(T& list, const std::string& id)
{
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == id; });
}

std::string failure(const std::string& message) { return "{ bSuccess: false, sErrorMsg: " + QuoteJSON(message) + " }"; }

} // namespace

std::string QuoteJSON(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F || c == '<' || c == '>') {
            appendUnicodeEscape(out, c);
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end a line inside a script.
            appendUnicodeEscape(out, static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028 : 0x2029);
            // U+2028 is the three bytes E2 80 A8. The loop steps over one of them, so the other
            // two are skipped here.
            i += 2;
        } else {
            // Other bytes from 0x80 up pass through as they came, so UTF-8 text stays UTF-8.
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// A button that AddButton did not make has no page array to clear. The page's own entry text stays
// valid, as it holds just the page's id and name.
void WebButtonInfo::changed()
{
    cache_.clear();
    if (pageArray_)
        pageArray_->clear();
}

void WebButtonInfo::setCaption(std::string caption)
{
    caption_ = std::move(caption);
    changed();
}

void WebButtonInfo::setIsOn(bool on)
{
    isOn_ = on;
    changed();
}

void WebButtonInfo::setIsLocked(bool locked)
{
    isLocked_ = locked;
    changed();
}

void WebButtonInfo::setButtonType(int32_t type)
{
    buttonType_ = type;
    changed();
}

const std::string& WebButtonInfo::EncodeJSON(const std::string& pageId, const std::string& buttonId) const
{
    if (cache_.empty())
        cache_ = "{sPageID: " + QuoteJSON(pageId) + ", sButtonID: " + QuoteJSON(buttonId) +
                 ", sCaption: " + QuoteJSON(caption_) + ", bIsOn: " + (isOn_ ? "true" : "false") +
                 ", bIsLocked: " + (isLocked_ ? "true" : "false") + ", nButtonType: " + std::to_string(buttonType_) +
                 "}";
    return cache_;
}

// The joined button array is kept: button texts carry the page's id but not its name.
void WebPageInfo::setName(std::string name)
{
    name_ = std::move(name);
    cache_.clear();
}

// An absent id changes nothing, so the joined array is kept. A present one destroys the button,
// and pointers or references to it dangle from then on.
void WebPageInfo::RemoveButton(const std::string& id)
{
    if (auto it = findId(buttons_, id); it != buttons_.end()) {
        buttons_.erase(it);
        array_.clear();
    }
}

// Removing first keeps ids unique. Each button is its own heap object, so the returned reference
// survives growth of the vector, but not the removal of the button or its page.
WebButtonInfo& WebPageInfo::AddButton(const std::string& id)
{
    RemoveButton(id);
    buttons_.emplace_back(id, std::make_unique<WebButtonInfo>());
    array_.clear();
    WebButtonInfo& button = *buttons_.back().second;
    button.pageArray_ = &array_;
    return button;
}

WebButtonInfo* WebPageInfo::Buttons(const std::string& id)
{
    auto it = findId(buttons_, id);
    return it == buttons_.end() ? nullptr : it->second.get();
}

const std::string& WebPageInfo::EncodeJSON(const std::string& pageId) const
{
    if (cache_.empty())
        cache_ = "{sID: " + QuoteJSON(pageId) + ", sName: " + QuoteJSON(name_) + "}";
    return cache_;
}

const std::string& WebPageInfo::GetJSButtonArray(const std::string& pageId) const
{
    // A page without buttons has an empty array_ as its finished answer, because removing a button
    // clears the array too.
    if (!array_.empty() || buttons_.empty())
        return array_;
    for (const auto& [id, button] : buttons_) {
        if (!array_.empty())
            array_ += ",\r\n";
        // Unchanged buttons answer from their own cache: one changed caption among a thousand
        // encodes one button and joins a thousand texts.
        array_ += button->EncodeJSON(pageId, id);
    }
    return array_;
}

void WebModel::RemovePage(const std::string& id)
{
    if (auto it = findId(pages_, id); it != pages_.end())
        pages_.erase(it);
}

// Replacing a page destroys the old one with its buttons; the new page starts empty at the end of
// the order.
WebPageInfo& WebModel::AddPage(const std::string& id)
{
    RemovePage(id);
    pages_.emplace_back(id, std::make_unique<WebPageInfo>());
    return *pages_.back().second;
}

WebPageInfo* WebModel::Pages(const std::string& id)
{
    auto it = findId(pages_, id);
    return it == pages_.end() ? nullptr : it->second.get();
}

std::string WebModel::EncodeModelJSON() const
{
    // This first pass fills the caches while it adds up their sizes, so the passes below just
    // copy. The sum is an estimate that spares reallocations, and the string still grows if it
    // falls short.
    std::size_t size = PageTitle.size() + 128;
    for (const auto& [id, page] : pages_)
        size += page->EncodeJSON(id).size() + page->GetJSButtonArray(id).size() + 4;
    std::string out;
    out.reserve(size);
    out += "{  bSuccess: true, aPages: [\r\n";
    bool first = true;
    for (const auto& [id, page] : pages_) {
        if (!first)
            out += ",\r\n";
        out += page->EncodeJSON(id);
        first = false;
    }
    out += "\r\n], aButtons: [\r\n";
    first = true;
    for (const auto& [id, page] : pages_) {
        // An empty array text would leave two separators in a row, which JavaScript reads as a
        // hole in aButtons.
        if (page->buttonCount() == 0)
            continue;
        if (!first)
            out += ",\r\n";
        out += page->GetJSButtonArray(id);
        first = false;
    }
    out += "\r\n], sPageTitle: " + QuoteJSON(PageTitle) + " }";
    return out;
}

std::string WebModel::ProcessCGI(const std::string& path, const QueryParameters& query)
{
    try {
        const std::string name = upper(path);
        if (name == "/CGI/GETDATA.ASP")
            return EncodeModelJSON();
        if (name == "/CGI/BUTTONCLICK.ASP") {
            // Parameters missing from the query reach the presser as empty strings.
            const std::string error =
                presser_.pressWebButton(query.get("PageID"), query.get("ButtonID"), query.get("ButtonAction"));
            if (!error.empty())
                return failure(error);
            return EncodeModelJSON();
        }
        return failure("Unknown URL: " + path);
    } catch (const std::exception& e) {
        return failure(std::string("Internal server error: ") + e.what());
    }
}

} // namespace brillor
