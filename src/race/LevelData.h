#pragma once

// The data of one level, on the level's root object: where the intro flight starts and which sky
// and weather the level has.
//
// The scene provides finishPoint (an object whose local x and y are world coordinates, like the
// bikes') and skybox. The sky comes from the race controller's skybox_1 ... skybox_9; leaves, rain
// and snow are the follow camera's weather effects.

#include "platform/core/Component.h"
#include "race/SkyBoxMaterial.h"

namespace game {

class LevelData : public platform::Component {
 public:
  // The live level: set when the level is activated.
  inline static platform::Ref<LevelData> _instance;

  platform::Ref<platform::GameObject> finishPoint;
  SkyBoxMaterial skybox = SkyBoxMaterial::skybox1;

 protected:
  void Awake() override { _instance = this; }
  void Start() override;
};

}  // namespace game
