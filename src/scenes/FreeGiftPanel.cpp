/*
 * Builds the free-gift page: four rows made by one helper, a close button and a back action, with
 * presses sent to a single GiftHandler method that tells them apart by name. The rows return their
 * button and caption, which Build then hands to the handler so it can change them later. The page
 * ends inactive and is published through objects.freeGiftPopUp.
 */
#include "scenes/FreeGiftPanel.h"

#include <functional>
#include <string>

#include "content/ui/MenuKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "popups/GiftHandler.h"
#include "scenes/PopupKit.h"
#include "uimotion/ButtonAnimation.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

namespace {

// The WATCH button's own look; the other three rows use looks shared through ui.
constexpr ui::ButtonLook kPurpleButton{.top = Hex(0xC08BF5), .bottom = Hex(0x7D45C7), .edge = Hex(0x42206E)};

// A gift's button: its first child is the done mark (a green check badge on its corner, hidden until
// the gift is taken), then the caption.
Ref<platform::Button> GiftButton(const std::string& name, GameObject* row, const std::string& caption,
                                 const ui::ButtonLook& look, std::function<void()> onClick) {
  const ui::Place place{.anchor = ui::kRight, .offset = {-16.0f, 0.0f}, .size = {240.0f, ui::kMinButtonHeight}};
  Ref<platform::Image> face = UiKit::Panel(name, row, {place.anchor, place.offset, place.size, ui::kCentre},
                                           {.top = look.top,
                                            .bottom = look.bottom,
                                            .cornerRadius = ui::kMinButtonHeight * 0.3f,
                                            .outlineWidth = look.outlineWidth,
                                            .outlineColor = look.edge,
                                            .shadow = look.shadow});
  GameObject* f = &face->gameObject();
  auto button = f->AddComponent<platform::Button>();
  button->AddListener(std::move(onClick));
  // Created before the caption because the handler reaches the mark by its position among the
  // children; adding another child ahead of it would break that. The radius of 28 is half the size
  // of 56, which makes the badge round. It takes no raycasts, so it does not catch a press meant
  // for the button under it.
  Ref<platform::Image> mark =
      UiKit::Panel("Done", f, {.anchor = ui::kTopRight, .offset = {18.0f, 18.0f}, .size = {56.0f, 56.0f}},
                   {.top = Hex(0x63D872),
                    .bottom = Hex(0x2E9B45),
                    .cornerRadius = 28.0f,
                    .outlineWidth = 4.0f,
                    .outlineColor = Hex(0xFFFFFF),
                    .shadow = ui::kSoftShadow,
                    .isRaycastTarget = false});
  UiKit::Label("Check", &mark->gameObject(), "\xE2\x9C\x94",  // U+2714, a heavy check mark
               {.offset = {0.0f, 1.0f}, .size = {56.0f, 56.0f}}, {.fontSize = 34.0f, .color = Hex(0xFFFFFF)});
  mark->gameObject().SetActive(false);
  Ref<platform::Text> label = UiKit::Label("Label", f, caption, {.offset = {0.0f, 2.0f}, .size = place.size},
                                           {.fontSize = 34.0f,
                                            .color = look.captionColor,
                                            .shadow = platform::Color{look.edge.r, look.edge.g, look.edge.b, 0.7f}});
  label->Stretch();
  ButtonAnimation::AddTo(button->gameObject());
  return button;
}

// What a row hands back to Build: the two parts GiftHandler may need after the row is made.
struct GiftRow {
  Ref<platform::Button> button;
  Ref<platform::Text> caption;
};

// Row index from the top: a coin, the caption (GiftHandler writes the amount) and the gift's button.
GiftRow Row(GameObject* card, int index, const std::string& name, const std::string& caption,
            const std::string& buttonCaption, const ui::ButtonLook& look, std::function<void()> onClick) {
  // Rows are 118 apart and 112 high, which leaves 6 between them: index 0 sits at -112, index 1 at
  // -230 and index 3 at -466. A fifth row would need a taller card than the present 620.
  Ref<platform::Image> strip = UiKit::Panel(
      name + "Row", card,
      {.anchor = ui::kTop, .offset = {0.0f, -112.0f - 118.0f * static_cast<float>(index)}, .size = {780.0f, 112.0f}},
      {.top = Hex(0xFFFDF7),
       .bottom = Hex(0xF6E8CF),
       .cornerRadius = 24.0f,
       .outlineWidth = 3.0f,
       .outlineColor = Hex(0xD9C29C),
       .isRaycastTarget = false});
  GameObject* r = &strip->gameObject();
  UiKit::Coin(r, {.anchor = ui::kLeft, .offset = {24.0f, 0.0f}, .size = {56.0f, 56.0f}, .pivot = ui::kLeft});
  ui::LabelLook look2{.fontSize = 32.0f, .color = ui::kInk, .alignment = platform::TextAnchor::MiddleLeft};
  GiftRow row;
  row.caption = UiKit::Label("Caption", r, caption,
                             {.anchor = ui::kLeft, .offset = {96.0f, 0.0f}, .size = {410.0f, 100.0f}}, look2);
  // The gift's name becomes the button's object name, while the strip around it carries the same
  // name with "Row" added, so the two can be told apart in the tree.
  row.button = GiftButton(name, r, buttonCaption, look, std::move(onClick));
  return row;
}

}  // namespace

void FreeGiftPanel::Build(GameObject* canvas, SurvivingObjects& objects) {
  // Its card starts below the screen; GiftHandler slides it up to the centre.
  const UiKit::Popup popup =
      UiKit::PopupCard("FreeGiftPopUp", canvas, 0.65f, {.offset = {0.0f, -720.0f}, .size = {840.0f, 620.0f}}, "Panel");
  GameObject* page = popup.root;
  GameObject* c = popup.card;
  auto gifts = page->AddComponent<GiftHandler>();
  // Makes the click handler for one gift name. The handler stores the bare pointer, not a copy of
  // the text, so pass strings that live as long as the buttons, such as GiftHandler's constants.
  // An empty Ref to the handler component makes the press do nothing.
  const auto press = [gifts](const char* name) -> std::function<void()> {
    return [gifts, name] {
      if (gifts) gifts->Gifts(name);
    };
  };
  // The card, not the whole page, is what the handler slides, so the dimmed backdrop stays in
  // place while the card moves.
  gifts->popup = Ref<GameObject>(c);
  UiKit::Label("Title", c, "FREE GIFT", {.anchor = ui::kTop, .offset = {0.0f, -22.0f}, .size = {700.0f, 70.0f}},
               {.fontSize = 56.0f, .color = PopupKit::kHeading, .shadow = PopupKit::kHeadingShadow});
  GiftRow like = Row(c, 0, GiftHandler::kLike, "Like and Earn", "LIKE", ui::kBlueButton, press(GiftHandler::kLike));
  GiftRow share =
      Row(c, 1, GiftHandler::kShare, "Share and Earn", "SHARE", ui::kGreenButton, press(GiftHandler::kShare));
  GiftRow subscribe = Row(c, 2, GiftHandler::kSubscribe, "Subscribe and Earn", "SUBSCRIBE", ui::kOrangeButton,
                          press(GiftHandler::kSubscribe));
  GiftRow video =
      Row(c, 3, GiftHandler::kWatchVideo, "Watch and Earn", "WATCH", kPurpleButton, press(GiftHandler::kWatchVideo));
  // Like, share and subscribe hand over both button and caption; the video row hands over its
  // caption alone.
  gifts->fbLike = Ref<GameObject>(&like.button->gameObject());
  gifts->share = Ref<GameObject>(&share.button->gameObject());
  gifts->Subscribe = Ref<GameObject>(&subscribe.button->gameObject());
  gifts->likeText = like.caption;
  gifts->shareText = share.caption;
  gifts->subscribeText = subscribe.caption;
  gifts->videoText = video.caption;
  // The close button and the back action send the same name, so both ways out run the same code in
  // GiftHandler.
  PopupKit::CloseButton(c, press(GiftHandler::kClose));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = press(GiftHandler::kClose);
  page->SetActive(false);
  objects.freeGiftPopUp = Ref<GameObject>(page);
}

}  // namespace game
