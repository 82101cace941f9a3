/*
 * Sets up the start-up scene, or skips it when a race was asked for on the command line. Build
 * makes one canvas that outlives scene changes and hangs the loading, ad, rating, sharing, gift
 * and exit pages under it, each page function here returning its page switched off. References to
 * the parts go out twice: in the Objects record, passed to an installed hook, and in the static
 * AdScriptLink::slots. Last, the configuration reader is added to the same surviving object. A
 * hook therefore has to be installed before Build runs, since Build looks for it just once.
 */
#include "scenes/LoadingScene.h"

#include "content/ui/MenuKit.h"
#include "content/ui/UiKit.h"
#include "menus/ExitPage.h"
#include "platform/app/AppOptions.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/tween/iTween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "remoteconfig/AdScriptLink.h"
#include "remoteconfig/ConfigPrinter.h"
#include "remoteconfig/KavroXMLReader.h"
#include "remoteconfig/MenuAdHandler.h"
#include "remoteconfig/MoreGamesPopUP.h"
#include "scenes/InGameScene.h"
#include "scenes/MenuMotion.h"
#include "scenes/PopupPages.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

namespace {

// The one hook shared by the setter, the getter and Build. As a function-local static it is
// created on first use, so it is ready even for a call made during static initialisation. It stays
// empty until a hook is set.
LoadingScene::Hook& InstalledHook() {
  static LoadingScene::Hook hook;
  return hook;
}

// A picture that is also a button: an empty white frame until its picture arrives (white, since a
// picture is drawn tinted by its image's colour).
Ref<platform::Image> PictureButton(const std::string& name, GameObject* parent, const ui::Place& place,
                                   std::function<void()> onClick) {
  // This panel stays open to presses, unlike the logo badge, because the Button is added to the
  // picture's own object.
  Ref<platform::Image> picture = UiKit::Panel(name, parent, place,
                                              {.top = Hex(0xFFFFFF),
                                               .cornerRadius = 18.0f,
                                               .outlineWidth = 4.0f,
                                               .outlineColor = ui::kInk,
                                               .shadow = ui::kSoftShadow});
  // Pictures of other proportions are fitted inside the frame instead of being stretched to it.
  picture->preserveAspect = true;
  auto button = picture->gameObject().AddComponent<platform::Button>();
  button->AddListener(std::move(onClick));
  return picture;
}

// Inside the card's corner: standing out over it, it sat on the page's coin counter.
Ref<platform::Button> CloseButton(GameObject* card, std::function<void()> onClick) {
  ui::ButtonLook look = ui::kOrangeButton;
  // Half of the 96 button size, which turns the square into a circle.
  look.cornerRadius = 48.0f;
  look.fontSize = 48.0f;
  return UiKit::MakeButton("CloseBtn", card, "\xE2\x9C\x95",  // U+2715, a multiplication x
                           {.anchor = ui::kTopRight, .offset = {-16.0f, -16.0f}, .size = {96.0f, 96.0f}}, look,
                           std::move(onClick));
}

// Returns the page hidden, with its loading line already pulsing. The badge's object name matters:
// Build finds it again with FindChild("CompanyLogo") to give it to the reader, so a rename here
// must be made there too.
Ref<GameObject> LoadingPage(GameObject* canvas) {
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
  UiKit::Label(
      "Title", p, "ZARNIC BIKE", {.offset = {0.0f, -20.0f}, .size = {900.0f, 120.0f}},
      {.fontSize = 100.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x2A1538, 0.65f), .shadowOffset = {6.0f, -8.0f}});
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
  page->gameObject().SetActive(false);
  return Ref<GameObject>(p);
}

// The picture is kept as an Image because AdScriptLink::slots takes it in that form. The Objects
// record gets the same picture as a GameObject.
struct MenuAdParts {
  Ref<GameObject> panel;
  Ref<platform::Image> picture;
};

// Builds the ad page with its handler on the dimmer, the page's outermost object. The callbacks
// hold the handler as a Ref and do nothing once it is gone.
MenuAdParts MenuAdPanel(GameObject* canvas) {
  Ref<platform::Image> dim = UiKit::Dimmer("MenuAd", canvas, 0.7f);
  GameObject* page = &dim->gameObject();
  auto handler = page->AddComponent<MenuAdHandler>();
  Ref<platform::Image> card =
      UiKit::Panel("Card", page, {.offset = {0.0f, -10.0f}, .size = {760.0f, 560.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Heading", c, "MORE FROM THE MAKERS",
               {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {680.0f, 50.0f}},
               {.fontSize = 34.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});
  // 592 by 333 is exactly 16:9, so a picture of that shape fills the frame with no empty bands.
  Ref<platform::Image> picture =
      PictureButton("MenuAdImage", c, {.offset = {0.0f, -2.0f}, .size = {592.0f, 333.0f}}, [handler] {
        if (handler) handler->MenuAdImageClick();
      });
  // Shared by the close button and the navigator's back action below, so both ways out run the
  // same handler call.
  const auto close = [handler] {
    if (handler) handler->CloseMenuAd();
  };
  UiKit::Label("Hint", c, "Tap the picture to take a look",
               {.anchor = ui::kBottom, .offset = {0.0f, 24.0f}, .size = {680.0f, 40.0f}}, ui::kBodyLook);
  CloseButton(c, close);
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = close;
  page->SetActive(false);
  return {Ref<GameObject>(page), picture};
}

struct MoreGamesParts {
  Ref<GameObject> popup;
  Ref<platform::Image> picture1;
  Ref<platform::Image> picture2;
};

// Builds the popup with two picture buttons and a close button. All of them report to one
// MoreGamesPopUP method, which tells them apart by the name string, so these strings have to match
// the ones it expects.
MoreGamesParts MoreGamesPopup(GameObject* canvas) {
  Ref<platform::Image> dim = UiKit::Dimmer("MoreGamesPopup", canvas, 0.6f);
  GameObject* page = &dim->gameObject();
  auto popup = page->AddComponent<MoreGamesPopUP>();
  // Makes a click action for one name. The inner function copies the bare pointer and not the
  // text, so pass string literals, as the calls below do; the buffer of a temporary string would
  // be gone before the click.
  const auto click = [popup](const char* name) -> std::function<void()> {
    return [popup, name] {
      if (popup) popup->OnButtonClick(name);
    };
  };
  Ref<platform::Image> card = UiKit::Panel("Card", page, {.offset = {0.0f, 0.0f}, .size = {900.0f, 520.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Title", c, "MORE GAMES", {.anchor = ui::kTop, .offset = {0.0f, -26.0f}, .size = {800.0f, 70.0f}},
               {.fontSize = 56.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});
  MoreGamesParts parts{Ref<GameObject>(page), {}, {}};
  // With centres at -200 and 200 and a width of 360, the pictures span -380 to -20 and 20 to 380.
  // That leaves 40 between them and 70 to each side of the 900 wide card.
  parts.picture1 = PictureButton("MoreGamesBtn1", c, {.offset = {-200.0f, -20.0f}, .size = {360.0f, 270.0f}},
                                 click("MoreGamesBtn1"));
  parts.picture2 =
      PictureButton("MoreGamesBtn2", c, {.offset = {200.0f, -20.0f}, .size = {360.0f, 270.0f}}, click("MoreGamesBtn2"));
  UiKit::Label("Hint", c, "Tap a game to see it in the store",
               {.anchor = ui::kBottom, .offset = {0.0f, 30.0f}, .size = {800.0f, 40.0f}}, ui::kBodyLook);
  CloseButton(c, click("CloseBtn"));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = click("CloseBtn");
  page->SetActive(false);
  return parts;
}

struct ExitParts {
  Ref<GameObject> page;
  Ref<platform::Image> adImage;
};

// The exit page lives here, on the surviving object, so the back key reaches it in every scene.
ExitParts ExitPopUp(GameObject* canvas) {
  Ref<platform::Image> dim = UiKit::Dimmer("ExitPage", canvas, 0.6f);
  GameObject* page = &dim->gameObject();
  auto exit = page->AddComponent<ExitPage>();
  Ref<platform::Image> card = UiKit::Panel("Card", page, {.offset = {0.0f, 0.0f}, .size = {700.0f, 640.0f}}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Question", c, "LEAVE THE GAME?",
               {.anchor = ui::kTop, .offset = {0.0f, -26.0f}, .size = {620.0f, 70.0f}},
               {.fontSize = 50.0f, .color = Hex(0xE8692C), .shadow = Hex(0x7A2E0E, 0.3f)});
  // Turns an ExitPage method into a click action, so each button below only names its method. The
  // Ref is tested at the time of the click, and the method pointer is then applied to the raw
  // pointer taken from it.
  auto act = [exit](void (ExitPage::*operation)()) {
    return [exit, operation] {
      if (exit) (exit.Get()->*operation)();
    };
  };
  // The exit house ad, between the question and the buttons.
  Ref<platform::Image> ad =
      PictureButton("ExitAdImage", c, {.anchor = ui::kTop, .offset = {0.0f, -112.0f}, .size = {480.0f, 200.0f}},
                    act(&ExitPage::ExitGameLink));
  UiKit::Label("Note", c, "Your coins and bikes are saved.", {.offset = {0.0f, -40.0f}, .size = {620.0f, 40.0f}},
               ui::kBodyLook);
  // The caption is shrunk after the button is made, by way of the button that MakeButton returns,
  // so the shared blue look stays unchanged for other buttons.
  UiKit::MakeButton("RateUs", c, "RATE US", {.offset = {-140.0f, -120.0f}, .size = {250.0f, ui::kMinButtonHeight}},
                    ui::kBlueButton, act(&ExitPage::RateUs))
      ->gameObject()
      .GetComponentInChildren<platform::Text>()
      ->fontSize = 28.0f;
  UiKit::MakeButton("MoreGames", c, "MORE GAMES", {.offset = {140.0f, -120.0f}, .size = {250.0f, ui::kMinButtonHeight}},
                    ui::kBlueButton, act(&ExitPage::MoreGamesLink))
      ->gameObject()
      .GetComponentInChildren<platform::Text>()
      ->fontSize = 28.0f;
  UiKit::MakeButton("Yes", c, "YES",
                    {.anchor = ui::kBottom, .offset = {-140.0f, 28.0f}, .size = {250.0f, ui::kMinButtonHeight}},
                    ui::kOrangeButton, act(&ExitPage::Yes));
  auto focus = page->AddComponent<platform::FocusNavigator>();
  // The back key and the starting focus both point to NO, so a hasty key press does not choose
  // YES.
  focus->onBack = act(&ExitPage::No);
  focus->firstSelected = UiKit::MakeButton(
      "No", c, "NO", {.anchor = ui::kBottom, .offset = {140.0f, 28.0f}, .size = {250.0f, ui::kMinButtonHeight}},
      ui::kGreenButton, act(&ExitPage::No));
  page->SetActive(false);
  return {Ref<GameObject>(page), ad};
}

}  // namespace

// Replaces any earlier hook; passing an empty one removes it, and Build then shows the loading
// page itself.
void LoadingScene::SetOrchestratorHook(Hook hook) { InstalledHook() = std::move(hook); }
const LoadingScene::Hook& LoadingScene::orchestratorHook() { return InstalledHook(); }

// Builds the canvas and its pages and publishes them. The build order is also the stacking order,
// later pages covering earlier ones, so the exit page comes after the other popups.
LoadingScene::Objects LoadingScene::BuildSurvivor(platform::Engine& engine) {
  Objects objects;
  // Made without a parent and kept across scene loads, so the pages beneath it live on as well.
  // The canvas component sits on this same object, which is why objects.canvas and
  // objects.survivor are equal.
  objects.survivor = UiKit::Object("AdsetupCanvas", nullptr);
  engine.DontDestroyOnLoad(*objects.survivor);
  auto canvas = objects.survivor->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 50;  // above every scene's own pages
  objects.canvas = objects.survivor;
  GameObject* root = objects.survivor.Get();

  objects.loadingPage = LoadingPage(root);
  MenuAdParts menuAd = MenuAdPanel(root);
  objects.menuAd = menuAd.panel;
  objects.menuAdImage = Ref<GameObject>(&menuAd.picture->gameObject());
  MoreGamesParts moreGames = MoreGamesPopup(root);
  objects.moreGamesPopup = moreGames.popup;
  objects.moreGamesImg1 = Ref<GameObject>(&moreGames.picture1->gameObject());
  objects.moreGamesImg2 = Ref<GameObject>(&moreGames.picture2->gameObject());
  objects.ratePopup = PopupPages::Rate(root);
  objects.sharePopup = PopupPages::Share(root);
  objects.freeGiftPopUp = PopupPages::FreeGift(root);
  PopupPages::ShareAction(*objects.survivor, root);
  ExitParts exitPage = ExitPopUp(root);
  objects.exitPopUp = exitPage.page;
  objects.exitAdImage = Ref<GameObject>(&exitPage.adImage->gameObject());
  // Called once all the pages hang under the root.
  MenuMotion::PlaceOnAdCanvas(*root);

  objects.dummyMenuAd = platform::Texture::FromFile(platform::Resources::AssetPath("config/DummyMenuAd.png"));
  objects.dummyExitAd = platform::Texture::FromFile(platform::Resources::AssetPath("config/DummyExitAd.png"));
  // Assigns the whole static record at once, so building again replaces every slot and leaves none
  // pointing at older pages. The free gift popup has no slot here and is reachable only through
  // the returned objects.
  AdScriptLink::slots = {.loadingPage = objects.loadingPage,
                         .MenuAd = objects.menuAd,
                         .exitPopUp = objects.exitPopUp,
                         .ratePopup = objects.ratePopup,
                         .sharePopup = objects.sharePopup,
                         .moreGamesPopup = objects.moreGamesPopup,
                         .MenuAdImage = menuAd.picture,
                         .ExitAdImage = exitPage.adImage,
                         .MoreGamesImg1 = moreGames.picture1,
                         .MoreGamesImg2 = moreGames.picture2,
                         .dummyMenuAd = objects.dummyMenuAd,
                         .dummyExitAd = objects.dummyExitAd};
  return objects;
}

// Only hands Build to the engine as the scene's builder; nothing is created yet.
void LoadingScene::Register(platform::Engine& engine, int buildIndex) {
  engine.RegisterScene(kName, buildIndex, Build);
}

void LoadingScene::Build(platform::Engine& engine) {
  const platform::AppOptions& options = platform::AppOptions::Current();
  // A race asked for on the command line skips the start-up and its configuration.
  if (!options.printConfig && (options.level != 0 || options.bike != 0)) {
    // Either option is enough: level 3 with bike 0 goes straight to the race, as does level 0 with
    // bike 2. Returning here means that no surviving canvas, ad slots or reader exist in such a
    // run. With printConfig set, the level and bike are ignored and the start-up goes on.
    engine.LoadScene(InGameScene::kName);
    return;
  }

  const Objects objects = BuildSurvivor(engine);
  // The hook receives the finished pages before the reader is added below. When the configuration
  // is only to be printed, neither the hook nor the loading page is used, so every page stays
  // hidden.
  if (!options.printConfig && InstalledHook()) InstalledHook()(objects);
  // Until an orchestrator shows it, the loading page is shown here.
  if (!options.printConfig && !InstalledHook()) objects.loadingPage->SetActive(true);

  auto reader = objects.survivor->AddComponent<KavroXMLReader>();
  reader->XMLLink = platform::Settings::Current().Get("config.url");
  // The result of FindChild is tested before it is wrapped, so a page without a badge leaves the
  // reader with an empty reference.
  reader->CompanyLogo = objects.loadingPage->FindChild("CompanyLogo") != nullptr
                            ? Ref<GameObject>(objects.loadingPage->FindChild("CompanyLogo"))
                            : Ref<GameObject>();
  // Printing uses the same reader and the same configured address as a normal start. What differs
  // is that handsOver is turned off and a ConfigPrinter joins the reader on the surviving object.
  if (options.printConfig) {
    reader->handsOver = false;
    objects.survivor->AddComponent<ConfigPrinter>();
  }
}

}  // namespace game
