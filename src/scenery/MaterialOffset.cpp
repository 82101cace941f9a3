/*
 * Finds the renderer once in Start and sets its texture offset from the clock each frame; without
 * a renderer it does nothing.
 */
#include "scenery/MaterialOffset.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace game {

void MaterialOffset::Start() { rampRenderer = GetComponent<platform::Renderer>(); }

void MaterialOffset::Update() {
  if (rampRenderer) rampRenderer->material().mainTextureOffset = {platform::Time::time() * scrollSpeed, 0.0f};
}

}  // namespace game
