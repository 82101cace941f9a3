/*
 * Turns a level definition into game objects in two stages. The first makes an inactive root with
 * the level's data, its finish line and the shared definition; the second reads the definition
 * back from that root and adds the ground, track objects, view zones and scenery. Each stage uses
 * a short-lived Builder seeded from the level number. Its steps share the root, the terrain
 * profile and a list of occupied stretches, which the track objects fill and the scattered scenery
 * consults, so the scenery has to come last.
 */
#include "content/levels/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtRandom.h"
#include "content/art/BackdropArt.h"
#include "content/art/PropArt.h"
#include "content/art/TerrainArt.h"
#include "content/bikes/BikeBuilder.h"
#include "content/levels/LevelContent.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/ShapeRenderer.h"
#include "race/LevelCompleteTrigger.h"
#include "race/LevelData.h"
#include "race/LevelInfo.h"
#include "scenery/MaterialOffset.h"
#include "scenery/RotateSceneObject.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;

// Draw order of the level's parts (the bike draws at 10 ... 15).
constexpr int kDecorOrder = -20;
constexpr int kGateOrder = -15;
// Below the ground's order, so the terrain covers the parts of a pool that reach under it.
constexpr int kPoolOrder = -5;
constexpr int kGroundOrder = 0;
constexpr int kRampOrder = 2;
constexpr int kPropOrder = 3;
// The saw's post is drawn one lower, at 3, which puts it behind its blade.
constexpr int kHazardOrder = 4;
// Above the bike and also above the wreck's fire, which draws at 20.
constexpr int kConfettiOrder = 30;

// Holds the definition and its terrain by reference, so the caller must keep the definition alive
// while a builder is in use.
class Builder {
 public:
  // The random seed depends only on the level number, for example 3 * 101 + 7 = 310 for level 3,
  // so rebuilding a level starts from the same random state.
  Builder(platform::Engine& engine, const LevelDefinition& level, int number)
      : engine(engine),
        level(level),
        ground(level.terrain),
        random(static_cast<std::uint32_t>(number) * 101u + 7u),
        seed(static_cast<std::uint32_t>(number)) {
    // What the finish area and the start keep free of scenery.
    busy.emplace_back(-3.0f, 4.0f);
    // With the finish at 200 this reserves 196 to 204, enough for the gate and the confetti 2
    // units to each side.
    busy.emplace_back(level.finishX - 4.0f, level.finishX + 4.0f);
  }

  // The level's root with its data and finish line: all the race controller reads.
  Ref<GameObject> Build(std::shared_ptr<const LevelDefinition> shared, int number);
  // Ground, things on the track and scenery, under an existing root.
  void BuildContent(GameObject& levelRoot);

 private:
  // Positions are relative to the root, so root must be set before the first call.
  Ref<GameObject> Child(const std::string& name, glm::vec2 at, float z = 0.0f) {
    Ref<GameObject> object = engine.CreateGameObject(name, root.Get());
    object->transform().SetLocalPosition({at, z});
    return object;
  }
  Ref<platform::ShapeRenderer> Art(GameObject& object, int order) {
    auto renderer = object.AddComponent<platform::ShapeRenderer>();
    renderer->sortingOrder = order;
    return renderer;
  }
  void Terrain();
  void Ramps();
  void Props();
  void Hazards();
  void Zones();
  void Finish();
  void FinishScenery();
  void Decor();
  // Tells whether x lies outside every occupied stretch widened by margin on both sides.
  bool IsClear(float x, float margin) const;

  platform::Engine& engine;
  const LevelDefinition& level;
  const TerrainProfile& ground;
  // One generator serves both the rocks and the scenery, so reordering the steps that draw from it
  // changes how a level looks.
  ArtRandom random;
  std::uint32_t seed;
  // Set first thing by either stage; the other methods rely on it.
  Ref<GameObject> root;
  std::vector<std::pair<float, float>> busy;  // stretches of track taken by the track's own things
};

// The collider and the picture come from the same profile, so the wheels ride on the line the
// player sees. The object sits at the origin because the points are already in level coordinates.
void Builder::Terrain() {
  Ref<GameObject> terrain = Child("Terrain", {0.0f, 0.0f});
  auto edge = terrain->AddComponent<platform::EdgeCollider2D>();
  edge->points = ground.points();
  edge->friction = level.friction;
  TerrainArt::Build(*terrain, ground, level.ground, seed, kGroundOrder);
}

// A ramp starts at its foot, x, and rises to the right, ending in a sheer drop at the lip. Its
// height is measured from the ground at the foot, not from the ground under the lip.
void Builder::Ramps() {
  int index = 0;
  for (const LevelRamp& ramp : level.ramps) {
    const float footY = ground.HeightAt(ramp.x);
    const float lipX = ramp.x + ramp.length;
    // With the foot at height 1, the ground under the lip at 0.5 and a ramp height of 1.5, the lip
    // side runs from 0.1 up to 2.5. Taking the lower of the two ground heights leaves no gap under
    // the lip where the ground falls away.
    const float sink = 0.4f;
    // Convex: buried under the ground at the back, flush with it at the foot.
    const std::vector<glm::vec2> outline = {{ramp.x, footY - sink},
                                            {lipX, std::min(ground.HeightAt(lipX), footY) - sink},
                                            {lipX, footY + ramp.height},
                                            {ramp.x, footY}};
    // Stays at the origin, since the outline already holds level coordinates.
    Ref<GameObject> object = Child("Ramp" + std::to_string(index++), {0.0f, 0.0f});
    auto collider = object->AddComponent<platform::PolygonCollider2D>();
    collider->points = outline;
    collider->friction = 0.9f;
    PropArt::Ramp(*Art(*object, kRampOrder), outline);
    busy.emplace_back(ramp.x - 1.0f, lipX + 1.0f);
  }
}

// Each prop gets a rigid body, a renderer and a collider fitted to its kind. The size means the
// side of a crate, the diameter of a barrel and the length of a log.
void Builder::Props() {
  int index = 0;
  for (const LevelProp& prop : level.props) {
    const float gy = ground.HeightAt(prop.x);
    // A provisional name and position; the cases below replace both once the kind's own height is
    // known.
    Ref<GameObject> object = Child("Prop" + std::to_string(index++), {prop.x, gy});
    // On this layer a prop meets the wheels but not the frame or the rider, as IgnoreOwnCollisions
    // sets up.
    object->SetLayer(BikeBuilder::kPropsLayer);
    auto body = object->AddComponent<platform::Rigidbody2D>();
    auto art = Art(*object, kPropOrder);
    const float s = prop.size;
    switch (prop.kind) {
      case PropKind::crate: {
        object->SetName("Crate");
        // The origin is the crate's centre, so it is raised by half a side, plus 0.02 to start
        // just clear of the ground: size 1 on ground at 2 gives 2.52.
        object->transform().SetLocalPosition({prop.x, gy + s * 0.5f + 0.02f, 0.0f});
        auto box = object->AddComponent<platform::BoxCollider2D>();
        box->size = {s, s};
        box->friction = 0.7f;
        body->SetMass(2.5f * s * s);  // light: a wheel at speed knocks it away
        PropArt::Crate(*art, s);
        break;
      }
      case PropKind::barrel: {
        object->SetName("Barrel");
        object->transform().SetLocalPosition({prop.x, gy + s * 0.5f + 0.02f, 0.0f});
        auto circle = object->AddComponent<platform::CircleCollider2D>();
        circle->radius = s * 0.5f;
        circle->friction = 0.6f;
        // Mass grows with the square of the size, so a barrel twice as wide weighs four times as
        // much.
        body->SetMass(3.5f * s * s);
        // Damps the spin, so a barrel that has been knocked does not roll on freely.
        body->angularDrag = 0.5f;
        PropArt::Barrel(*art, s);
        break;
      }
      case PropKind::log: {
        object->SetName("Log");
        // A quarter of the length, capped at 0.55: a log of length 2 is 0.5 thick, and from 2.2
        // upwards the thickness stays the same.
        const float diameter = std::min(0.55f, s * 0.25f);
        object->transform().SetLocalPosition({prop.x, gy + diameter * 0.5f + 0.02f, 0.0f});
        auto box = object->AddComponent<platform::BoxCollider2D>();
        box->size = {s, diameter};
        box->friction = 0.8f;
        // Follows the length alone, as the thickness hardly varies for long logs.
        body->SetMass(3.0f * s);
        PropArt::Log(*art, s, diameter);
        break;
      }
      case PropKind::rock: {
        object->SetName("Rock");
        object->transform().SetLocalPosition({prop.x, gy + s * 0.4f, 0.0f});
        std::vector<glm::vec2> points;
        // Seven corners evenly spaced on a circle of radius 0.45 times the size, about 51 degrees
        // apart, which form a convex outline.
        for (int i = 0; i < 7; ++i) {
          const float a = 6.2831853f * static_cast<float>(i) / 7.0f;
          points.emplace_back(std::cos(a) * s * 0.45f, std::sin(a) * s * 0.45f);
        }
        auto polygon = object->AddComponent<platform::PolygonCollider2D>();
        polygon->points = points;
        polygon->friction = 0.8f;
        // Ten times the mass of a crate of the same size, so a rock resists a wheel that would
        // throw a crate aside.
        body->SetMass(25.0f * s * s);
        PropArt::Rock(*art, s, random);
        break;
      }
    }
    // A fixed 2 units to each side, whatever the size of the prop.
    busy.emplace_back(prop.x - 2.0f, prop.x + 2.0f);
  }
}

// Builds each hazard as a picture plus a collider, both under the tag Path. Where the picture is
// drawn in level coordinates its object stays at the origin, and the collider goes on a child that
// can be moved and turned by itself.
void Builder::Hazards() {
  int index = 0;
  for (const LevelHazard& hazard : level.hazards) {
    const std::string name = "Hazard" + std::to_string(index++);
    switch (hazard.kind) {
      case HazardKind::spikes: {
        const float x0 = hazard.x;
        const float x1 = hazard.x + hazard.length;
        // One spike per 0.45 units, rounded: a length of 2 gives 4. At least one is kept because
        // the count divides below, and a very short row would otherwise round to zero.
        const int count = std::max(1, static_cast<int>(std::round(hazard.length / 0.45f)));
        std::vector<glm::vec2> base;
        // One more point than spikes, so both ends of the row are included. Each point takes its
        // own ground height, letting the row follow a bend.
        for (int i = 0; i <= count; ++i) {
          const float x = x0 + hazard.length * static_cast<float>(i) / static_cast<float>(count);
          base.emplace_back(x, ground.HeightAt(x) - 0.05f);
        }
        const glm::vec2 a(x0, ground.HeightAt(x0));
        const glm::vec2 b(x1, ground.HeightAt(x1));
        // The slope of the straight line between the row's ends; the single box cannot follow
        // bumps between them.
        const float angle = std::atan2(b.y - a.y, b.x - a.x);
        const glm::vec2 mid = (a + b) * 0.5f;
        Ref<GameObject> object = Child(name + "Spikes", {0.0f, 0.0f});
        object->SetTag("Path");
        PropArt::Spikes(*Art(*object, kHazardOrder), base, hazard.height);
        // The collider, turned with the ground under the row, reaches most of the way up.
        // Named as the row itself: the hazard that fails the level names itself in the log.
        Ref<GameObject> solid = engine.CreateGameObject(object->name(), object.Get());
        solid->SetTag("Path");
        // Shifted along the normal of that slope by half the box's thickness, so the box's lower
        // edge lies on the line between the ends. For height 0.6 the centre is 0.21 up and the top
        // 0.42.
        solid->transform().SetLocalPosition(
            {mid + glm::vec2(-std::sin(angle), std::cos(angle)) * hazard.height * 0.35f, 0.0f});
        solid->transform().SetLocalEulerAngles({0.0f, 0.0f, glm::degrees(angle)});
        auto box = solid->AddComponent<platform::BoxCollider2D>();
        // Uses the distance along the slope rather than the horizontal length, which would fall
        // short on a hill.
        box->size = {glm::length(b - a), hazard.height * 0.7f};
        busy.emplace_back(x0 - 2.0f, x1 + 2.0f);
        break;
      }
      case HazardKind::saw: {
        // For a saw the length is the blade's diameter, and the height is how far its centre lies
        // above the ground.
        const float radius = hazard.length * 0.5f;
        const glm::vec2 centre(hazard.x, ground.HeightAt(hazard.x) + hazard.height);
        Ref<GameObject> object = Child(name + "Saw", centre, 0.0f);
        object->SetTag("Path");
        auto circle = object->AddComponent<platform::CircleCollider2D>();
        // Slightly smaller than the drawn blade, so a near miss at the teeth does not count: a
        // radius of 0.8 collides at 0.736.
        circle->radius = radius * 0.92f;
        // The post it turns on, then the blade, spinning.
        Ref<GameObject> post = engine.CreateGameObject("Post", object.Get());
        auto postArt = Art(*post, kHazardOrder - 1);
        postArt->AddRect({0.0f, -hazard.height * 0.5f - 0.3f}, {0.22f, hazard.height + 0.6f},
                         platform::Color::FromRgb(0x3A3D48));
        Ref<GameObject> blade = engine.CreateGameObject("Blade", object.Get());
        PropArt::Saw(*Art(*blade, kHazardOrder), radius);
        // The spin is on the blade's own object, so the post and the collider stay still.
        blade->AddComponent<RotateSceneObject>()->rot_speed_z = -420.0f;
        busy.emplace_back(hazard.x - radius - 2.0f, hazard.x + radius + 2.0f);
        break;
      }
      case HazardKind::water:
      case HazardKind::lava: {
        const bool isLava = hazard.kind == HazardKind::lava;
        const float x0 = hazard.x;
        const float x1 = hazard.x + hazard.length;
        // The surface is measured from the lowest ground in the stretch, so the pool fills a dip.
        // With the bottom at -2 and a height of 1.5 the surface is at -0.5.
        const float bottom = ground.MinHeight(x0, x1);
        const float top = bottom + hazard.height;
        Ref<GameObject> object = Child(name + (isLava ? "Lava" : "Water"), {0.0f, 0.0f});
        object->SetTag("Path");
        PropArt::Pool(*Art(*object, kPoolOrder), isLava, x0, x1, top, bottom - 1.5f);
        // The surface drifts: water runs along, lava creeps.
        Ref<GameObject> ripples = engine.CreateGameObject("Ripples", object.Get());
        ripples->transform().SetLocalPosition({0.0f, top - 0.55f, 0.0f});
        PropArt::PoolRipples(*Art(*ripples, kPoolOrder), isLava, x0, x1, 0.5f);
        ripples->AddComponent<MaterialOffset>()->scrollSpeed = isLava ? 0.12f : 0.4f;
        Ref<GameObject> zone = engine.CreateGameObject(object->name(), object.Get());
        zone->SetTag("Path");
        // The zone stops 0.15 below the surface, so a tyre that only skims it does not count. In
        // the example above it runs from -3 to -0.65.
        const float zoneTop = top - 0.15f;
        zone->transform().SetLocalPosition({(x0 + x1) * 0.5f, (bottom - 1.0f + zoneTop) * 0.5f, 0.0f});
        auto box = zone->AddComponent<platform::BoxCollider2D>();
        // The extra 1 matches the depth below the bottom used for the centre; change both together
        // or the zone's top moves.
        box->size = {hazard.length, zoneTop - bottom + 1.0f};
        // A trigger does not push back, so the bike sinks in instead of riding on the surface.
        box->isTrigger = true;
        busy.emplace_back(x0 - 2.0f, x1 + 2.0f);
        break;
      }
    }
  }
}

// View zones are invisible triggers told apart by their tag. They take no place in the busy list,
// so scenery may stand inside them.
void Builder::Zones() {
  int index = 0;
  for (const LevelZone& zone : level.zones) {
    const float mid = zone.x + zone.length * 0.5f;
    const float low = ground.MinHeight(zone.x, zone.x + zone.length) - 4.0f;
    // Reaches far above the ground so that a bike in a high jump is still inside. Over ground from
    // 0 to 3 the zone spans -4 to 33.
    const float high = ground.MaxHeight(zone.x, zone.x + zone.length) + 30.0f;
    Ref<GameObject> object =
        Child((zone.isFarView ? "FarViewZone" : "CloseUpZone") + std::to_string(index++), {mid, (low + high) * 0.5f});
    object->SetTag(zone.isFarView ? "FarView" : "CloseUpView");
    auto box = object->AddComponent<platform::BoxCollider2D>();
    box->size = {zone.length, high - low};
    box->isTrigger = true;
  }
}

// Runs in the first stage, before there is any ground object, so it takes its heights from the
// terrain profile alone.
void Builder::Finish() {
  const float x = level.finishX;
  const float gy = ground.HeightAt(x);
  Ref<GameObject> point = Child("FinishPoint", {x, gy + LevelBuilder::kFinishPointHeight});
  // The x and y of finishView are offsets from the ground at the finish, while z is used as it
  // stands.
  Ref<GameObject> view = Child("FinishCamPos", {x + level.finishView.x, gy + level.finishView.y}, level.finishView.z);

  // The centre is placed so that the zone starts 1 unit below the ground, whatever its height, and
  // a wheel on the ground is well inside.
  Ref<GameObject> line = Child("FinishLine", {x, gy + LevelBuilder::kFinishZoneHeight * 0.5f - 1.0f});
  auto box = line->AddComponent<platform::BoxCollider2D>();
  box->size = {1.0f, LevelBuilder::kFinishZoneHeight};
  box->isTrigger = true;
  auto trigger = line->AddComponent<LevelCompleteTrigger>();
  trigger->finishCamPos = view;

  auto data = root->AddComponent<LevelData>();
  data->finishPoint = point;
  // Sky numbers in a definition count from 1 and the enum from 0, so sky 1 becomes value 0.
  data->skybox = static_cast<SkyBoxMaterial>(level.skybox - 1);
}

void Builder::FinishScenery() {
  const float x = level.finishX;
  const float gy = ground.HeightAt(x);
  Ref<GameObject> gate = Child("FinishGate", {0.0f, 0.0f}, 0.6f);
  PropArt::FinishGate(*Art(*gate, kGateOrder), {x, gy}, 4.4f, 4.6f);
  // Finish put this trigger under the root in the first stage. The search takes in inactive
  // objects because the root is created inactive.
  platform::Ref<LevelCompleteTrigger> trigger = root->GetComponentInChildren<LevelCompleteTrigger>(true);
  for (int i = 0; i < 2; ++i) {
    Ref<GameObject> confetti = Child("Confetti" + std::to_string(i), {x + (i == 0 ? -2.0f : 2.0f), gy + 4.8f});
    // Switched off before the effect is added; the finish trigger gets the object in its list
    // below.
    confetti->SetActive(false);
    auto effect = confetti->AddComponent<platform::ParticleEffect>(platform::ParticleKind::Confetti);
    effect->sortingOrder = kConfettiOrder;
    // Gives the two bursts different seeds, 39 and 40 for level 3, so they are not copies of each
    // other.
    effect->seed = seed * 13u + static_cast<std::uint32_t>(i);
    if (trigger) trigger->particleEffs.push_back(confetti);
  }
  // Drawn at height 0 and x = 0, the same spot where BikeBuilder stands the bike.
  Ref<GameObject> start = Child("StartFlag", {0.0f, 0.0f}, 0.6f);
  PropArt::StartLine(*Art(*start, kGateOrder), {0.0f, 0.0f});
}

bool Builder::IsClear(float x, float margin) const {
  for (const auto& [from, to] : busy) {
    // The bounds themselves count as clear: for a stretch from 10 to 14 and a margin of 1, x = 9
    // is clear and 9.5 is not.
    if (x > from - margin && x < to + margin) return false;
  }
  return true;
}

// Draws all scenery into one renderer. Pieces listed in the definition go exactly where they are
// told, even on busy stretches; only the scattered ones are tested for room.
void Builder::Decor() {
  Ref<GameObject> scenery = Child("Scenery", {0.0f, 0.0f});
  auto art = Art(*scenery, kDecorOrder);
  const auto place = [&](DecorKind kind, float x, float scale) {
    // Sunk a little: the ground's band hides the foot.
    PropArt::Decor(*art, kind, level.ground, {x, ground.HeightAt(x) - 0.25f}, scale, random);
  };
  for (const LevelDecor& decor : level.decor) place(decor.kind, decor.x, decor.scale);
  if (!level.scatterDecor) return;

  // A kind listed twice is picked twice as often: on grass, trees and bushes come up two times in
  // six each. Each style must supply at least one kind, because the pick below takes a remainder
  // by the list's size.
  std::vector<DecorKind> kinds;
  switch (level.ground) {
    case GroundStyle::grass:
      kinds = {DecorKind::tree, DecorKind::tree,    DecorKind::bush,
               DecorKind::bush, DecorKind::boulder, DecorKind::fence};
      break;
    case GroundStyle::dirt: kinds = {DecorKind::bush, DecorKind::boulder, DecorKind::tree, DecorKind::fence}; break;
    case GroundStyle::sand: kinds = {DecorKind::cactus, DecorKind::cactus, DecorKind::boulder}; break;
    case GroundStyle::snow: kinds = {DecorKind::pine, DecorKind::pine, DecorKind::boulder}; break;
    case GroundStyle::rock: kinds = {DecorKind::pine, DecorKind::boulder, DecorKind::boulder}; break;
    case GroundStyle::autumn: kinds = {DecorKind::tree, DecorKind::tree, DecorKind::bush, DecorKind::pine}; break;
    case GroundStyle::volcanic: kinds = {DecorKind::boulder, DecorKind::tree}; break;
    case GroundStyle::salt: kinds = {DecorKind::boulder, DecorKind::sign, DecorKind::cactus}; break;
    case GroundStyle::dock: kinds = {DecorKind::lamp, DecorKind::fence, DecorKind::flag}; break;
    case GroundStyle::mine: kinds = {DecorKind::lamp, DecorKind::boulder, DecorKind::fence}; break;
  }
  // Keeps 4 units off both ends of the terrain. The random step is drawn after a rejected spot
  // too, so the loop always moves on by at least 7.
  for (float x = ground.firstX() + 4.0f; x < ground.lastX() - 4.0f; x += random.Range(7.0f, 15.0f)) {
    // Skips slopes steeper than 0.35, about 19 degrees, where an upright piece would look out of
    // place.
    if (!IsClear(x, 1.0f) || std::abs(ground.SlopeAt(x)) > 0.35f) continue;
    // Scales the random number to an index, so 0.6 with four kinds gives 2. The remainder keeps
    // the index in range even if the number comes out as 1.
    const DecorKind kind =
        kinds[static_cast<std::size_t>(random.Next() * static_cast<float>(kinds.size())) % kinds.size()];
    place(kind, x, random.Range(0.8f, 1.25f));
  }
}

// First stage. The root is switched off before any component is added, and it must exist before
// Finish, which hangs its objects and LevelData on it.
Ref<GameObject> Builder::Build(std::shared_ptr<const LevelDefinition> shared, int number) {
  root = engine.CreateGameObject("Level" + std::to_string(number));
  root->SetActive(false);
  auto info = root->AddComponent<LevelInfo>();
  info->number = number;
  info->name = level.name;
  info->finishX = level.finishX;
  info->goldMs = level.goldMs;
  info->silverMs = level.silverMs;
  Finish();
  // Shares ownership of the definition with the root, which lets the second stage run long after
  // this builder is gone.
  root->AddComponent<LevelContent>()->definition = std::move(shared);
  return root;
}

// Second stage. Ramps, props and hazards come before Decor because they fill the busy list it
// reads, and FinishScenery needs the trigger that the first stage left under the root.
void Builder::BuildContent(GameObject& levelRoot) {
  root = &levelRoot;
  Terrain();
  Ramps();
  Props();
  Hazards();
  Zones();
  FinishScenery();
  Decor();
  Ref<GameObject> backdrop = Child("Backdrop", {0.0f, 0.0f});
  BackdropArt::Build(*backdrop, level, LevelBuilder::SkyOf(level.skybox), seed);
}

}  // namespace

platform::SkyLook LevelBuilder::SkyOf(int skybox) {
  using platform::SkyLook;
  // The order is the numbering used by level definitions, starting at 1, so a new look belongs at
  // the end and the limit of 9 below has to grow with it.
  static const SkyLook kLooks[] = {SkyLook::Day,  SkyLook::Dawn,  SkyLook::Autumn, SkyLook::Overcast, SkyLook::Sunset,
                                   SkyLook::Dusk, SkyLook::Night, SkyLook::Desert, SkyLook::Winter};
  // Sky 3 gives Autumn; 0, 10 or any other number outside the list gives Day.
  return skybox >= 1 && skybox <= 9 ? kLooks[skybox - 1] : SkyLook::Day;
}

Ref<GameObject> LevelBuilder::Build(platform::Engine& engine, const std::shared_ptr<const LevelDefinition>& level,
                                    int number) {
  // The level is dereferenced here, so it must not be null.
  Builder builder(engine, *level, number);
  return builder.Build(level, number);
}

// Call it once per root: existing content is not looked for, so a second call would add everything
// again.
void LevelBuilder::BuildContent(GameObject& levelRoot) {
  platform::Ref<LevelInfo> info = levelRoot.GetComponent<LevelInfo>();
  platform::Ref<LevelContent> content = levelRoot.GetComponent<LevelContent>();
  // Checked before anything is created, so a root that did not come from Build is logged and left
  // as it was.
  if (!info || !content || !content->definition) {
    platform::Log::Error("level '" + levelRoot.name() + "': no definition to build");
    return;
  }
  // The number stored by the first stage goes back in, so the seed depends on the level and not on
  // when its content is built.
  Builder builder(levelRoot.engine(), *content->definition, info->number);
  builder.BuildContent(levelRoot);
}

}  // namespace game
