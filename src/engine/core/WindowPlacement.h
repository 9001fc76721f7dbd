#pragma once
// Where each window was on the screen, kept between runs in a settings file (the per-user
// windows.ini): section "Startup", key the window's name, value "left,top,width,height" in
// twips. Windows restore their placement as they load and store it as they unload.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

// A window's outer placement in twips (1/1440 inch; 15 twips per logical pixel).
struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Where a window goes when its stored placement cannot be used.
inline constexpr float fallbackLeft = 100;
inline constexpr float fallbackTop = 100;

// The text stored for a placement, or no value when the window is too far off the screen
// or has no size (left <= -47, top <= -150, width or height <= 0) and nothing is stored.
std::optional<std::string> placementText(const TwipsRect& rect);

// The placement a window takes from a stored text: the stored one when its left and top
// both exceed -46, the designed one when either does not; left and top become
// (fallbackLeft, fallbackTop), the size staying as it is, when the text is empty or its
// fields cannot be read as numbers (fewer than four, or a size of 0 or less).
TwipsRect restoredPlacement(std::string_view stored, const TwipsRect& designed);

// mode "GET" (any case): rect becomes the placement restored from the store. Any other mode:
// the placement is stored when placementText accepts it and storing is not held (see
// holdPlacementStoring). An empty section means "Startup". A store that cannot be written
// puts rect at (fallbackLeft, fallbackTop).
void saveRestoreFormPosition(const std::filesystem::path& store, std::string_view windowName, std::string_view mode,
                             std::string_view section, TwipsRect& rect);

// While the display the windows stand on is going away, the system moves and shrinks them
// on its own: what they show then is not where the operator put them, and storing it would
// bring them back squeezed at the next start. Held, nothing is stored; the store keeps the
// last places the operator gave. The UI holds it from a screen's removal until a screen
// comes back.
void holdPlacementStoring(bool held);
bool placementStoringHeld();

} // namespace brillor
