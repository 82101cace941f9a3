/*
 * Builds the start-up page in one pass: a backdrop, a logo badge with two lines of text, the title
 * and a pulsing loading line. The pulse starts during the build, then the page is switched off and
 * the entrance for the logo and title is attached. The finished page is handed over through the
 * SurvivingObjects record, so nothing is returned.
 */
#include "scenes/LoadingPage.h"

#include "content/ui/UiKit.h"
#include "platform/tween/iTween.h"
#include "scenes/PageMotion.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

void LoadingPage::Build(GameObject* canvas, SurvivingObjects& objects) {
  Ref<platform::Image> page = UiKit::Backdrop("LoadingPage", canvas, {.top = Hex(0x2B3A78), .bottom = Hex(0x0C0F1F)});
  GameObject* p = &page->gameObject();
  // The maker's logo: a light badge with the name, the editor-set company-logo object.
  Ref<platform::Image> logo = UiKit::Panel("CompanyLogo", p, {.offset = {0.0f, 160.0f}, .size = {600.0f, 170.0f}},
                                           {.top = Hex(0xFFF8EC),
                                            .bottom = Hex(0xF0DFC2),
                                            .cornerRadius = 40.0f,
                                            .outlineWidth = 5.0f,
                                            .outlineColor = ui::kInk,
                                            .shadow = ui::kSoftShadow,
                                            .isRaycastTarget = false});
  UiKit::Label("Maker", &logo->gameObject(), "KAVRO GAMES", {.offset = {0.0f, 20.0f}, .size = {560.0f, 80.0f}},
               {.fontSize = 60.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});
  UiKit::Label("Presents", &logo->gameObject(), "presents", {.offset = {0.0f, -48.0f}, .size = {560.0f, 40.0f}},
               {.fontSize = 28.0f, .color = ui::kInk, .fontStyle = platform::FontStyle::Normal});
  // The title is kept in a variable because the entrance below needs its object, as it does the
  // logo's.
  Ref<platform::Text> title = UiKit::Label(
      "Title", p, "ZARNIC BIKE", {.offset = {0.0f, -20.0f}, .size = {900.0f, 120.0f}},
      {.fontSize = 100.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x2A1538, 0.65f), .shadowOffset = {6.0f, -8.0f}});
  // This line is left out of the entrance list: its scale already belongs to the endless pulse,
  // and a second motion on the same scale would compete with it.
  Ref<platform::Text> loading =
      UiKit::Label("Text", p, "LOADING...", {.offset = {0.0f, -170.0f}, .size = {600.0f, 60.0f}},
                   {.fontSize = 40.0f, .color = Hex(0xAFC0E8), .shadow = Hex(0x000000, 0.5f)});
  // A gentle pulse on real time, so the page looks alive while the document is fetched.
  platform::iTween::ScaleBy(loading->gameObject(), {.x = 1.08f,
                                                    .y = 1.08f,
                                                    .duration = 0.7f,
                                                    .easeType = platform::EaseType::easeInOutSine,
                                                    .loopType = platform::LoopType::pingPong,
                                                    .ignoreTimeScale = true});
  // Hidden only after everything has been built, and before the entrance is attached. The page
  // appears when the holder of objects.loadingPage activates it.
  page->gameObject().SetActive(false);
  // The logo and the title grow in, on real time.
  PageMotion::GrowOnRealTime(*p, {PageMotion::Of(*logo), PageMotion::Of(*title)}, 0.1f, 0.15f, 0.45f);
  objects.loadingPage = Ref<GameObject>(p);
}

}  // namespace game
