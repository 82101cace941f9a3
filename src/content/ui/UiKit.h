#pragma once

// Building blocks of the game's UI look: rounded panels with a soft shadow, bold labels and
// shaded buttons, all on the UI layer.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/TextLayout.h"
#include "platform/tween/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class UiKit {
 public:
  static constexpr int kUiLayer = 5;

  static platform::Ref<platform::GameObject> Object(const std::string& name, platform::GameObject* parent);
  // A panel anchored at anchor, its pivot there too unless given, at an offset in canvas units.
  static platform::Ref<platform::Image> Panel(const std::string& name, platform::GameObject* parent,
                                              glm::vec2 anchor, glm::vec2 at, glm::vec2 size, platform::Color top,
                                              platform::Color bottom, float cornerRadius);
  // A full-screen dimmer that also keeps presses from reaching what lies behind.
  static platform::Ref<platform::Image> Dimmer(const std::string& name, platform::GameObject* parent, float alpha);
  static platform::Ref<platform::Text> Label(const std::string& name, platform::GameObject* parent,
                                             const std::string& text, float fontSize, platform::Color color,
                                             glm::vec2 anchor, glm::vec2 at, glm::vec2 box,
                                             platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
  enum class ButtonLook { green, orange, blue, grey };
  static platform::Ref<platform::Button> MakeButton(const std::string& name, platform::GameObject* parent,
                                                    const std::string& caption, ButtonLook look, glm::vec2 anchor,
                                                    glm::vec2 at, glm::vec2 size, std::function<void()> onClick);
  // A coin drawn from two discs.
  static void Coin(platform::GameObject* parent, glm::vec2 anchor, glm::vec2 at, float size);
};

}  // namespace game
