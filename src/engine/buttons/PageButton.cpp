/*
 * Builds state words from a kind's prefix, trailing space included, plus "off" or "on": Multi
 * gives "multi on", while Sequence has no prefix and gives plain "on".
 */
#include "engine/buttons/PageButton.h"

namespace brillor {

namespace {
std::string prefix(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::AutoPilot:
        return "auto ";
    case ButtonKind::Multi:
        return "multi ";
    case ButtonKind::Timeline:
        return "timeline ";
    case ButtonKind::Sequence:
        break;
    }
    return {};
}
} // namespace

std::string offWord(ButtonKind kind) { return prefix(kind) + "off"; }
std::string onWord(ButtonKind kind) { return prefix(kind) + "on"; }

} // namespace brillor
