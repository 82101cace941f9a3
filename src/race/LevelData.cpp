/*
 * Applies a level's sky once, at Start, and switches on the weather that belongs to it. The sky
 * materials come from the race controller and the effects from the follow rig, both reached
 * through static instances that have to be set before this Start runs.
 */
#include "race/LevelData.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "race/GameManager.h"
#include "race/SmoothFollow.h"

namespace game {

namespace {

// The pointer to member lets one function serve all three effects: the caller names the field, and
// the rig and that field are checked here before use.
void Activate(platform::Ref<platform::GameObject> SmoothFollow::*effect) {
  SmoothFollow* follow = SmoothFollow::instance ? SmoothFollow::instance.Get() : nullptr;
  if (follow == nullptr || !(follow->*effect)) {
    platform::Log::Warning("level: no follow camera weather effect to switch on");
    return;
  }
  (follow->*effect)->SetActive(true);
}

}  // namespace

void LevelData::Start() {
  GameManager* race = GameManager::_instance ? GameManager::_instance.Get() : nullptr;
  if (race == nullptr) {
    platform::Log::Warning("level: no race controller, sky left as it is");
    return;
  }
  // Values count from 0 and names from 1: a stored 3 is skybox4, which sets skybox_4 and rain. The
  // sky is set before Activate, so a missing effect costs only the weather.
  switch (skybox) {
    case SkyBoxMaterial::skybox1: platform::RenderSettings::SetSkybox(race->skybox_1); break;
    case SkyBoxMaterial::skybox2: platform::RenderSettings::SetSkybox(race->skybox_2); break;
    case SkyBoxMaterial::skybox3:
      platform::RenderSettings::SetSkybox(race->skybox_3);
      Activate(&SmoothFollow::fallingLeavesEffect);
      break;
    case SkyBoxMaterial::skybox4:
      platform::RenderSettings::SetSkybox(race->skybox_4);
      Activate(&SmoothFollow::rainEffect);
      break;
    case SkyBoxMaterial::skybox5: platform::RenderSettings::SetSkybox(race->skybox_5); break;
    case SkyBoxMaterial::skybox6: platform::RenderSettings::SetSkybox(race->skybox_6); break;
    case SkyBoxMaterial::skybox7: platform::RenderSettings::SetSkybox(race->skybox_7); break;
    case SkyBoxMaterial::skybox8: platform::RenderSettings::SetSkybox(race->skybox_8); break;
    case SkyBoxMaterial::skybox9:
      platform::RenderSettings::SetSkybox(race->skybox_9);
      Activate(&SmoothFollow::snowEffect);
      break;
    // Reached by a number outside 0 to 8; the current sky then stays.
    default: platform::Log::Warning("level: unknown sky " + std::to_string(static_cast<int>(skybox))); break;
  }
}

}  // namespace game
