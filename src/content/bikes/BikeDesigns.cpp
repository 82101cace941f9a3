/*
 * Keeps the tuning of the garage bikes in a compile-time table and hands designs out by slot
 * number. Each design is a constant whose omitted fields fall back to the defaults in
 * BikeDesigns.h; the array sets the garage order, and a check over that array runs during the
 * build. Both accessors return references into the table, so callers copy nothing and may keep a
 * reference for the whole run.
 */
#include "content/bikes/BikeDesigns.h"

namespace game {
namespace {

using platform::Color;

// Slot 0, so this is also the design Get falls back to. Body length is left at 1.5, which gives
// the builder a chassis reaching 0.6 (1.5 * 0.4) either side of the middle.
constexpr BikeDesign kScout{
    .name = "Scout",
    .blurb = "A forgiving trail bike: soft springs and a low seat.",
    .style = BikeStyle::trail,
    .look = {.paint = Color::FromRgb(0xE8692C),
             .trim = Color::FromRgb(0x2B2B33),
             .frame = Color::FromRgb(0x5A5F6B),
             .suit = Color::FromRgb(0x2F6FB5),
             .helmet = Color::FromRgb(0xF2F2F2),
             .visor = Color::FromRgb(0x26323F)},
    .chassis = {.wheelbase = 1.7f, .mass = 212.0f, .centreOfMass = {0.05f, 0.1f}},
    .wheels = {.frontRadius = 0.42f, .backRadius = 0.42f, .mass = 9.0f, .grip = 1.0f},
    .suspension = {.front = {.frequency = 3.5f, .damping = 0.7f}, .back = {.frequency = 3.5f, .damping = 0.7f}},
    .boostSpeed = 200.0f,
    .price = 0,
};

// The front wheel is the larger one, so StartPosition uses it: 0.45 + 0.06 puts the root at height
// 0.51.
constexpr BikeDesign kHornet{
    .name = "Hornet",
    .blurb = "A light motocross racer: quick off the line, lively in the air.",
    .style = BikeStyle::motocross,
    .look = {.paint = Color::FromRgb(0xF5C518),
             .trim = Color::FromRgb(0x1E1E24),
             .frame = Color::FromRgb(0x3A3D45),
             .suit = Color::FromRgb(0x1E1E24),
             .helmet = Color::FromRgb(0xF5C518),
             .visor = Color::FromRgb(0x3A2A10)},
    .chassis = {.wheelbase = 1.65f, .mass = 70.0f, .centreOfMass = {-0.05f, 0.25f}},
    .wheels = {.frontRadius = 0.45f, .backRadius = 0.43f, .mass = 7.0f, .grip = 1.1f, .bounce = 0.05f},
    .suspension = {.front = {.frequency = 4.5f, .damping = 0.45f}, .back = {.frequency = 4.5f, .damping = 0.45f}},
    .boostSpeed = 600.0f,
    .price = 2000,
};

// The one design that sets its own body length and angular drag: the chassis reaches 0.72 either
// side, and 0.6 damps turning far more than the default 0.05.
constexpr BikeDesign kBrute{
    .name = "Brute",
    .blurb = "A heavy chopper: long, low and steady, slow to get going.",
    .style = BikeStyle::chopper,
    .look = {.paint = Color::FromRgb(0x8C1C2E),
             .trim = Color::FromRgb(0xD9B45A),
             .frame = Color::FromRgb(0x2A2A2E),
             .suit = Color::FromRgb(0x4A3526),
             .helmet = Color::FromRgb(0x2A2A2E),
             .visor = Color::FromRgb(0x101014)},
    .chassis =
        {.wheelbase = 2.0f, .bodyLength = 1.8f, .mass = 218.0f, .centreOfMass = {0.0f, -0.1f}, .angularDrag = 0.6f},
    .wheels = {.frontRadius = 0.46f, .backRadius = 0.44f, .mass = 12.0f, .grip = 0.9f},
    .suspension = {.front = {.frequency = 5.0f, .damping = 0.9f}, .back = {.frequency = 5.0f, .damping = 0.9f}},
    .boostSpeed = 17500.0f,
    .price = 4500,
};

// The centre of mass sits 0.15 ahead of the midpoint between the hubs, the furthest forward in the
// garage.
constexpr BikeDesign kViper{
    .name = "Viper",
    .blurb = "A stiff sport bike: sharp, nose-heavy and fast to boost.",
    .style = BikeStyle::sport,
    .look = {.paint = Color::FromRgb(0x1FA35C),
             .trim = Color::FromRgb(0xEDEDED),
             .frame = Color::FromRgb(0x30343B),
             .suit = Color::FromRgb(0x1FA35C),
             .helmet = Color::FromRgb(0xEDEDED),
             .visor = Color::FromRgb(0x1B3A2A)},
    .chassis = {.wheelbase = 1.75f, .mass = 84.0f, .centreOfMass = {0.15f, 0.1f}},
    .wheels = {.frontRadius = 0.41f, .backRadius = 0.40f, .mass = 8.0f, .grip = 1.2f},
    .suspension = {.front = {.frequency = 6.0f, .damping = 0.6f}, .back = {.frequency = 6.0f, .damping = 0.6f}},
    .boostSpeed = 13000.0f,
    .price = 7000,
};

// At mass 74 the drive of 1500 gives about 20 per unit of mass, against about 7 for the Scout's
// 212.
constexpr BikeDesign kPhantom{
    .name = "Phantom",
    .blurb = "The top racer: light, balanced, a huge boost and long-travel springs.",
    .style = BikeStyle::superbike,
    .look = {.paint = Color::FromRgb(0x6B3FD1),
             .trim = Color::FromRgb(0x3DE0E8),
             .frame = Color::FromRgb(0x1C1C24),
             .suit = Color::FromRgb(0x24243A),
             .helmet = Color::FromRgb(0x6B3FD1),
             .visor = Color::FromRgb(0x3DE0E8)},
    .chassis = {.wheelbase = 1.8f, .mass = 74.0f, .centreOfMass = {0.0f, 0.1f}},
    .wheels = {.frontRadius = 0.44f, .backRadius = 0.44f, .mass = 7.0f, .grip = 1.15f},
    .suspension = {.front = {.frequency = 4.0f, .damping = 0.75f}, .back = {.frequency = 4.0f, .damping = 0.75f}},
    .boostSpeed = 20000.0f,
    .price = 9500,
};

// Garage order.
constexpr std::array<BikeDesign, BikeDesigns::kCount> kDesigns{kScout, kHornet, kBrute, kViper, kPhantom};

// Both ground probes start the front wheel's radius below their hubs: under a bigger back wheel
// the back probe would start inside its own tyre and read it as ground, in the air too.
constexpr bool HaveNoBiggerBackWheel() {
  for (const BikeDesign& d : kDesigns) {
    // Equal radii pass, as on the Scout and the Phantom; only a strictly larger back wheel fails.
    if (d.wheels.backRadius > d.wheels.frontRadius) return false;
  }
  return true;
}
// Evaluated by the compiler, so a design that breaks the rule stops the build instead of
// misbehaving in a race.
static_assert(HaveNoBiggerBackWheel(), "a back wheel larger than the front one always reads as grounded");

}  // namespace

const std::array<BikeDesign, BikeDesigns::kCount>& BikeDesigns::All() { return kDesigns; }

const BikeDesign& BikeDesigns::Get(int index) {
  // Both ends are checked: -1 and 5 each give slot 0, so the lookup cannot leave the array.
  if (index < 0 || index >= kCount) index = 0;
  // The cast comes after the check, when the index can no longer be negative and wrap to a huge
  // value.
  return kDesigns[static_cast<std::size_t>(index)];
}

}  // namespace game
