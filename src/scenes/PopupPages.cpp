/*
 * Builds the widget trees of the rate, share and free gift popups and of the share notice, and
 * ties them to the components that run them. Rate and Share take the same route: DialogPage lays
 * out the card and returns its handles in a Dialog, the popup component receives those handles,
 * and Buttons then adds the two answers and the back action. FreeGift stacks Row strips, whose
 * buttons come from GiftButton, and sends its presses to GiftHandler by name. What gets built ends
 * up inactive, so showing it is left to other code.
 */
#include "scenes/PopupPages.h"

#include <functional>
#include <string>

#include "content/ui/MenuKit.h"
#include "content/ui/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "popups/GiftHandler.h"
#include "popups/RatePopUp.h"
#include "popups/ShareApp.h"
#include "popups/SharePopUp.h"
#include "uimotion/ButtonAnimation.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

namespace {

// Shared by the dialog titles and the gift panel's title, so the three popups keep matching
// headings.
constexpr platform::Color kHeading = Hex(0xE8692C);
constexpr platform::Color kHeadingShadow = Hex(0x7A2E0E, 0.3f);
constexpr ui::ButtonLook kPurpleButton{.top = Hex(0xC08BF5), .bottom = Hex(0x7D45C7), .edge = Hex(0x42206E)};

// Attaches ButtonAnimation and hands back the same Ref, so a button can be wrapped where it is
// made.
Ref<platform::Button> Animated(Ref<platform::Button> button) {
  ButtonAnimation::AddTo(button->gameObject());
  return button;
}

Ref<platform::Button> Button(const std::string& name, GameObject* parent, const std::string& caption,
                             const ui::Place& place, const ui::ButtonLook& look, std::function<void()> onClick) {
  return Animated(UiKit::MakeButton(name, parent, caption, place, look, std::move(onClick)));
}

// Inside the card's corner: standing out over it, it sat on the page's coin counter.
Ref<platform::Button> CloseButton(GameObject* card, std::function<void()> onClick) {
  // A copy, so the changes below leave the shared orange look alone. Radius 48 is half of the 96
  // size, which makes the button a full circle; a new size needs a new radius.
  ui::ButtonLook look = ui::kOrangeButton;
  look.cornerRadius = 48.0f;
  look.fontSize = 48.0f;
  return Button("CloseBtn", card, "\xE2\x9C\x95",  // U+2715, a multiplication x
                {.anchor = ui::kTopRight, .offset = {-16.0f, -16.0f}, .size = {96.0f, 96.0f}}, look,
                std::move(onClick));
}

// What DialogPage hands on: Buttons needs root and card, and the popup component keeps card and
// description.
struct Dialog {
  Ref<GameObject> root;
  Ref<GameObject> card;
  Ref<platform::Text> description;
};

// The rate and share popups' shared layout: backdrop, card, a badge of stars or a heart, title,
// description, LATER on the left and the yes button on the right (focused first).
Dialog DialogPage(const std::string& name, GameObject* canvas, const std::string& badge, platform::Color badgeColor,
                  const std::string& title, const std::string& description) {
  Dialog dialog;
  dialog.root = UiKit::Object(name, canvas);
  // Created before the card, so the card is drawn over it. The name "Bg" has to stay as it is,
  // because Rate and Share look the child up by that name after this returns.
  UiKit::Dimmer("Bg", dialog.root.Get(), 0.65f);
  Ref<platform::Image> card =
      UiKit::Panel("Popup", dialog.root.Get(), {.offset = {0.0f, 0.0f}, .size = {780.0f, 500.0f}}, ui::kCard);
  dialog.card = Ref<GameObject>(&card->gameObject());
  GameObject* c = dialog.card.Get();
  UiKit::Label("Badge", c, badge, {.anchor = ui::kTop, .offset = {0.0f, -22.0f}, .size = {600.0f, 80.0f}},
               {.fontSize = 64.0f, .color = badgeColor, .shadow = Hex(0x5A2A10, 0.45f), .shadowOffset = {3.0f, -4.0f}});
  UiKit::Label("Title", c, title, {.anchor = ui::kTop, .offset = {0.0f, -104.0f}, .size = {700.0f, 64.0f}},
               {.fontSize = 50.0f, .color = kHeading, .shadow = kHeadingShadow});
  ui::LabelLook body = ui::kBodyLook;
  body.fontSize = 32.0f;
  dialog.description =
      UiKit::Label("Description", c, description, {.offset = {0.0f, -10.0f}, .size = {660.0f, 130.0f}}, body);
  return dialog;
}

// Needs a Dialog already filled by DialogPage. The two buttons mirror each other around the card's
// centre: offsets of -160 and 160 with a width of 280 leave 40 between them.
void Buttons(Dialog& dialog, const std::string& yesName, const std::string& yesCaption, std::function<void()> yes,
             std::function<void()> close) {
  GameObject* c = dialog.card.Get();
  // close is copied here and moved into onBack below. The order matters, since a moved-from
  // std::function may be empty and LATER would then lose its action.
  Button("Later", c, "LATER",
         {.anchor = ui::kBottom, .offset = {-160.0f, 32.0f}, .size = {280.0f, ui::kMinButtonHeight}}, ui::kGreyButton,
         close);
  auto focus = dialog.root->AddComponent<platform::FocusNavigator>();
  focus->onBack = std::move(close);
  focus->firstSelected =
      Button(yesName, c, yesCaption,
             {.anchor = ui::kBottom, .offset = {160.0f, 32.0f}, .size = {280.0f, ui::kMinButtonHeight}},
             ui::kGreenButton, std::move(yes));
}

// A gift's button: its first child is the done mark (a green check badge on its corner, hidden until
// the gift is taken), then the caption.
Ref<platform::Button> GiftButton(const std::string& name, GameObject* row, const std::string& caption,
                                 const ui::ButtonLook& look, std::function<void()> onClick) {
  const ui::Place place{.anchor = ui::kRight, .offset = {-16.0f, 0.0f}, .size = {240.0f, ui::kMinButtonHeight}};
  // The fourth value sets the pivot explicitly. The corner radius is 0.3 of kMinButtonHeight,
  // which also sets the button's height, so both change together.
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
  // Must be created before the caption label, since child order follows creation order and the
  // done mark is expected as child 0. The badge ignores raycasts, so a press where it overlaps the
  // button still reaches the button.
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
  // The shadow reuses the look's edge colour at 0.7 alpha, so each button colour gets a fitting
  // caption shadow without a separate setting.
  Ref<platform::Text> label = UiKit::Label("Label", f, caption, {.offset = {0.0f, 2.0f}, .size = place.size},
                                           {.fontSize = 34.0f,
                                            .color = look.captionColor,
                                            .shadow = platform::Color{look.edge.r, look.edge.g, look.edge.b, 0.7f}});
  label->Stretch();
  return Animated(button);
}

// Lets FreeGift pass a row's button and caption to GiftHandler; the strip and coin need no handle.
struct GiftRow {
  Ref<platform::Button> button;
  Ref<platform::Text> caption;
};

// Row index from the top: a coin, the caption (GiftHandler writes the amount) and the gift's button.
GiftRow Row(GameObject* card, int index, const std::string& name, const std::string& caption,
            const std::string& buttonCaption, const ui::ButtonLook& look, std::function<void()> onClick) {
  // Rows sit 118 apart and are 112 high, which leaves 6 between them. Index 0 is at -112 and index
  // 3 at -112 - 354 = -466, so its strip ends at -578 in the 620 high card; a fifth row would not
  // fit.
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
  row.button = GiftButton(name, r, buttonCaption, look, std::move(onClick));
  return row;
}

}  // namespace

Ref<GameObject> PopupPages::Rate(GameObject* canvas) {
  Dialog dialog =
      DialogPage("RatePopUp", canvas, "\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85", Hex(0xFFC928),
                 "ENJOYING THE RIDE?", "Give Zarnic Bike five stars and help other riders find it!");
  auto rate = dialog.root->AddComponent<RatePopUp>();
  rate->Bg = Ref<GameObject>(dialog.root->FindChild("Bg"));
  rate->popup = dialog.card;
  rate->rateDescription = dialog.description;
  // Binds a RatePopUp member function into a click handler. The Ref is captured by value, because
  // the handler outlives this call, and is tested at each press, so nothing runs without the
  // component.
  auto act = [rate](void (RatePopUp::*operation)()) -> std::function<void()> {
    return [rate, operation] {
      if (rate) (rate.Get()->*operation)();
    };
  };
  Buttons(dialog, "RateYes", "RATE", act(&RatePopUp::RateYes), act(&RatePopUp::RateClose));
  // Hidden last, once fields and handlers are set, so the caller receives a complete popup that
  // only has to be activated.
  dialog.root->SetActive(false);
  return dialog.root;
}

Ref<GameObject> PopupPages::Share(GameObject* canvas) {
  Dialog dialog = DialogPage("SharePopUp", canvas, "\xE2\x99\xA5", Hex(0xF0506E),  // U+2665, a heart
                             "TELL YOUR FRIENDS", "Share Zarnic Bike and see who rides furthest.");
  auto share = dialog.root->AddComponent<SharePopUp>();
  share->Bg = Ref<GameObject>(dialog.root->FindChild("Bg"));
  share->popup = dialog.card;
  share->shareDescription = dialog.description;
  auto act = [share](void (SharePopUp::*operation)()) -> std::function<void()> {
    return [share, operation] {
      if (share) (share.Get()->*operation)();
    };
  };
  Buttons(dialog, "ShareYes", "SHARE", act(&SharePopUp::ShareYes), act(&SharePopUp::ShareClose));
  dialog.root->SetActive(false);
  return dialog.root;
}

Ref<GameObject> PopupPages::FreeGift(GameObject* canvas) {
  // The dimmer itself is the page here, unlike the dialogs, where it is a child of the root.
  // Deactivating it hides the panel too, because the panel is its child.
  Ref<platform::Image> dim = UiKit::Dimmer("FreeGiftPopUp", canvas, 0.65f);
  GameObject* page = &dim->gameObject();
  auto gifts = page->AddComponent<GiftHandler>();
  // Makes a handler that passes name to GiftHandler::Gifts. Only the pointer is kept, so name must
  // outlive the page; the string literals used below do.
  const auto press = [gifts](const char* name) -> std::function<void()> {
    return [gifts, name] {
      if (gifts) gifts->Gifts(name);
    };
  };
  // Starts below the screen; GiftHandler slides it up to the centre.
  Ref<platform::Image> card =
      UiKit::Panel("Panel", page, {.offset = {0.0f, -720.0f}, .size = {840.0f, 620.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  gifts->popup = Ref<GameObject>(c);
  UiKit::Label("Title", c, "FREE GIFT", {.anchor = ui::kTop, .offset = {0.0f, -22.0f}, .size = {700.0f, 70.0f}},
               {.fontSize = 56.0f, .color = kHeading, .shadow = kHeadingShadow});
  GiftRow like = Row(c, 0, "Like", "Like and Earn", "LIKE", ui::kBlueButton, press("Like"));
  GiftRow share = Row(c, 1, "Share", "Share and Earn", "SHARE", ui::kGreenButton, press("Share"));
  GiftRow subscribe = Row(c, 2, "Subscribe", "Subscribe and Earn", "SUBSCRIBE", ui::kOrangeButton, press("Subscribe"));
  GiftRow video = Row(c, 3, "WatchVideo", "Watch and Earn", "WATCH", kPurpleButton, press("WatchVideo"));
  gifts->fbLike = Ref<GameObject>(&like.button->gameObject());
  gifts->share = Ref<GameObject>(&share.button->gameObject());
  gifts->Subscribe = Ref<GameObject>(&subscribe.button->gameObject());
  gifts->likeText = like.caption;
  gifts->shareText = share.caption;
  gifts->subscribeText = subscribe.caption;
  gifts->videoText = video.caption;
  // The close button and the back action send the same name, so both ways out take the same path
  // through GiftHandler.
  CloseButton(c, press("CloseBtn"));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = press("CloseBtn");
  page->SetActive(false);
  return Ref<GameObject>(page);
}

void PopupPages::ShareAction(GameObject& survivor, GameObject* canvas) {
  // ShareApp sits on survivor and not on the notice, so hiding the notice does not deactivate it.
  // It reaches the notice through the two Refs set below.
  auto share = survivor.AddComponent<ShareApp>();
  // At the top, between the corners' buttons: under it, no page has a button to cover.
  Ref<platform::Image> notice =
      UiKit::Panel("ShareNotice", canvas, {.anchor = ui::kTop, .offset = {0.0f, -36.0f}, .size = {500.0f, 84.0f}},
                   {.top = Hex(0x2A3048, 0.94f),
                    .bottom = Hex(0x1A1E2E, 0.94f),
                    .cornerRadius = 42.0f,
                    .outlineWidth = 4.0f,
                    .outlineColor = Hex(0xFFD23F),
                    .shadow = ui::kSoftShadow,
                    .isRaycastTarget = false});
  share->notice = Ref<GameObject>(&notice->gameObject());
  share->noticeText =
      UiKit::Label("Text", &notice->gameObject(), "", {.size = {470.0f, 70.0f}},
                   {.fontSize = 30.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x000000, 0.5f), .bestFit = true});
  notice->gameObject().SetActive(false);
}

}  // namespace game
