#pragma once
// One matrix frame: a colour number per pixel index, growing on demand. An index that was
// never set reads as black.

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class ClsColours {
public:
    // The number of colour slots in use (last index + 1).
    int32_t Count() const { return static_cast<int32_t>(colours_.size()); }
    // Empties the colours; the name stays.
    void Clean() { colours_.clear(); }
    // Grows the list to index + 1 with black when needed. A negative index stores nothing.
    void SetColor(int32_t index, int32_t colour);
    // Black beyond the last index (and below 0).
    int32_t GetColor(int32_t index) const
    {
        return index >= 0 && index < Count() ? colours_[static_cast<std::size_t>(index)] : 0;
    }
    const std::string& Name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    std::string name_;
    std::vector<int32_t> colours_;
};

} // namespace brillor
