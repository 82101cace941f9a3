/*
 * Turns a level's XML text into a LevelDefinition, or into one error message saying where reading
 * stopped. Load fetches the text and logs the outcome, Parse checks the size and parses the XML,
 * and a Reader walks the track's children in document order. Terrain pieces extend one line of
 * points whose last point is the cursor, and things without an absolute x are placed from that
 * cursor, so the order of elements matters. Size limits are tested piece by piece, while rules
 * about the whole level wait for Check. Reading steps return false on a problem and callers pass
 * it up, so a half-read level does not leave Parse.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include "platform/core/Log.h"
#include "platform/storage/Resources.h"
#include "platform/storage/XmlDocument.h"

namespace game {
namespace {

using platform::XmlElement;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinEdge = 0.05f;        // shortest horizontal edge the terrain may have
constexpr float kSampleStep = 0.8f;      // curve points per unit of length, about
constexpr float kStartClearance = 4.0f;  // level ground each side of x = 0
constexpr float kMaxPieceLength = LevelFile::kMaxPieceLength;

// The names Terrain builds itself. Read uses this set to choose which limit an element counts
// against, so a piece added to Terrain but not here would count as a placed thing.
const std::set<std::string> kTerrainPieces = {"flat",   "line", "slope", "hill", "bumps",
                                              "kicker", "drop", "step",  "pit",  "point"};

// %g drops trailing zeros, so 600 is shown as 600 where std::to_string would give 600.000000.
std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The keys are the words accepted in the file, and Choice also lists them in its error message, so
// a new style needs no other change in this reader.
const std::map<std::string, GroundStyle> kGrounds = {
    {"grass", GroundStyle::grass},       {"dirt", GroundStyle::dirt}, {"sand", GroundStyle::sand},
    {"snow", GroundStyle::snow},         {"rock", GroundStyle::rock}, {"autumn", GroundStyle::autumn},
    {"volcanic", GroundStyle::volcanic}, {"salt", GroundStyle::salt}, {"dock", GroundStyle::dock},
    {"mine", GroundStyle::mine}};
// The keys are element names: Placed looks an element up here to tell whether it is a loose
// obstacle.
const std::map<std::string, PropKind> kProps = {
    {"crate", PropKind::crate}, {"barrel", PropKind::barrel}, {"log", PropKind::log}, {"rock", PropKind::rock}};
// Unlike the obstacles, these are values of the decor element's kind attribute, not element names.
const std::map<std::string, DecorKind> kDecor = {
    {"tree", DecorKind::tree},       {"pine", DecorKind::pine},     {"bush", DecorKind::bush},
    {"boulder", DecorKind::boulder}, {"cactus", DecorKind::cactus}, {"sign", DecorKind::sign},
    {"flag", DecorKind::flag},       {"fence", DecorKind::fence},   {"lamp", DecorKind::lamp}};

// Reads one level; the first problem found is kept and ends the reading.
class Reader {
 public:
  // Read does not reset the points and counters, so each Reader serves one level.
  explicit Reader(std::string sourceName) { level.source = std::move(sourceName); }

  // On true, level is complete; on false, error holds the reason and level may be partly filled.
  bool Read(const XmlElement& root);
  LevelDefinition level;
  std::string error;

 private:
  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const XmlElement& at, const std::string& problem) {
    if (error.empty()) error = at.Where() + ": " + problem;
    return false;
  }
  // A number attribute in [min, max]; a missing one takes fallback, or is an error without it.
  bool Number(const XmlElement& e, const char* name, float& out, float min, float max,
              std::optional<float> fallback = std::nullopt);
  // An empty fallback makes the attribute required, as for skybox.
  bool Integer(const XmlElement& e, const char* name, int& out, int min, int max, std::optional<int> fallback);
  template <typename T>
  bool Choice(const XmlElement& e, const char* name, const std::map<std::string, T>& choices, T& out,
              std::optional<T> fallback);
  // The x of a thing placed along the track: dx from the cursor or an absolute x.
  bool PlacedX(const XmlElement& e, float& x);

  // A medal time in seconds: missing leaves none; a bad one is a warning, never an error.
  std::optional<int> MedalTime(const XmlElement& e, const char* name);

  bool Terrain(const XmlElement& e);
  bool Placed(const XmlElement& e);
  bool Check(const XmlElement& track);

  // Adds points from the cursor on; heightAt01 maps 0 ... 1 along the piece to a height relative
  // to its start.
  void Curve(float length, int samples, const std::function<float(float)>& heightAt01);
  void LineTo(float dx, float dy) { points.push_back(cursor() + glm::vec2(dx, dy)); }
  glm::vec2 cursor() const { return points.back(); }
  // Length 10 gives 10 / 0.8 = 12.5, so 13 edges. Short pieces get atLeast edges instead, which
  // keeps their curve recognisable.
  static int Samples(float length, int atLeast) {
    return std::max(atLeast, static_cast<int>(std::ceil(length / kSampleStep)));
  }

  // Terrain corners from left to right. Read adds the first one before any piece is read, because
  // cursor() needs a point to return.
  std::vector<glm::vec2> points;
  // Counted while reading and judged in Check, since a missing finish shows only at the end of the
  // track.
  int finishCount = 0;
  int terrainPieces = 0;
  int things = 0;
  // Heights reached so far; 0 is right for both at first because the track's first point is at
  // height 0.
  float lowest = 0, highest = 0;
};

bool Reader::Number(const XmlElement& e, const char* name, float& out, float min, float max,
                    std::optional<float> fallback) {
  // The fallback stands in for a missing attribute only: one that is present but unreadable or out
  // of range is an error. The fallback itself is not tested against min and max, so callers must
  // pass a sensible one.
  if (!e.HasAttribute(name)) {
    if (!fallback) return Fail(e, std::string("<") + e.name() + "> needs the attribute " + name);
    out = *fallback;
    return true;
  }
  const std::optional<float> value = e.FloatAttribute(name);
  if (!value) {
    return Fail(e, std::string(name) + "=\"" + e.Attribute(name) + "\" is not a number");
  }
  // Both limits are themselves allowed.
  if (*value < min || *value > max) {
    char range[96];
    std::snprintf(range, sizeof range, " is outside %g ... %g", min, max);
    return Fail(e, std::string(name) + "=\"" + e.Attribute(name) + "\"" + range);
  }
  out = *value;
  return true;
}

bool Reader::Integer(const XmlElement& e, const char* name, int& out, int min, int max, std::optional<int> fallback) {
  if (!e.HasAttribute(name)) {
    if (!fallback) return Fail(e, std::string("<") + e.name() + "> needs the attribute " + name);
    out = *fallback;
    return true;
  }
  const std::optional<int> value = e.IntAttribute(name);
  if (!value) return Fail(e, std::string(name) + "=\"" + e.Attribute(name) + "\" is not a whole number");
  if (*value < min || *value > max) {
    return Fail(e, std::string(name) + "=\"" + e.Attribute(name) + "\" is outside " + std::to_string(min) + " ... " +
                       std::to_string(max));
  }
  out = *value;
  return true;
}

template <typename T>
bool Reader::Choice(const XmlElement& e, const char* name, const std::map<std::string, T>& choices, T& out,
                    std::optional<T> fallback) {
  if (!e.HasAttribute(name)) {
    if (!fallback) return Fail(e, std::string("<") + e.name() + "> needs the attribute " + name);
    out = *fallback;
    return true;
  }
  const auto it = choices.find(e.Attribute(name));
  if (it == choices.end()) {
    // The map is sorted by key, so the words are listed alphabetically whatever their order in the
    // table.
    std::string known;
    for (const auto& [word, value] : choices) known += (known.empty() ? "" : ", ") + word;
    return Fail(e, std::string(name) + "=\"" + e.Attribute(name) + "\" is not one of " + known);
  }
  out = it->second;
  return true;
}

std::optional<int> Reader::MedalTime(const XmlElement& e, const char* name) {
  if (!e.HasAttribute(name)) return std::nullopt;
  const std::optional<float> value = e.FloatAttribute(name);
  // The upper limit also keeps the conversion to milliseconds within what an int can hold.
  if (!value || !std::isfinite(*value) || *value <= 0.0f || *value > LevelFile::kMaxMedalS) {
    level.warnings.push_back(e.Where() + ": " + name + "=\"" + e.Attribute(name) + "\" is not a time from 0 to " +
                             Shown(LevelFile::kMaxMedalS) + " s; no " + name + " medal");
    return std::nullopt;
  }
  // Rounded rather than cut off: 42.35 has no exact float value, and cutting could lose a
  // millisecond of 42350.
  return static_cast<int>(std::lround(*value * 1000.0f));
}

// With neither attribute the thing lands at the cursor. With the cursor at x = 30, dx = 5 gives
// 35, and a negative dx reaches back over terrain already laid.
bool Reader::PlacedX(const XmlElement& e, float& x) {
  if (e.HasAttribute("x") && e.HasAttribute("dx")) {
    return Fail(e, std::string("<") + e.name() + "> takes x or dx, not both");
  }
  if (e.HasAttribute("x")) return Number(e, "x", x, -1e5f, 1e5f);
  float dx = 0;
  if (!Number(e, "dx", dx, -1e5f, 1e5f, 0.0f)) return false;
  x = cursor().x + dx;
  return true;
}

void Reader::Curve(float length, int samples, const std::function<float(float)>& heightAt01) {
  // Copied before the loop because every added point moves the cursor.
  const glm::vec2 from = cursor();
  // Starts at 1 since the piece's start is already the last point; a repeated point would be an
  // edge of no width, which Read refuses. The last step has t = 1 exactly, so the piece ends at
  // its full length.
  for (int i = 1; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples);
    points.emplace_back(from.x + length * t, from.y + heightAt01(t));
  }
}

bool Reader::Terrain(const XmlElement& e) {
  const std::string kind = e.name();
  float length = 0, rise = 0, height = 0;
  if (kind == "flat") {
    if (!Number(e, "length", length, kMinEdge, kMaxPieceLength)) return false;
    LineTo(length, 0);
  } else if (kind == "line") {
    if (!Number(e, "length", length, kMinEdge, kMaxPieceLength) || !Number(e, "rise", rise, -1e3f, 1e3f)) {
      return false;
    }
    LineTo(length, rise);
  } else if (kind == "slope") {
    if (!Number(e, "length", length, 1.0f, kMaxPieceLength) || !Number(e, "rise", rise, -1e3f, 1e3f)) return false;
    // Half a cosine wave: level at both ends, steepest in the middle, so it joins flat ground
    // without a corner. Rise 4 gives 0 at t = 0, 2 at t = 0.5 and 4 at t = 1.
    Curve(length, Samples(length, 4), [rise](float t) { return rise * (1 - std::cos(kPi * t)) / 2; });
  } else if (kind == "hill") {
    // A full cosine wave returns to the starting height, and a negative height makes a hollow. The
    // count is rounded up to even: 13 samples become 14 and 14 stay 14, so t = 0.5 is one of the
    // points.
    if (!Number(e, "length", length, 1.0f, kMaxPieceLength) || !Number(e, "height", height, -1e3f, 1e3f)) return false;
    // An even count puts a corner on the crest.
    Curve(length, (Samples(length, 8) + 1) / 2 * 2,
          [height](float t) { return height * (1 - std::cos(2 * kPi * t)) / 2; });
  } else if (kind == "bumps") {
    int count = 0;
    if (!Number(e, "length", length, 1.0f, kMaxPieceLength) || !Number(e, "height", height, -50.0f, 50.0f) ||
        !Integer(e, "count", count, 1, LevelFile::kMaxBumps, std::nullopt)) {
      return false;
    }
    // Each bump is a small hill with at least 6 edges. Very tight bumps are refused by Read's edge
    // test: length 2 with count 20 gives 0.1 per bump and edges of about 0.017, below 0.025.
    const float each = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      Curve(each, Samples(each, 6), [height](float t) { return height * (1 - std::cos(2 * kPi * t)) / 2; });
    }
  } else if (kind == "kicker") {
    float drop = 0;
    if (!Number(e, "length", length, 1.0f, 200.0f) || !Number(e, "height", height, 0.1f, 50.0f) ||
        !Number(e, "drop", drop, kMinEdge, 50.0f, 0.8f)) {
      return false;
    }
    // Saved before the curve moves the cursor up to the lip, so that the drop comes back to the
    // height the kicker began at.
    const float base = cursor().y;
    // The square makes the face start level and be steepest at the lip, where its slope nears 2 *
    // height / length: length 10 and height 2 give about 0.4.
    Curve(length, Samples(length, 6), [height](float t) { return height * t * t; });
    points.emplace_back(cursor().x + drop, base);
  } else if (kind == "drop") {
    // The depth is read into height as a positive number and negated when the line is drawn.
    if (!Number(e, "depth", height, 0.1f, 1e3f) || !Number(e, "length", length, kMinEdge, kMaxPieceLength, 0.6f)) {
      return false;
    }
    LineTo(length, -height);
  } else if (kind == "step") {
    if (!Number(e, "height", height, 0.05f, 1e3f) || !Number(e, "length", length, kMinEdge, kMaxPieceLength, 0.4f)) {
      return false;
    }
    LineTo(length, height);
  } else if (kind == "pit") {
    float depth = 0, wall = 0;
    if (!Number(e, "length", length, 1.0f, kMaxPieceLength) || !Number(e, "depth", depth, 0.2f, 1e3f) ||
        !Number(e, "wall", wall, kMinEdge, 1e3f, 1.0f)) {
      return false;
    }
    // Leaves a floor of at least kMinEdge between the walls, as each edge has to go to the right.
    if (2 * wall + kMinEdge > length) return Fail(e, "the pit's walls are wider than the pit");
    std::string fill = e.Attribute("fill");
    const float x0 = cursor().x;
    // Length 10, wall 1 and depth 3 give a wall down over 1, a floor of 8 and a wall up over 1,
    // ending at the starting height.
    LineTo(wall, -depth);
    LineTo(length - 2 * wall, 0);
    LineTo(wall, depth);
    if (!fill.empty()) {
      LevelHazard hazard;
      if (fill == "water" || fill == "lava") {
        hazard.kind = fill == "water" ? HazardKind::water : HazardKind::lava;
        // A liquid spans the whole pit, walls included, from the rim where the pit began. By
        // default it fills 0.6 of the depth, so 1.8 in a pit 3 deep.
        hazard.x = x0;
        hazard.length = length;
        if (!Number(e, "fillDepth", hazard.height, 0.1f, depth, depth * 0.6f)) return false;
      } else if (fill == "spikes") {
        hazard.kind = HazardKind::spikes;
        // Spikes stand on the floor between the walls: for a pit from x = 50 with length 10 and
        // wall 1, they run from 51 to 59. Their default height is cut to the depth in pits
        // shallower than 0.9.
        hazard.x = x0 + wall;
        hazard.length = length - 2 * wall;
        if (!Number(e, "fillDepth", hazard.height, 0.2f, depth, std::min(0.9f, depth))) return false;
      } else {
        return Fail(e, "fill=\"" + fill + "\" is not one of water, lava, spikes");
      }
      level.hazards.push_back(hazard);
    }
  } else if (kind == "point") {
    float dx = 0, dy = 0;
    if (!Number(e, "dx", dx, kMinEdge, kMaxPieceLength) || !Number(e, "dy", dy, -1e3f, 1e3f)) return false;
    LineTo(dx, dy);
  } else {
    // Whatever is not terrain is tried as a placed thing; Placed reports names it does not know
    // either.
    return Placed(e);
  }
  return true;
}

bool Reader::Placed(const XmlElement& e) {
  const std::string kind = e.name();
  if (kind == "ramp") {
    LevelRamp ramp;
    if (!PlacedX(e, ramp.x) || !Number(e, "length", ramp.length, 1.0f, 50.0f) ||
        !Number(e, "height", ramp.height, 0.1f, 20.0f)) {
      return false;
    }
    level.ramps.push_back(ramp);
  } else if (kProps.count(kind) != 0) {
    // Tested before this obstacle is added, so a level may hold exactly kMaxObstacles.
    if (level.props.size() >= LevelFile::kMaxObstacles) {
      return Fail(e, "more than " + std::to_string(LevelFile::kMaxObstacles) +
                         " loose obstacles (crate, barrel, log, rock), the limit for a level");
    }
    LevelProp prop;
    prop.kind = kProps.at(kind);
    const float defaultSize = prop.kind == PropKind::log ? 3.0f : 1.0f;
    if (!PlacedX(e, prop.x) || !Number(e, "size", prop.size, 0.2f, 6.0f, defaultSize)) return false;
    level.props.push_back(prop);
  } else if (kind == "spikes") {
    LevelHazard hazard;
    hazard.kind = HazardKind::spikes;
    if (!PlacedX(e, hazard.x) || !Number(e, "length", hazard.length, 0.3f, 100.0f) ||
        !Number(e, "height", hazard.height, 0.2f, 4.0f, 0.8f)) {
      return false;
    }
    level.hazards.push_back(hazard);
  } else if (kind == "saw") {
    LevelHazard hazard;
    hazard.kind = HazardKind::saw;
    float radius = 0;
    if (!PlacedX(e, hazard.x) || !Number(e, "radius", radius, 0.2f, 10.0f, 1.2f)) return false;
    // Stored as a diameter. The radius must be read before the height, whose range and default
    // depend on it: radius 1.2 gives length 2.4 and a centre 0.6 up, and the lowest centre
    // allowed, -1.2, puts the saw's top level with the ground.
    hazard.length = 2 * radius;
    if (!Number(e, "height", hazard.height, -radius, 30.0f, radius * 0.5f)) return false;
    level.hazards.push_back(hazard);
  } else if (kind == "water" || kind == "lava") {
    LevelHazard hazard;
    hazard.kind = kind == "water" ? HazardKind::water : HazardKind::lava;
    if (!PlacedX(e, hazard.x) || !Number(e, "length", hazard.length, 0.5f, 500.0f) ||
        !Number(e, "depth", hazard.height, 0.1f, 100.0f)) {
      return false;
    }
    level.hazards.push_back(hazard);
  } else if (kind == "zone") {
    LevelZone zone;
    const std::string view = e.Attribute("view");
    if (view != "far" && view != "close") {
      return Fail(e, "<zone> needs view=\"far\" or view=\"close\"");
    }
    zone.isFarView = view == "far";
    if (!PlacedX(e, zone.x) || !Number(e, "length", zone.length, 0.5f, 500.0f)) return false;
    level.zones.push_back(zone);
  } else if (kind == "finish") {
    // A second finish overwrites the first here, but the count makes Check refuse the level.
    ++finishCount;
    // The view defaults written here replace those in LevelDefinition, so a change to one set
    // should be made in both.
    if (!PlacedX(e, level.finishX) || !Number(e, "viewX", level.finishView.x, -50.0f, 50.0f, 5.0f) ||
        !Number(e, "viewY", level.finishView.y, -50.0f, 50.0f, 3.0f) ||
        !Number(e, "viewZ", level.finishView.z, -100.0f, -2.0f, -13.0f)) {
      return false;
    }
  } else if (kind == "decor") {
    LevelDecor decor;
    if (!Choice(e, "kind", kDecor, decor.kind, std::optional<DecorKind>()) || !PlacedX(e, decor.x) ||
        !Number(e, "scale", decor.scale, 0.1f, 10.0f, 1.0f)) {
      return false;
    }
    level.decor.push_back(decor);
  } else if (kind == "pace") {
    // Marks may come in any order in the file; Check sorts them.
    LevelPace pace;
    if (!PlacedX(e, pace.x) || !Number(e, "speed", pace.speed, 1.0f, 18.0f)) return false;
    level.pace.push_back(pace);
  } else {
    return Fail(e, "unknown element <" + kind + ">");
  }
  return true;
}

bool Reader::Read(const XmlElement& root) {
  if (root.name() != "level") return Fail(root, "the document element must be <level>");
  level.name = root.Attribute("name");
  if (level.name.empty()) return Fail(root, "<level> needs a name");
  std::string decor = root.HasAttribute("decor") ? root.Attribute("decor") : "auto";
  if (decor != "auto" && decor != "none") return Fail(root, "decor=\"" + decor + "\" is not auto or none");
  level.scatterDecor = decor == "auto";
  if (!Integer(root, "skybox", level.skybox, 1, 9, std::nullopt) ||
      !Integer(root, "reward", level.reward, 0, 1000000, 0) ||
      !Choice(root, "ground", kGrounds, level.ground, std::optional(GroundStyle::grass)) ||
      !Number(root, "friction", level.friction, 0.0f, 2.0f, 0.8f)) {
    return false;
  }
  level.goldMs = MedalTime(root, "gold");
  level.silverMs = MedalTime(root, "silver");
  // Equal times are accepted. With gold 40 and silver 35 the gold time stays and silver is dropped
  // with a warning, so the level still loads.
  if (level.goldMs && level.silverMs && *level.silverMs < *level.goldMs) {
    level.warnings.push_back(root.Where() + ": silver=\"" + root.Attribute("silver") + "\" is faster than gold=\"" +
                             root.Attribute("gold") + "\"; no silver medal");
    level.silverMs.reset();
  }
  // A null element means no track has been met yet, which lets the loop catch a second one and the
  // test after it catch none.
  XmlElement track;
  for (const XmlElement& child : root.Children()) {
    if (child.name() != "track") return Fail(child, "unknown element <" + child.name() + "> (expected <track>)");
    if (!track.isNull()) return Fail(child, "a level has one <track>");
    track = child;
  }
  if (track.isNull()) return Fail(root, "the level has no <track>");

  float start = 0;
  // The start is at least 20 left of x = 0, which leaves ground behind the bikes.
  if (!Number(track, "start", start, -1e4f, -20.0f, -40.0f)) return false;
  points.emplace_back(start, 0.0f);
  for (const XmlElement& piece : track.Children()) {
    // Counted before reading, so no piece beyond a limit is built.
    if (kTerrainPieces.count(piece.name()) != 0) {
      if (++terrainPieces > LevelFile::kMaxTerrainPieces) {
        return Fail(piece, "more than " + std::to_string(LevelFile::kMaxTerrainPieces) +
                               " terrain pieces, the limit for a level");
      }
    } else if (++things > LevelFile::kMaxThings) {
      return Fail(piece, "more than " + std::to_string(LevelFile::kMaxThings) +
                             " things placed along the track, the limit for a level");
    }
    // Points from this index on belong to this piece; a placed thing adds none, so the loop below
    // then does nothing.
    const std::size_t before = points.size();
    if (!Terrain(piece)) return false;
    for (std::size_t i = std::max<std::size_t>(before, 1); i < points.size(); ++i) {
      // Half of kMinEdge, because an edge of exactly 0.05 can come out slightly shorter once added
      // to a large x.
      if (points[i].x - points[i - 1].x < kMinEdge * 0.5f) {
        return Fail(piece, "the terrain must keep going to the right");
      }
      lowest = std::min(lowest, points[i].y);
      highest = std::max(highest, points[i].y);
    }
    // One piece adds at most about 1300 points (100 bumps), so these stop the build in time.
    if (points.size() > LevelFile::kMaxPoints) {
      return Fail(piece, "the terrain has more than " + std::to_string(LevelFile::kMaxPoints) +
                             " points, the limit for a level");
    }
    // Measured from the first point, so the ground left of x = 0 counts too.
    if (cursor().x - points.front().x > LevelFile::kMaxLength) {
      return Fail(piece, "the terrain is longer than " + Shown(LevelFile::kMaxLength) + ", the limit for a level");
    }
    if (highest - lowest > LevelFile::kMaxHeightSpan) {
      return Fail(piece, "the terrain spans more than " + Shown(LevelFile::kMaxHeightSpan) +
                             " from its lowest point to its highest, the limit for a level");
    }
  }
  return Check(track);
}

bool Reader::Check(const XmlElement& track) {
  // Built first because the tests below ask the profile for its ends and heights.
  level.terrain = TerrainProfile(points);
  const TerrainProfile& ground = level.terrain;
  if (finishCount != 1) {
    return Fail(track, finishCount == 0 ? "the track has no <finish>" : "the track has more than one <finish>");
  }
  if (ground.lastX() < level.finishX + 20.0f) {
    return Fail(track, "the terrain must reach at least 20 past the finish line");
  }
  if (level.finishX < 20.0f) return Fail(track, "the finish line must lie at least 20 past the start");
  // The ends are tested before the heights, so heights are asked only for a span the terrain
  // covers. The 0.01 leaves room for rounding where curves return to height 0.
  if (ground.firstX() > -kStartClearance || ground.lastX() < kStartClearance ||
      ground.MinHeight(-kStartClearance, kStartClearance) < -0.01f ||
      ground.MaxHeight(-kStartClearance, kStartClearance) > 0.01f) {
    return Fail(track, "the ground must be level at height 0 from x = -4 to 4, where the bikes start");
  }
  // Both ends of a span must be on the ground; an obstacle passes its single x twice.
  const auto inside = [&](float x0, float x1) { return x0 >= ground.firstX() && x1 <= ground.lastX(); };
  for (const LevelRamp& ramp : level.ramps) {
    if (!inside(ramp.x, ramp.x + ramp.length)) return Fail(track, "a <ramp> lies off the terrain");
  }
  for (const LevelHazard& hazard : level.hazards) {
    const bool isCentred = hazard.kind == HazardKind::saw;
    // A saw's x is its centre, so its left end is half a diameter back; other hazards already
    // start at x.
    const float x0 = isCentred ? hazard.x - hazard.length / 2 : hazard.x;
    if (!inside(x0, x0 + hazard.length)) return Fail(track, "a hazard lies off the terrain");
    // Touching the edge of the start is allowed, overlapping is not. A saw of diameter 2.4 at x =
    // 5 begins at 3.8 and is refused; at x = 6 it begins at 4.8 and passes.
    if (x0 + hazard.length > -kStartClearance && x0 < kStartClearance) {
      return Fail(track, "a hazard lies on the start");
    }
  }
  for (const LevelProp& prop : level.props) {
    if (!inside(prop.x, prop.x)) return Fail(track, "an obstacle lies off the terrain");
  }
  // Stable, so marks with the same x keep their order from the file.
  std::stable_sort(level.pace.begin(), level.pace.end(),
                   [](const LevelPace& a, const LevelPace& b) { return a.x < b.x; });
  return true;
}

}  // namespace

// Pads to two digits at least: 3 gives levels/03.xml and 12 gives levels/12.xml.
std::string LevelFile::PathOf(int levelNumber) {
  char name[32];
  std::snprintf(name, sizeof name, "levels/%02d.xml", levelNumber);
  return name;
}

std::optional<LevelDefinition> LevelFile::Parse(const std::string& text, const std::string& source,
                                                std::string& error) {
  // Tested before parsing, so an oversized text costs no parsing work. The shift by 10 turns bytes
  // into KiB for the message.
  if (text.size() > kMaxFileBytes) {
    error = source + ": the file is larger than " + std::to_string(kMaxFileBytes >> 10) + " KiB, the limit for a level";
    return std::nullopt;
  }
  platform::XmlDocument document;
  if (!document.LoadText(text, source)) {
    error = document.error();
    return std::nullopt;
  }
  Reader reader(source);
  if (!reader.Read(document.root())) {
    error = reader.error;
    return std::nullopt;
  }
  // The level is a member of a local object, so without std::move the whole definition would be
  // copied.
  return std::move(reader.level);
}

std::optional<LevelDefinition> LevelFile::Load(const std::string& resourcePath) {
  const std::optional<std::string> text = platform::Resources::LoadText(resourcePath);
  if (!text) {
    platform::Log::Error("level " + resourcePath + ": the file cannot be read");
    return std::nullopt;
  }
  std::string error;
  // Parse only reports through error; logging is done here, so other callers can handle the
  // message themselves.
  std::optional<LevelDefinition> level = Parse(*text, resourcePath, error);
  if (!level) {
    platform::Log::Error("level " + error);
    return level;
  }
  // Warnings are logged for a level that loaded; on failure just the error is.
  for (const std::string& warning : level->warnings) platform::Log::Warning("level " + warning);
  return level;
}

// Built in code, so it needs no file. It does not pass through Check and must keep those rules by
// hand: level ground around x = 0, a finish at 200 and ground on to 260, more than 20 past it.
// Everything else keeps LevelDefinition's defaults, so it has no reward and no gold or silver
// time.
LevelDefinition LevelFile::Fallback(const std::string& source) {
  LevelDefinition level;
  level.source = source;
  level.name = "Practice Track";
  level.terrain = TerrainProfile({{-40.0f, 0.0f}, {260.0f, 0.0f}});
  level.finishX = 200.0f;
  return level;
}

}  // namespace game
