#pragma once

namespace game {

// The follow camera's three views.
enum class CamViews : int { farView = 0, closeUpView = 1, defaultView = 2 };

}  // namespace game
