#pragma once

// The five bikes of the garage, in garage order: how each looks and how it rides. The bike
// builder turns one design into the bike's objects; every number here is what the scene editor
// would have typed into the bike's components.
//
// Lengths in world units (the wheelbase of a trail bike is about 1.7), masses in the physics
// engine's units (the drive pushes the body with 1500, so a lighter bike accelerates harder),
// suspension as frequency (Hz) and damping ratio, centre of mass relative to the point midway
// between the wheel hubs.

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/tween/Graphic.h"

namespace game {

enum class BikeStyle { trail, motocross, chopper, sport, superbike };

struct BikeDesign {
  std::string name;
  std::string blurb;  // one line on how it rides
  BikeStyle style = BikeStyle::trail;

  // Look.
  platform::Color paint;    // tank and fairing
  platform::Color trim;     // seat, stripes
  platform::Color frame;    // frame, fork, swing-arm
  platform::Color suit;     // rider's jacket
  platform::Color helmet;
  platform::Color visor;

  // Shape.
  float wheelbase = 1.7f;
  float frontWheelRadius = 0.42f;
  float backWheelRadius = 0.42f;
  float hubHeight = 0.0f;   // body origin above the hubs' line
  float bodyLength = 1.5f;  // of the solid chassis box
  float bodyHeight = 0.4f;

  // Feel.
  float bodyMass = 90.0f;
  float wheelMass = 8.0f;
  glm::vec2 centreOfMass{0.0f, 0.25f};
  float frontFrequency = 4.0f;
  float frontDamping = 0.6f;
  float backFrequency = 4.0f;
  float backDamping = 0.6f;
  float grip = 1.0f;        // tyre friction
  float bounce = 0.0f;      // tyre bounciness
  float angularDrag = 0.05f;
  float boostSpeed = 1500.0f;
};

class BikeDesigns {
 public:
  static constexpr int kCount = 5;
  // Garage slot 0 ... 4; an index outside the range gives the first bike.
  static const BikeDesign& Get(int index);
  static const std::array<BikeDesign, kCount>& All();
};

}  // namespace game
