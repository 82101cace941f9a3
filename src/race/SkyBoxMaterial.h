#pragma once

namespace game {

// Which of the race controller's nine skies a level uses.
enum class SkyBoxMaterial : int {
  skybox1 = 0,
  skybox2 = 1,
  skybox3 = 2,
  skybox4 = 3,
  skybox5 = 4,
  skybox6 = 5,
  skybox7 = 6,
  skybox8 = 7,
  skybox9 = 8,
};

}  // namespace game
