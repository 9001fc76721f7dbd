#pragma once
// Hiding and showing the mouse cursor over the whole program. Hiding twice and showing
// once leaves it visible: each call goes straight to its own state.

namespace brillor {

void HideMouse();
void ShowMouse();
bool mouseHidden();

} // namespace brillor
