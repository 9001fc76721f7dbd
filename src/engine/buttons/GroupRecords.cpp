#include "engine/buttons/GroupRecords.h"

#include "engine/core/VbNumbers.h"

#include <array>
#include <string>

namespace brillor {

namespace {
constexpr std::array<const char*, 6> kKeys = {"top", "left", "width", "height", "color", "name"};
// One section further than a page shows, so a full page still finds its end.
constexpr int32_t kLastSection = 11;
} // namespace

void GroupRecords::saveRectangle(IniBatch& ini, int32_t group, const ButtonGroup& r)
{
    const std::string s = std::to_string(group);
    ini.set(s, "top", singleText(r.top));
    ini.set(s, "left", singleText(r.left));
    ini.set(s, "width", singleText(r.width));
    ini.set(s, "height", singleText(r.height));
}

void GroupRecords::setColour(IniBatch& ini, int32_t group, int32_t colour)
{
    ini.set(std::to_string(group), "color", std::to_string(colour));
}

void GroupRecords::setName(IniBatch& ini, int32_t group, const std::string& name)
{
    ini.set(std::to_string(group), "name", name);
}

void GroupRecords::removeGroupSettings(IniBatch& ini, int32_t n)
{
    if (n < 1 || n > kLastSection)
        return;
    int32_t last = kLastSection;
    for (int32_t k = n + 1; k <= kLastSection; ++k) {
        const std::string from = std::to_string(k);
        const double extent = leadingNumberOrZero(ini.text(from, "left", "0")) +
                              leadingNumberOrZero(ini.text(from, "top", "0")) +
                              leadingNumberOrZero(ini.text(from, "width", "0"));
        if (extent <= 0) {
            last = k - 1;
            break;
        }
        const std::string to = std::to_string(k - 1);
        for (const char* key : kKeys) {
            const char* fallback = std::string_view(key) == "name" ? "none" : "0";
            ini.set(to, key, ini.text(from, key, fallback));
        }
    }
    ini.eraseSection(std::to_string(last));
}

} // namespace brillor
