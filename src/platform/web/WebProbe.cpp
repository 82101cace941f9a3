// What the browser suite reads from a running game (Module.ccall('zb_probe', ...)): where the UI
// and the on-screen controls are on the page, so the suite can touch them where a player would, and
// stored values, to check what survives a reload. Read-only: it changes nothing in the game.
//
//   zb_probe("ui")        {"frame":N,"screen":[w,h],"touches":fingers down,"ui":[...],"controls":[...]}
//   zb_probe("prefs:totalCoins,$vehiclePurchased")  {"prefs":{"totalCoins":123,"vehiclePurchased":"10000"}}
//                                           ($ reads a string; a key never written is null)
//
// Positions are fractions of the canvas from its top-left corner, so they hold at any pixel ratio.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/CameraPick.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"

// C linkage, so the name must match the definition exactly. The count is read even when there is
// no Engine.
extern "C" std::uint32_t zb_frame_count();

namespace platform {
namespace {

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(value));
  return text;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  // Each parent is put in front, so the path reads from the root down, as in "root/panel/button".
  for (const GameObject* at = object.parent(); at != nullptr; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

// Still moving in: a tween runs on the object or above it.
bool IsMoving(GameObject& object) {
  for (GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (iTween::Count(*at) > 0) return true;
  }
  return false;
}

// A screen pixel (origin bottom-left) as fractions of the screen from its top-left.
glm::vec2 Fraction(glm::vec2 pixel, glm::ivec2 screen) {
  // The y axis is turned over: pixel (480, 270) on a 1920 by 1080 screen gives (0.25, 0.75).
  return {pixel.x / static_cast<float>(screen.x), 1.0f - pixel.y / static_cast<float>(screen.y)};
}

std::string UiEntries(Engine& engine, glm::ivec2 screen) {
  std::string out;
  for (const Ref<Canvas>& canvas : engine.FindObjectsOfType<Canvas>()) {
    if (!canvas || !canvas->IsShown()) continue;
    // Brings sizes and matrices up to date before they are read, so the answer does not depend on
    // when in the frame the probe is called.
    canvas->UpdateLayout();
    for (const Canvas::Entry& entry : canvas->elements()) {
      UIElement& element = *entry.element;
      GameObject& object = element.gameObject();
      const Ref<Button> button = object.GetComponent<Button>();
      const Ref<Text> text = object.GetComponent<Text>();
      // Only elements with a button or a text on the same object are listed; plain pictures are
      // left out.
      if (!button && !text) continue;
      const glm::vec2 low = element.rectMin();
      const glm::vec2 high = low + element.rectSize();
      const glm::vec4 a = element.canvasMatrix() * glm::vec4(low, 0.0f, 1.0f);
      const glm::vec4 b = element.canvasMatrix() * glm::vec4(high, 0.0f, 1.0f);
      const glm::vec2 p = Fraction(canvas->CanvasToScreen({a.x, a.y}), screen);
      const glm::vec2 q = Fraction(canvas->CanvasToScreen({b.x, b.y}), screen);
      if (!out.empty()) out += ',';
      out += "{\"path\":" + Quoted(PathOf(object)) + ",\"name\":" + Quoted(object.name());
      // Turning y over puts the rectangle's low corner at the larger y, so the corners are sorted
      // again to keep x0, y0 at the top left.
      out += ",\"x0\":" + Number(std::min(p.x, q.x)) + ",\"y0\":" + Number(std::min(p.y, q.y));
      out += ",\"x1\":" + Number(std::max(p.x, q.x)) + ",\"y1\":" + Number(std::max(p.y, q.y));
      out += std::string(",\"button\":") + (button ? "true" : "false");
      // Both the button's own state and the canvas entry's must allow a press. An entry with only
      // a text gives false.
      out += std::string(",\"interactable\":") +
             (button && button->IsInteractable() && entry.isInteractable ? "true" : "false");
      out += std::string(",\"resting\":") + (IsMoving(object) ? "false" : "true");
      if (text) out += ",\"text\":" + Quoted(text->text);
      out += '}';
    }
  }
  return out;
}

// Objects a finger presses through a camera: the race's on-screen controls.
std::string ControlEntries(Engine& engine, glm::ivec2 screen) {
  std::string out;
  for (const Ref<Collider>& collider : engine.FindObjectsOfType<Collider>()) {
    if (!collider || !collider->isActiveAndEnabled()) continue;
    // Colliders for which no camera point is found are left out, so each entry has a place to
    // touch.
    const std::optional<CameraPoint> shown = CameraPick::TopmostShowing(collider->gameObject());
    if (!shown) continue;
    const glm::vec2 at = Fraction(shown->screenPixel, screen);
    if (!out.empty()) out += ',';
    out += "{\"path\":" + Quoted(PathOf(collider->gameObject())) + ",\"name\":" + Quoted(collider->gameObject().name());
    out += ",\"x\":" + Number(at.x) + ",\"y\":" + Number(at.y) + "}";
  }
  return out;
}

std::string Prefs(std::string_view keys) {
  PreferenceStore& store = PreferenceStore::Current();
  std::string out;
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    std::string key(keys.substr(0, comma));
    // Without a comma the substr above has already taken the rest, and the list must be emptied
    // here: npos + 1 wraps round to 0, which would read the same key for ever.
    keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
    const bool isText = !key.empty() && key.front() == '$';
    if (isText) key.erase(0, 1);
    // Skips the gaps in "a,,b" and a "$" on its own. This comes before the comma is written, so
    // the JSON gets no stray separator.
    if (key.empty()) continue;
    if (!out.empty()) out += ',';
    out += Quoted(key) + ":";
    // Asked first, so that a missing key can be told from a stored 0 or empty string.
    if (!store.HasKey(key)) {
      out += "null";
    } else {
      out += isText ? Quoted(store.GetString(key)) : std::to_string(store.GetInt(key));
    }
  }
  return "{\"prefs\":{" + out + "}}";
}

}  // namespace
}  // namespace platform

// Answers one request with JSON text. A request that starts with "prefs:" is served before the
// Engine is looked for, so it needs none; everything else, null included, gets the UI answer.
// Without an Engine that answer has empty lists and no screen or touches, so a reader must allow
// for those keys being absent.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zb_probe(const char* request) {
  using platform::Engine;
  using platform::RenderSystem;
  // Static, so the returned pointer outlives the call. The next call overwrites the text, so the
  // caller must copy it before asking again.
  static std::string answer;
  const std::string_view asked = request != nullptr ? request : "";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  if (asked.rfind("prefs:", 0) == 0) {
    answer = platform::Prefs(asked.substr(6));
  } else if (!Engine::HasCurrent()) {
    answer = "{\"frame\":" + std::to_string(zb_frame_count()) + ",\"ui\":[],\"controls\":[]}";
  } else {
    Engine& engine = Engine::Current();
    // Read once and used for both lists, so all fractions refer to the size reported beside them.
    const glm::ivec2 screen = RenderSystem::Of(engine).screenSize();
    answer = "{\"frame\":" + std::to_string(zb_frame_count()) + ",\"screen\":[" + std::to_string(screen.x) + "," +
             std::to_string(screen.y) + "],\"touches\":" + std::to_string(platform::Input::touchCount()) + ",\"ui\":[" +
             platform::UiEntries(engine, screen) + "],\"controls\":[" + platform::ControlEntries(engine, screen) + "]}";
  }
  return answer.c_str();
}
