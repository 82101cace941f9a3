/*
 * Turns the Place and look structs into live UI elements. Object creates a game object on the UI
 * layer, Panel and Label add an image or a text to one and copy the look over, and Put converts
 * the place into anchor, pivot, size and position. Backdrops, dimmers, popup cards, buttons and
 * coins are then built from panels and labels. Objects come from the current engine, so one must
 * be running before a page is built.
 */
#include "content/ui/UiKit.h"

#include "content/art/Palette.h"
#include "platform/core/Engine.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

Ref<GameObject> UiKit::Object(const std::string& name, GameObject* parent) {
  Ref<GameObject> object = platform::Engine::Current().CreateGameObject(name, parent);
  // Set on each object as it is created, so children built through this kit do not depend on their
  // parent's layer.
  object->SetLayer(kUiLayer);
  return object;
}

// Makes place.offset mean the same thing whatever the pivot, by adding the distance from the
// element's anchor-named point to its pivot. For kBackPlace with a centre pivot, the offset {32,
// -32} plus {0.5, -0.5} x 96 gives {80, -80}: the button's middle, with its corner still 32 units
// in from both edges.
void UiKit::Put(platform::UIElement& element, const ui::Place& place, glm::vec2 defaultPivot) {
  element.SetAnchor(place.anchor);
  // Must come before the position is worked out, which reads the pivot back from the element.
  element.pivot = place.pivot.value_or(defaultPivot);
  element.size = place.size;
  // The element's anchor-named point is offset from the parent's; the layout places the pivot.
  element.SetAnchoredPosition(place.offset + (element.pivot - place.anchor) * place.size);
}

Ref<platform::Image> UiKit::Panel(const std::string& name, GameObject* parent, const ui::Place& place,
                                  const ui::PanelLook& look) {
  Ref<GameObject> object = Object(name, parent);
  auto image = object->AddComponent<platform::Image>();
  image->color = look.top;
  // Left unset, there is no shading and the panel has the one fill colour.
  image->bottomColor = look.bottom;
  image->cornerRadius = look.cornerRadius;
  image->outlineWidth = look.outlineWidth;
  image->outlineColor = look.outlineColor;
  image->shadowColor = look.shadow;
  image->raycastTarget = look.isRaycastTarget;
  // A panel grows away from its anchor: a bar anchored on the left fills to the right.
  Put(*image, place, place.anchor);
  return image;
}

Ref<platform::Image> UiKit::Backdrop(const std::string& name, GameObject* parent, const ui::PanelLook& look) {
  Ref<platform::Image> image = Panel(name, parent, {}, look);
  image->Stretch();
  // Overrides the look, so even one with isRaycastTarget false gives a backdrop that blocks
  // presses.
  image->raycastTarget = true;
  return image;
}

Ref<platform::Image> UiKit::Dimmer(const std::string& name, GameObject* parent, float alpha) {
  return Backdrop(name, parent, {.top = Hex(0x0B0E1A, alpha)});
}

// The card is a child of the dimmer, so showing or hiding the root takes the card and its contents
// along.
UiKit::Popup UiKit::PopupCard(const std::string& name, GameObject* parent, float dimAlpha, const ui::Place& cardPlace,
                              const std::string& cardName) {
  Ref<platform::Image> dim = Dimmer(name, parent, dimAlpha);
  Ref<platform::Image> card = Panel(cardName, &dim->gameObject(), cardPlace, ui::kCard);
  // Plain pointers that own nothing; they are usable only while the popup's objects exist.
  return {&dim->gameObject(), &card->gameObject()};
}

Ref<platform::Text> UiKit::Label(const std::string& name, GameObject* parent, const std::string& text,
                                 const ui::Place& place, const ui::LabelLook& look) {
  Ref<GameObject> object = Object(name, parent);
  auto label = object->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = look.fontSize;
  label->color = look.color;
  label->fontStyle = look.fontStyle;
  label->alignment = look.alignment;
  label->shadowColor = look.shadow;
  label->shadowOffset = look.shadowOffset;
  label->bestFit = look.bestFit;
  // With no default pivot passed, a label pivots about its centre, unlike a panel, which uses its
  // anchor.
  Put(*label, place);
  return label;
}

Ref<platform::Button> UiKit::MakeButton(const std::string& name, GameObject* parent, const std::string& caption,
                                        const ui::Place& place, const ui::ButtonLook& look,
                                        std::function<void()> onClick) {
  const float height = place.size.y;
  // Copied because Panel would otherwise fall back to the anchor as pivot; a pivot chosen by the
  // caller is kept.
  ui::Place face = place;
  // Pressed and pulsing buttons shrink and grow about their middle.
  face.pivot = place.pivot.value_or(ui::kCentre);
  Ref<platform::Image> image = Panel(name, parent, face,
                                     {.top = look.top,
                                      .bottom = look.bottom,
                                      .cornerRadius = look.cornerRadius.value_or(height * 0.3f),
                                      .outlineWidth = look.outlineWidth,
                                      .outlineColor = look.edge,
                                      .shadow = look.shadow});
  auto button = image->gameObject().AddComponent<platform::Button>();
  // An empty callback is not registered, so the caller can add its own listener to the returned
  // button.
  if (onClick) button->AddListener(std::move(onClick));
  // Two units up: capitals, with no descenders, sit low in a centred line.
  auto label = Label("Label", &image->gameObject(), caption, {.offset = {0.0f, 2.0f}, .size = place.size},
                     {.fontSize = look.fontSize.value_or(height * 0.42f),
                      .color = look.captionColor,
                      .shadow = look.captionShadow.value_or(WithAlpha(look.edge, 0.7f))});
  label->Stretch();
  return button;
}

// Place's height is the diameter and its width is ignored, which keeps the coin round. A 64-unit
// place gives a rim of radius 32 and a face 35.84 across.
Ref<platform::Image> UiKit::Coin(GameObject* parent, const ui::Place& place) {
  const float size = place.size.y;
  ui::Place disc = place;
  disc.size = {size, size};
  disc.pivot = place.pivot.value_or(ui::kCentre);
  Ref<platform::Image> rim = Panel("Coin", parent, disc,
                                   {.top = Hex(0xFFD54A),
                                    .bottom = Hex(0xE89A1C),
                                    .cornerRadius = size * 0.5f,
                                    .outlineWidth = size * 0.08f,
                                    .outlineColor = Hex(0xA0600F),
                                    .shadow = Hex(0x000000, 0.25f),
                                    .isRaycastTarget = false});
  // A child with the default centre anchor, so the face stays in the middle of the rim when the
  // coin moves or turns.
  Panel("Face", &rim->gameObject(), {.size = {size * 0.56f, size * 0.56f}},
        {.top = Hex(0xFFE68A), .bottom = Hex(0xF4B93A), .cornerRadius = size * 0.28f, .isRaycastTarget = false});
  return rim;
}

}  // namespace game
