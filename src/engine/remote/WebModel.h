#pragma once
// The web remote's model: the button pages a browser sees, each page's buttons with their
// captions and states, and the page title. GETDATA sends it as the text of a JavaScript
// object literal; BUTTONCLICK presses a button through the presser it is given and sends
// the model as the press left it. Every page and button keeps its encoded text until one of its
// properties is written, and every page its joined button array until one of its buttons
// changes, so an answer joins one text per page: a page of a thousand fixtures that nothing
// touched costs one copy, not a thousand.

#include "engine/remote/WebButtonPresser.h"
#include "engine/remote/WebRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brillor {

// A text as a double-quoted JavaScript string: backslash and double quote escaped, and
// control characters, U+2028, U+2029, "<" and ">" written as \uXXXX, so no caption can end
// the literal or a surrounding script element.
std::string QuoteJSON(const std::string& text);

class WebButtonInfo {
public:
    const std::string& Caption() const { return caption_; }
    bool IsOn() const { return isOn_; }
    bool IsLocked() const { return isLocked_; }
    int32_t ButtonType() const { return buttonType_; }
    void setCaption(std::string caption);
    void setIsOn(bool on);
    void setIsLocked(bool locked);
    void setButtonType(int32_t type);
    // The ids of the first call stay in the cache until a property is written.
    const std::string& EncodeJSON(const std::string& pageId, const std::string& buttonId) const;

private:
    friend class WebPageInfo;
    void changed();

    std::string caption_;
    bool isOn_ = false;
    bool isLocked_ = false;
    int32_t buttonType_ = 0;
    mutable std::string cache_;
    std::string* pageArray_ = nullptr; // the joined array of the page holding it
};

class WebPageInfo {
public:
    WebPageInfo() = default;
    // Its buttons point at its joined array: a page stays where it was made.
    WebPageInfo(const WebPageInfo&) = delete;
    WebPageInfo& operator=(const WebPageInfo&) = delete;

    const std::string& Name() const { return name_; }
    void setName(std::string name);
    void ClearButtons()
    {
        buttons_.clear();
        array_.clear();
    }
    void RemoveButton(const std::string& id);
    // A present id is replaced; the new button goes to the end of the order.
    WebButtonInfo& AddButton(const std::string& id);
    WebButtonInfo* Buttons(const std::string& id);
    std::size_t buttonCount() const { return buttons_.size(); }
    const std::string& EncodeJSON(const std::string& pageId) const;
    // The ids of the first call stay in the cache until a button changes.
    const std::string& GetJSButtonArray(const std::string& pageId) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::unique_ptr<WebButtonInfo>>> buttons_;
    mutable std::string cache_;
    mutable std::string array_;
};

class WebModel {
public:
    explicit WebModel(WebButtonPresser& presser) : presser_(presser) {}

    void ClearPages() { pages_.clear(); }
    void RemovePage(const std::string& id);
    WebPageInfo& AddPage(const std::string& id);
    WebPageInfo* Pages(const std::string& id);
    std::size_t pageCount() const { return pages_.size(); }
    std::string PageTitle = "Brillor";

    std::string EncodeModelJSON() const;
    // The body of a request under /CGI/ (path with forward slashes).
    std::string ProcessCGI(const std::string& path, const QueryParameters& query);

private:
    WebButtonPresser& presser_;
    std::vector<std::pair<std::string, std::unique_ptr<WebPageInfo>>> pages_;
};

} // namespace brillor
