#include "content/ui/UiKit.h"

#include "platform/core/Engine.h"
#include "content/art/Palette.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Ref;

Ref<GameObject> UiKit::Object(const std::string& name, GameObject* parent) {
  Ref<GameObject> object = platform::Engine::Current().CreateGameObject(name, parent);
  object->SetLayer(kUiLayer);
  return object;
}

Ref<platform::Image> UiKit::Panel(const std::string& name, GameObject* parent, glm::vec2 anchor, glm::vec2 at,
                                  glm::vec2 size, Color top, Color bottom, float cornerRadius) {
  Ref<GameObject> object = Object(name, parent);
  auto image = object->AddComponent<platform::Image>();
  image->color = top;
  image->bottomColor = bottom;
  image->cornerRadius = cornerRadius;
  image->shadowColor = Rgb(0x000000, 0.35f);
  image->SetAnchor(anchor);
  image->pivot = anchor;
  image->size = size;
  image->SetAnchoredPosition(at);
  return image;
}

Ref<platform::Image> UiKit::Dimmer(const std::string& name, GameObject* parent, float alpha) {
  Ref<GameObject> object = Object(name, parent);
  auto image = object->AddComponent<platform::Image>();
  image->color = Rgb(0x0B0E1A, alpha);
  image->Stretch();
  return image;
}

Ref<platform::Text> UiKit::Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize,
                                 Color color, glm::vec2 anchor, glm::vec2 at, glm::vec2 box,
                                 platform::TextAnchor alignment) {
  Ref<GameObject> object = Object(name, parent);
  auto label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  label->SetAnchor(anchor);
  label->size = box;
  label->SetAnchoredPosition(at);
  return label;
}

Ref<platform::Button> UiKit::MakeButton(const std::string& name, GameObject* parent, const std::string& caption,
                                        ButtonLook look, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
                                        std::function<void()> onClick) {
  Color top, bottom, edge;
  switch (look) {
    case ButtonLook::green: top = Rgb(0x63D872); bottom = Rgb(0x2E9B45); edge = Rgb(0x1C5B2A); break;
    case ButtonLook::orange: top = Rgb(0xFFB347); bottom = Rgb(0xE8742A); edge = Rgb(0x8A3E12); break;
    case ButtonLook::blue: top = Rgb(0x5BB8F5); bottom = Rgb(0x2F76C9); edge = Rgb(0x173E70); break;
    case ButtonLook::grey: top = Rgb(0xA9B1C2); bottom = Rgb(0x6F7789); edge = Rgb(0x343A48); break;
  }
  Ref<platform::Image> image = Panel(name, parent, anchor, at, size, top, bottom, size.y * 0.3f);
  image->pivot = {0.5f, 0.5f};
  image->outlineWidth = 4.0f;
  image->outlineColor = edge;
  auto button = image->gameObject().AddComponent<platform::Button>();
  if (onClick) button->AddListener(std::move(onClick));
  auto label = Label("Label", &image->gameObject(), caption, size.y * 0.42f, Rgb(0xFFFFFF), {0.5f, 0.5f},
                     {0.0f, 2.0f}, size);
  label->shadowColor = WithAlpha(edge, 0.7f);
  label->Stretch();
  return button;
}

void UiKit::Coin(GameObject* parent, glm::vec2 anchor, glm::vec2 at, float size) {
  Ref<platform::Image> rim =
      Panel("Coin", parent, anchor, at, {size, size}, Rgb(0xFFD54A), Rgb(0xE89A1C), size * 0.5f);
  rim->pivot = {0.5f, 0.5f};
  rim->outlineWidth = size * 0.08f;
  rim->outlineColor = Rgb(0xA0600F);
  rim->shadowColor = Rgb(0x000000, 0.25f);
  Ref<platform::Image> face = Panel("Face", &rim->gameObject(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                    {size * 0.56f, size * 0.56f}, Rgb(0xFFE68A), Rgb(0xF4B93A), size * 0.28f);
  face->pivot = {0.5f, 0.5f};
  face->shadowColor = Rgb(0x000000, 0.0f);
  face->raycastTarget = false;
  rim->raycastTarget = false;
}

}  // namespace game
