/*
 * Turns a bike design into flat coloured shapes, one picture per moving part, and keeps no state
 * between calls. A caller makes each object with Part at a point taken from LayoutOf, gives it a
 * renderer with Art, then hands that renderer to the matching drawing function. Body, Fork and
 * Rider ask LayoutOf again for the same design, which is what keeps hands, pegs and fork tubes
 * meeting across separate renderers. Within one renderer later shapes cover earlier ones, so the
 * order of the calls is part of the drawing; between renderers the sorting order decides.
 */
#include "content/bikes/BikeArt.h"

#include <cmath>
#include <vector>

#include "content/art/Palette.h"
#include "platform/render/ShapeTessellator.h"

namespace game {
namespace {

using platform::Color;
using platform::ShapeRenderer;

const Color kOutline = Rgb(0x15131A);
const Color kChrome = Rgb(0xC9CED8);
const Color kEngine = Rgb(0x3A3D45);
const Color kTyre = Rgb(0x1F2026);

// Fills first and strokes after, so the dark edge lies on top of the fill.
void Outlined(ShapeRenderer& out, const std::vector<glm::vec2>& points, Color fill, float width = 0.045f) {
  out.AddPolygon(points, fill);
  out.AddLine(points, width, kOutline, true);
}

// A thick bar with a dark edge, for tubes and limbs.
void Bar(ShapeRenderer& out, const std::vector<glm::vec2>& points, float width, Color color) {
  // The dark line goes under the coloured one and is 0.06 wider, which leaves 0.03 showing on each
  // side: a 0.07 tube is drawn over a 0.13 outline. Swapping the two lines would hide the colour.
  out.AddLine(points, width + 0.06f, kOutline);
  out.AddLine(points, width, color);
}

// Unit vector at an angle measured from +x toward +y. Angles over 90 therefore lean backward:
// Dir(108) is about (-0.31, 0.95).
glm::vec2 Dir(float degrees) {
  const float a = glm::radians(degrees);
  return {std::cos(a), std::sin(a)};
}

}  // namespace

// The hubs come from the wheelbase, half of it to either side of the origin and both at height 0.
// Seat, grips, pegs and pivot are fixed numbers per style that do not scale with the wheelbase,
// while the steering head is measured from the front hub and moves with it. With a wheelbase of
// 1.4 a trail bike has its hubs at x -0.7 and 0.7 and its head at about (0.41, 0.90).
BikeArt::Layout BikeArt::LayoutOf(const BikeDesign& d) {
  Layout l;
  l.backHub = {-d.chassis.wheelbase * 0.5f, 0.0f};
  l.frontHub = {d.chassis.wheelbase * 0.5f, 0.0f};
  switch (d.style) {
    case BikeStyle::trail:
      // In every case the angle has to be set before the steering head, which reads it; the other
      // way round the head would be placed with the default 105 degrees.
      l.forkAngleDeg = 108.0f;
      l.steeringHead = l.frontHub + Dir(l.forkAngleDeg) * 0.95f;
      l.seat = {-0.22f, 0.82f};
      l.grips = {0.42f, 1.16f};
      l.footPeg = {-0.05f, 0.28f};
      l.swingArmPivot = {-0.12f, 0.3f};
      break;
    case BikeStyle::motocross:
      l.forkAngleDeg = 112.0f;
      l.steeringHead = l.frontHub + Dir(l.forkAngleDeg) * 1.05f;
      l.seat = {-0.2f, 0.95f};
      l.grips = {0.38f, 1.3f};
      l.footPeg = {-0.05f, 0.32f};
      l.swingArmPivot = {-0.1f, 0.36f};
      break;
    case BikeStyle::chopper:
      // The most laid-back fork of the five. The peg lies 0.7 ahead of the seat, against 0.15 to
      // 0.17 in the other styles, and Rider pushes the knee forward to suit.
      l.forkAngleDeg = 122.0f;
      l.steeringHead = l.frontHub + Dir(l.forkAngleDeg) * 1.15f;
      l.seat = {-0.35f, 0.62f};
      l.grips = {0.2f, 1.3f};
      l.footPeg = {0.35f, 0.25f};
      l.swingArmPivot = {-0.2f, 0.28f};
      break;
    case BikeStyle::sport:
      l.forkAngleDeg = 112.0f;
      l.steeringHead = l.frontHub + Dir(l.forkAngleDeg) * 0.9f;
      l.seat = {-0.3f, 0.78f};
      // Only 0.14 above the seat (0.16 on the superbike), where the other styles have 0.34 or
      // more. The larger forward lean in Rider goes with these low grips, so change the two
      // together.
      l.grips = {0.4f, 0.92f};
      l.footPeg = {-0.15f, 0.35f};
      l.swingArmPivot = {-0.12f, 0.3f};
      break;
    case BikeStyle::superbike:
      l.forkAngleDeg = 110.0f;
      l.steeringHead = l.frontHub + Dir(l.forkAngleDeg) * 0.95f;
      l.seat = {-0.32f, 0.82f};
      l.grips = {0.42f, 0.98f};
      l.footPeg = {-0.15f, 0.36f};
      l.swingArmPivot = {-0.12f, 0.32f};
      break;
  }
  return l;
}

platform::Ref<platform::GameObject> BikeArt::Part(platform::Engine& engine, const std::string& name,
                                                  platform::GameObject* parent, glm::vec2 at, int layer) {
  platform::Ref<platform::GameObject> object = engine.CreateGameObject(name, parent);
  object->SetLayer(layer);
  object->transform().SetLocalPosition({at, 0.0f});
  return object;
}

platform::Ref<ShapeRenderer> BikeArt::Art(platform::GameObject& object, int order) {
  auto renderer = object.AddComponent<ShapeRenderer>();
  renderer->sortingOrder = order;
  return renderer;
}

// Takes the vector from pivot to back hub, turns the object to its angle and returns its length
// for SwingArm. For a hub at (-0.7, 0) and a pivot at (-0.12, 0.3) the vector is (-0.58, -0.3), so
// the arm turns to about -153 degrees and is about 0.65 long. The angle is local, so the arm's
// parent must be aligned with the bike.
float BikeArt::AimSwingArm(platform::GameObject& arm, const Layout& layout) {
  const glm::vec2 toHub = layout.backHub - layout.swingArmPivot;
  arm.transform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(toHub.y, toHub.x))});
  return glm::length(toHub);
}

// Draws in the bike's own coordinates, so the renderer's object has to sit at the bike's origin.
// Exhaust, frame, engine and bars are common to all styles and come first; the panels chosen by
// the switch are laid over them.
void BikeArt::Body(ShapeRenderer& out, const BikeDesign& d) {
  const Layout l = LayoutOf(d);
  const glm::vec2 head = l.steeringHead;
  // Points from the steering head back toward the front hub. The upper tubes follow it for 0.4; on
  // a trail bike, whose head is 0.95 from the hub, they end 0.55 from it and overlap the 0.6 long
  // lower legs that Fork draws.
  const glm::vec2 forkDown = -Dir(l.forkAngleDeg);
  const Color paint = d.look.paint;
  // Only the two faired styles use this, for the line along the tail.
  const Color dark = Shade(d.look.paint, 0.3f);

  // Exhaust first: it runs behind the engine.
  const bool isChopper = d.style == BikeStyle::chopper;
  Bar(out, {{0.05f, 0.18f}, {-0.4f, 0.3f}, {-0.85f, isChopper ? 0.32f : 0.6f}}, 0.07f, kChrome);
  // The silencer at the end of the pipe, a dark shape under a chrome one that is 0.04 smaller both
  // ways, leaving a 0.02 edge. Its height follows the pipe's last point: low on the chopper,
  // raised on the others.
  out.AddRoundedRect({-0.9f, isChopper ? 0.32f : 0.62f}, {0.42f, 0.14f}, 0.07f, kOutline);
  out.AddRoundedRect({-0.9f, isChopper ? 0.32f : 0.62f}, {0.38f, 0.1f}, 0.05f, kChrome);

  // Frame tubes.
  const glm::vec2 under(0.25f, 0.18f);
  // Straight above the swing-arm pivot and 0.08 under the seat, at (-0.12, 0.74) on a trail bike.
  // Three of the four frame bars meet here, so moving it reshapes the whole rear triangle.
  const glm::vec2 seatJoint(l.swingArmPivot.x, l.seat.y - 0.08f);
  Bar(out, {head, seatJoint}, 0.07f, d.look.frame);
  Bar(out, {head, under, l.swingArmPivot}, 0.07f, d.look.frame);
  Bar(out, {seatJoint, l.swingArmPivot}, 0.06f, d.look.frame);
  Bar(out, {seatJoint, {l.seat.x - 0.55f, l.seat.y + 0.02f}}, 0.05f, d.look.frame);

  // Engine block with fins.
  out.AddRoundedRect({0.05f, 0.34f}, {0.6f, 0.44f}, 0.08f, kOutline);
  out.AddRoundedRect({0.05f, 0.34f}, {0.54f, 0.38f}, 0.06f, kEngine);
  // Fins at heights 0.22, 0.30, 0.38 and 0.46, inside the block's 0.15 to 0.53. A fifth at 0.54
  // would stick out of the top.
  for (int i = 0; i < 4; ++i) {
    const float y = 0.22f + 0.08f * static_cast<float>(i);
    out.AddLine({{-0.15f, y}, {0.25f, y}}, 0.025f, Rgb(0x5A5F6B));
  }
  out.AddCircle({-0.02f, 0.22f}, 0.09f, Rgb(0x5A5F6B), 12);

  // Upper fork tubes and the bars.
  Bar(out, {head, head + forkDown * 0.4f}, 0.09f, kChrome);
  // The middle point bends the bar up and slightly back from the head before it runs to the grips,
  // the same point where Rider puts the hands.
  Bar(out, {head, head + glm::vec2(-0.05f, 0.12f), l.grips}, 0.05f, Rgb(0x2A2C33));
  out.AddCircle(l.grips, 0.05f, kOutline, 8);

  switch (d.style) {
    case BikeStyle::trail:
    case BikeStyle::motocross: {
      const bool isMx = d.style == BikeStyle::motocross;
      // The motocross seat is 0.13 higher than the trail one, so the tank's fixed points rise by
      // 0.12 to stay level with it. The tank's front point needs no lift because it follows the
      // steering head.
      const float lift = isMx ? 0.12f : 0.0f;
      // Tank and shrouds.
      Outlined(out,
               {{-0.1f, 0.66f + lift},
                {0.42f, 0.72f + lift},
                {head.x - 0.02f, head.y - 0.04f},
                {0.32f, 1.04f + lift},
                {-0.1f, 0.95f + lift}},
               paint);
      out.AddLine({{0.0f, 0.86f + lift}, {0.36f, 0.9f + lift}}, 0.05f, d.look.trim);
      // Seat and tail.
      Outlined(out,
               {{l.seat.x - 0.55f, l.seat.y + 0.02f},
                {-0.05f, l.seat.y - 0.03f},
                {-0.02f, l.seat.y + 0.1f},
                {l.seat.x - 0.5f, l.seat.y + 0.14f}},
               d.look.trim);
      // The rear fender reaches 0.45 behind the back hub, so its tail moves with the wheelbase
      // while its root stays at the seat. It is drawn after the seat and covers the seat's lower
      // rear edge.
      Outlined(out,
               {{l.seat.x - 0.5f, l.seat.y + 0.02f},
                {l.backHub.x - 0.45f, l.seat.y + 0.2f + lift},
                {l.backHub.x - 0.4f, l.seat.y + 0.1f + lift},
                {l.seat.x - 0.2f, l.seat.y - 0.1f}},
               paint);
      if (isMx) {
        // Number plate on the side panel.
        out.AddRoundedRect({l.seat.x - 0.2f, l.seat.y - 0.12f}, {0.36f, 0.26f}, 0.08f, kOutline);
        out.AddRoundedRect({l.seat.x - 0.2f, l.seat.y - 0.12f}, {0.32f, 0.22f}, 0.07f, Rgb(0xFFFFFF));
        // One upright stroke centred on the plate, which reads as the number 1.
        out.AddLine({{l.seat.x - 0.2f, l.seat.y - 0.2f}, {l.seat.x - 0.2f, l.seat.y - 0.04f}}, 0.05f, kOutline);
      } else {
        // The trail bike gets a side panel and a headlight where the motocross bike has its plate.
        Outlined(out,
                 {{l.seat.x - 0.42f, l.seat.y - 0.02f},
                  {-0.06f, l.seat.y - 0.05f},
                  {-0.14f, 0.5f},
                  {l.seat.x - 0.12f, 0.52f}},
                 paint);
        out.AddLine({{l.seat.x - 0.3f, l.seat.y - 0.14f}, {-0.16f, l.seat.y - 0.16f}}, 0.05f, d.look.trim);
        out.AddCircle(head + glm::vec2(0.16f, -0.06f), 0.1f, kOutline, 14);
        out.AddCircle(head + glm::vec2(0.16f, -0.06f), 0.075f, Rgb(0xFFE9A0), 14);
      }
      break;
    }
    case BikeStyle::chopper: {
      // Teardrop tank, low saddle, big rear fender, chrome everywhere.
      Outlined(out, {{-0.05f, 0.68f}, {0.4f, 0.72f}, {0.62f, 0.88f}, {0.35f, 0.98f}, {0.0f, 0.92f}}, paint);
      out.AddLine({{0.05f, 0.84f}, {0.45f, 0.86f}}, 0.04f, d.look.trim);
      Outlined(out,
               {{l.seat.x - 0.35f, l.seat.y - 0.02f},
                {-0.02f, l.seat.y + 0.04f},
                {-0.05f, l.seat.y + 0.14f},
                {l.seat.x - 0.1f, l.seat.y + 0.08f},
                {l.seat.x - 0.42f, l.seat.y + 0.2f}},
               Rgb(0x3A2A20));
      // The fender is one closed band of 18 points around the back hub: nine along the inner arc
      // from 35 to 135 degrees in steps of 12.5, then nine along the outer arc in reverse. Walking
      // the second arc backward keeps the outline from crossing itself. The band is 0.1 thick and
      // starts 0.1 outside the tyre, whatever the wheel's radius.
      std::vector<glm::vec2> fender;
      for (int i = 0; i <= 8; ++i) {
        const float a = glm::radians(35.0f + 100.0f * static_cast<float>(i) / 8.0f);
        fender.push_back(l.backHub + glm::vec2(std::cos(a), std::sin(a)) * (d.wheels.backRadius + 0.1f));
      }
      for (int i = 8; i >= 0; --i) {
        const float a = glm::radians(35.0f + 100.0f * static_cast<float>(i) / 8.0f);
        fender.push_back(l.backHub + glm::vec2(std::cos(a), std::sin(a)) * (d.wheels.backRadius + 0.2f));
      }
      Outlined(out, fender, paint);
      out.AddCircle(l.backHub + glm::vec2(-0.62f, 0.3f), 0.06f, Rgb(0xE83A2A), 10);
      out.AddCircle(head + glm::vec2(0.18f, -0.1f), 0.12f, kOutline, 14);
      out.AddCircle(head + glm::vec2(0.18f, -0.1f), 0.095f, Rgb(0xFFE9A0), 14);
      break;
    }
    case BikeStyle::sport:
    case BikeStyle::superbike: {
      // Both faired bikes share one drawing. The superbike differs in a second stripe and a higher
      // tail. The fairing's nose follows the steering head, its other points are fixed, and it
      // covers the front of the engine drawn earlier.
      const bool isSuper = d.style == BikeStyle::superbike;
      // Full fairing from the nose to the belly pan, a raised tail.
      Outlined(out,
               {{head.x + 0.32f, head.y - 0.28f},
                {head.x + 0.05f, head.y + 0.14f},
                {0.2f, 0.98f},
                {-0.05f, 0.86f},
                {-0.1f, 0.5f},
                {0.05f, 0.12f},
                {0.45f, 0.12f},
                {0.62f, 0.35f}},
               paint);
      out.AddPolygon(
          {{head.x + 0.04f, head.y + 0.1f}, {head.x + 0.26f, head.y - 0.18f}, {head.x + 0.1f, head.y - 0.1f}},
          Rgb(0xBFE6F5, 0.9f));
      out.AddLine({{-0.05f, 0.6f}, {0.35f, 0.38f}, {0.58f, 0.38f}}, 0.06f, d.look.trim);
      if (isSuper) out.AddLine({{0.0f, 0.74f}, {0.45f, 0.56f}, {head.x + 0.2f, head.y - 0.2f}}, 0.04f, d.look.trim);
      Outlined(out,
               {{l.seat.x - 0.35f, l.seat.y + 0.02f},
                {-0.05f, l.seat.y},
                {-0.05f, l.seat.y + 0.1f},
                {l.seat.x - 0.3f, l.seat.y + 0.12f}},
               Rgb(0x22232A));
      // The tail tip stands 0.3 above the superbike's seat and 0.22 above the sport's. With their
      // seats at 0.82 and 0.78 that puts the tips at 1.12 and 1.00.
      Outlined(out,
               {{l.seat.x - 0.3f, l.seat.y - 0.05f},
                {l.backHub.x - 0.3f, l.seat.y + (isSuper ? 0.3f : 0.22f)},
                {l.backHub.x - 0.22f, l.seat.y + 0.1f},
                {l.seat.x + 0.1f, l.seat.y - 0.2f}},
               paint);
      out.AddCircle({head.x + 0.28f, head.y - 0.22f}, 0.055f, Rgb(0xFFF4C8), 10);
      out.AddLine({{l.seat.x - 0.2f, l.seat.y - 0.02f}, {l.backHub.x - 0.15f, l.seat.y + 0.16f}}, 0.04f, dark);
      break;
    }
  }
}

// Stacks discs from the outside in, each covering the middle of the one before. For a radius of
// 0.34 they are the outline at 0.37, tyre at 0.34, rim ring at about 0.28 and dark centre at about
// 0.25. Everything is centred on the origin, so turning the object spins the wheel in place.
void BikeArt::Wheel(ShapeRenderer& out, const BikeDesign& d, float r) {
  out.AddCircle({0, 0}, r + 0.03f, kOutline, 32);
  out.AddCircle({0, 0}, r, kTyre, 32);
  if (d.style == BikeStyle::motocross || d.style == BikeStyle::trail) {
    // Knobbly tread.
    for (int i = 0; i < 18; ++i) {
      // Eighteen knobs, 20 degrees apart, straddle the tyre's edge by 0.03 each way. They have the
      // tyre's colour and cover the dark outline, so the tread shows as gaps of outline between
      // knobs. Each narrows from 0.10 inside to 0.08 outside.
      const float a = 6.2831853f * static_cast<float>(i) / 18.0f;
      const glm::vec2 dir(std::cos(a), std::sin(a));
      const glm::vec2 side(-dir.y, dir.x);
      out.AddPolygon({dir * (r + 0.03f) + side * 0.04f, dir * (r + 0.03f) - side * 0.04f,
                      dir * (r - 0.03f) - side * 0.05f, dir * (r - 0.03f) + side * 0.05f},
                     kTyre);
    }
  }
  const float rim = r * 0.74f;
  out.AddCircle({0, 0}, rim + 0.03f, Rgb(0x8A909C), 28);
  out.AddCircle({0, 0}, rim, Rgb(0x2E3038), 28);
  // Faired bikes get five broad blades in the trim colour, widening from 0.08 at the hub to 0.14
  // at the rim; the others get twelve thin chrome wires.
  const bool isSolid = d.style == BikeStyle::sport || d.style == BikeStyle::superbike;
  const int spokes = isSolid ? 5 : 12;
  for (int i = 0; i < spokes; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(spokes);
    const glm::vec2 dir(std::cos(a), std::sin(a));
    if (isSolid) {
      const glm::vec2 side(-dir.y, dir.x);
      out.AddPolygon({side * 0.04f, dir * rim + side * 0.07f, dir * rim - side * 0.07f, -side * 0.04f}, d.look.trim);
    } else {
      out.AddLine({dir * 0.06f, dir * rim}, 0.025f, kChrome);
    }
  }
  // The hub comes last because it hides the inner ends of the spokes, which start inside its 0.09
  // radius.
  out.AddCircle({0, 0}, 0.09f, Rgb(0x8A909C), 14);
  out.AddCircle({0, 0}, 0.045f, kOutline, 10);
}

// The origin is the front hub and the legs rise along the angle Body uses for the upper tubes, so
// the halves stay in line as long as the object is not turned. The fender is in the same picture
// and so moves with the legs.
void BikeArt::Fork(ShapeRenderer& out, const BikeDesign& d) {
  const Layout l = LayoutOf(d);
  const glm::vec2 up = Dir(l.forkAngleDeg);
  const Color legs = d.style == BikeStyle::chopper ? kChrome : Rgb(0xD9B45A);
  Bar(out, {{0.0f, 0.0f}, up * 0.6f}, 0.11f, legs);
  out.AddCircle({0, 0}, 0.07f, kOutline, 10);
  // Front fender over the tyre.
  const float r = d.wheels.frontRadius;
  std::vector<glm::vec2> fender;
  const bool isHigh = d.style == BikeStyle::motocross;
  // The motocross fender floats 0.28 above the tyre, the others 0.07, which clears the 0.03
  // outline that Wheel adds. For a radius of 0.34 the band runs from 0.62 to 0.70 or from 0.41 to
  // 0.49. As with the chopper's rear fender, the inner arc goes out and the outer one comes back.
  const float inner = isHigh ? r + 0.28f : r + 0.07f;
  for (int i = 0; i <= 8; ++i) {
    const float a = glm::radians(40.0f + 95.0f * static_cast<float>(i) / 8.0f);
    fender.push_back(glm::vec2(std::cos(a), std::sin(a)) * inner);
  }
  for (int i = 8; i >= 0; --i) {
    const float a = glm::radians(40.0f + 95.0f * static_cast<float>(i) / 8.0f);
    fender.push_back(glm::vec2(std::cos(a), std::sin(a)) * (inner + 0.08f));
  }
  Outlined(out, fender, d.look.paint, 0.035f);
}

// Expects the length AimSwingArm returned, since that call also turns the object so that +x points
// at the hub. The coloured arm runs 0.05 past pivot and hub at each end and its outline 0.08: for
// a length of 0.65 that is -0.05 to 0.70 and -0.08 to 0.73.
void BikeArt::SwingArm(ShapeRenderer& out, const BikeDesign& d, float length) {
  const Color arm = d.style == BikeStyle::chopper ? kChrome : d.look.frame;
  out.AddRoundedRect({length * 0.5f, 0.0f}, {length + 0.16f, 0.17f}, 0.08f, kOutline);
  out.AddRoundedRect({length * 0.5f, 0.0f}, {length + 0.1f, 0.11f}, 0.05f, arm);
  out.AddLine({{0.05f, 0.07f}, {length - 0.05f, 0.07f}}, 0.025f, Rgb(0x6A6F7A));
  out.AddCircle({0, 0}, 0.07f, kEngine, 10);
}

void BikeArt::Rider(ShapeRenderer& out, const BikeDesign& d) {
  const Layout l = LayoutOf(d);
  // Layout points are in the bike's frame, so the seat is subtracted to make them relative to the
  // rider's object, which must sit at the seat or the hands and feet miss their places. On a trail
  // bike the grips become (0.64, 0.34) and the peg (0.17, -0.54).
  const glm::vec2 grips = l.grips - l.seat;
  const glm::vec2 peg = l.footPeg - l.seat;
  const Color suit = d.look.suit;
  const Color pants = Shade(d.look.suit, 0.35f);
  float lean = 0.32f;  // how far forward the shoulders sit
  float torso = 0.56f;
  // Lean and torso are the forward and upward parts of one vector, so more of one takes less of
  // the other to keep the back the same length. The default gives about 0.645, the faired styles
  // 0.644 and the chopper 0.602. Raising the lean alone would stretch the rider.
  switch (d.style) {
    case BikeStyle::chopper:
      lean = 0.05f;
      torso = 0.6f;
      break;
    case BikeStyle::sport:
    case BikeStyle::superbike:
      lean = 0.45f;
      torso = 0.46f;
      break;
    default: break;
  }
  const glm::vec2 hips(0.0f, 0.05f);
  const glm::vec2 shoulder = hips + glm::vec2(lean, torso);
  const glm::vec2 knee = hips + glm::vec2(d.style == BikeStyle::chopper ? 0.45f : 0.34f, 0.02f);

  // Leg: thigh to knee, shin to the peg, boot.
  Bar(out, {hips, knee, peg + glm::vec2(0.02f, 0.08f)}, 0.17f, pants);
  out.AddRoundedRect(peg + glm::vec2(0.08f, 0.02f), {0.28f, 0.14f}, 0.05f, kOutline);
  out.AddRoundedRect(peg + glm::vec2(0.08f, 0.03f), {0.24f, 0.1f}, 0.04f, Rgb(0x2A2A30));
  // Torso.
  const glm::vec2 back = glm::normalize(shoulder - hips);
  // The back's direction turned a quarter left, so plus side is toward the rider's back and minus
  // side toward the chest.
  const glm::vec2 side(-back.y, back.x);
  Outlined(out,
           {hips - side * 0.17f, hips + side * 0.14f, shoulder + side * 0.15f + back * 0.04f,
            shoulder - side * 0.12f + back * 0.06f},
           suit);
  out.AddLine({hips + side * 0.01f + back * 0.12f, shoulder + side * 0.02f}, 0.05f, d.look.trim);
  // Arm to the grips.
  const glm::vec2 elbow = (shoulder + grips) * 0.5f + glm::vec2(0.0f, -0.08f);
  // The elbow is the midpoint of shoulder and grips, dropped by 0.08 so that the arm bends. On a
  // trail bike the shoulder at (0.32, 0.61) gives an elbow at about (0.48, 0.40).
  Bar(out, {shoulder, elbow, grips}, 0.12f, suit);
  out.AddCircle(grips, 0.07f, Rgb(0x2A2A30), 10);
  // Helmet and visor.
  const glm::vec2 head = shoulder + back * 0.2f + glm::vec2(0.06f, 0.06f);
  // The helmet's place follows the lean of the back, but the visor's offsets are not turned with
  // it, so the rider looks straight ahead in every style.
  out.AddCircle(head, 0.22f, kOutline, 22);
  out.AddCircle(head, 0.19f, d.look.helmet, 22);
  out.AddPolygon({head + glm::vec2(0.02f, 0.07f), head + glm::vec2(0.2f, 0.04f), head + glm::vec2(0.19f, -0.07f),
                  head + glm::vec2(0.02f, -0.04f)},
                 d.look.visor);
  out.AddLine({head + glm::vec2(-0.16f, 0.02f), head + glm::vec2(0.0f, 0.16f)}, 0.04f, d.look.trim);
}

// Reads only colours from the design, so the pose is the same for every style. The figure lies
// along x with the head toward +x, the long axis of the box BikeBuilder gives it. Legs come before
// the torso, which covers their upper ends; the arms lie over it.
void BikeArt::LooseRider(ShapeRenderer& out, const BikeDesign& d) {
  const Color suit = d.look.suit;
  const Color pants = Shade(d.look.suit, 0.35f);
  Bar(out, {{-0.1f, -0.05f}, {-0.45f, -0.3f}, {-0.7f, -0.15f}}, 0.16f, pants);
  Bar(out, {{-0.1f, 0.05f}, {-0.4f, 0.25f}, {-0.7f, 0.35f}}, 0.16f, pants);
  Outlined(out, {{-0.15f, -0.15f}, {0.35f, -0.12f}, {0.38f, 0.15f}, {-0.15f, 0.14f}}, suit);
  Bar(out, {{0.3f, 0.1f}, {0.45f, 0.4f}, {0.35f, 0.6f}}, 0.11f, suit);
  Bar(out, {{0.3f, -0.1f}, {0.5f, -0.35f}}, 0.11f, suit);
  out.AddCircle({0.58f, 0.02f}, 0.22f, kOutline, 22);
  out.AddCircle({0.58f, 0.02f}, 0.19f, d.look.helmet, 22);
  out.AddPolygon({{0.62f, 0.05f}, {0.78f, 0.02f}, {0.76f, -0.1f}, {0.62f, -0.06f}}, d.look.visor);
}

}  // namespace game
