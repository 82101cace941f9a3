#pragma once

// Press feedback shared by the on-screen controls: springs the control's local x and y scale to
// scale in 0.1 s of game time (z is left alone). A newer call takes over from a running one.

namespace platform {
class GameObject;
}

namespace game {

void SpringScale(platform::GameObject& control, float scale);

}  // namespace game
