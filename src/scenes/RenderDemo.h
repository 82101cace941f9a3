#pragma once

namespace platform {
class Engine;
}

namespace game {

// The render demo scene ("RenderDemo"): a sunset track with parallax hills, a bike, a finish
// flag, weather and particles under a perspective camera, and a UI with labels and buttons under
// an orthographic camera. Built to look at the engine's drawing, headless or in a window.
void BuildRenderDemo(platform::Engine& engine);

}  // namespace game
