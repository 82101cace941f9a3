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
#include <string_view>

#include <glm/glm.hpp>

#include "platform/tween/Graphic.h"

namespace game {

enum class BikeStyle { trail, motocross, chopper, sport, superbike };

struct BikeDesign {
  struct Look {
    platform::Color paint;  // tank and fairing
    platform::Color trim;   // seat, stripes
    platform::Color frame;  // frame, fork, swing-arm
    platform::Color suit;   // rider's jacket
    platform::Color helmet;
    platform::Color visor;
  };

  // The bike's own rigid body.
  struct Chassis {
    float wheelbase = 1.7f;
    float bodyLength = 1.5f;  // of the solid chassis box
    float bodyHeight = 0.4f;
    float mass = 90.0f;
    glm::vec2 centreOfMass{0.0f, 0.25f};
    float angularDrag = 0.05f;
  };

  struct Wheels {
    float frontRadius = 0.42f;
    float backRadius = 0.42f;
    float mass = 8.0f;    // each
    float grip = 1.0f;    // tyre friction
    float bounce = 0.0f;  // tyre bounciness
  };

  struct Spring {
    float frequency = 4.0f;
    float damping = 0.6f;
  };

  struct Suspension {
    Spring front;
    Spring back;
  };

  std::string_view name;
  std::string_view blurb;  // one line on how it rides
  BikeStyle style = BikeStyle::trail;
  Look look;
  Chassis chassis;
  Wheels wheels;
  Suspension suspension;
  float boostSpeed = 1500.0f;  // the drive's push while boosting
  int price = 0;               // coins in the garage; the first bike is owned from the start
};

class BikeDesigns {
 public:
  static constexpr int kCount = 5;
  // Garage slot 0 ... 4; an index outside the range gives the first bike.
  static const BikeDesign& Get(int index);
  static const std::array<BikeDesign, kCount>& All();
};

}  // namespace game
