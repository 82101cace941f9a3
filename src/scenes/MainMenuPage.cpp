#include "scenes/MainMenuPage.h"

#include "content/ui/MenuKit.h"
#include "menus/Menu.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/FocusNavigator.h"
#include "remoteconfig/MoreGamesIcon.h"
#include "scenes/GaragePage.h"
#include "scenes/PageMotion.h"
#include "uimotion/CrossFade.h"
#include "uimotion/MoveMe.h"
#include "uimotion/UIResolutionSet.h"

namespace game {
namespace {

using platform::EaseType;
using platform::GameObject;
using platform::Ref;
using ui::Hex;

// The main menu's landscape, drawn in the world behind the page so that a bike can stand in it:
// a sunset sky, the sun and three hills, laid out in canvas units and carried into the menu
// camera's view; the world objects hide with the page.
void Landscape(platform::Engine& engine, GameObject* page) {
  const float k = GaragePage::kCameraSize / 360.0f;  // world units per canvas unit
  const glm::vec2 centre{GaragePage::kCameraPosition.x, GaragePage::kCameraPosition.y};
  auto world = [&](glm::vec2 canvas) { return centre + canvas * k; };
  auto layer = [&](const char* name, float z, int order) {
    Ref<GameObject> object = engine.CreateGameObject(name, page);
    object->SetLayer(GaragePage::kStageLayer);
    object->transform().SetPosition({0.0f, 0.0f, z});
    auto shapes = object->AddComponent<platform::ShapeRenderer>();
    shapes->sortingOrder = order;
    return shapes;
  };
  auto sky = layer("Sky", 6.0f, -20);
  sky->AddGradientRect(world({0.0f, 0.0f}), glm::vec2(2400.0f, 760.0f) * k, Hex(0x3E6FD8), Hex(0xF6B26B));
  sky->AddCircle(world({300.0f, -60.0f}), 130.0f * k, Hex(0xFFE9A8), Hex(0xFFC266), 64);
  struct Hill {
    float x, top, diameter;
    unsigned light, dark;
  };
  // Far to near: each a big disc whose top shows above the bottom edge.
  const Hill hills[] = {{-430.0f, 250.0f, 1100.0f, 0x6DB37A, 0x4E9460},
                        {470.0f, 220.0f, 1000.0f, 0x56A466, 0x3A8050},
                        {-40.0f, 110.0f, 1700.0f, 0x3F8A50, 0x24583A}};
  auto ground = layer("Hills", 5.0f, -19);
  for (const Hill& hill : hills) {
    const glm::vec2 at = world({hill.x, -360.0f + hill.top - hill.diameter * 0.5f});
    ground->AddCircle(at, hill.diameter * 0.5f * k, Hex(hill.light), Hex(hill.dark), 96);
  }
  // The first bike in the air over the near hill's crest, front wheel up, clear of the buttons.
  Ref<GameObject> stand = engine.CreateGameObject("MenuBike", page);
  stand->SetLayer(GaragePage::kStageLayer);
  const glm::vec2 foot = world({0.0f, -190.0f});
  stand->transform().SetPosition({foot, 0.0f});
  stand->transform().SetLocalEulerAngles({0.0f, 0.0f, 14.0f});
  stand->transform().SetLocalScale({0.66f, 0.66f, 1.0f});
  GaragePage::BikeDisplay(engine, stand.Get(), 0);
}

struct IconParts {
  Ref<GameObject> group;
  PageMotion::Objects icons;
};

// The two more-games icons on the left edge; their pictures come with the configuration.
IconParts MoreGamesIcons(GameObject* page) {
  IconParts parts{UiKit::Object("MoreGamesIcons", page), {}};
  auto icons = parts.group->AddComponent<MoreGamesIcon>();
  const auto click = [icons](const char* name) -> std::function<void()> {
    return [icons, name] {
      if (icons) icons->OnButtonClick(name);
    };
  };
  const char* names[2] = {MoreGamesIcon::kIcon1, MoreGamesIcon::kIcon2};
  for (int i = 0; i < 2; ++i) {
    Ref<platform::Image> icon = UiKit::Panel(names[i], parts.group.Get(),
                                             {.anchor = ui::kLeft,
                                              .offset = {ui::kMargin, 70.0f - 140.0f * static_cast<float>(i)},
                                              .size = {112.0f, 112.0f}},
                                             {.top = Hex(0xFFF8EC), .cornerRadius = 56.0f, .shadow = ui::kSoftShadow});
    icon->preserveAspect = true;
    icon->gameObject().AddComponent<platform::Button>()->AddListener(click(names[i]));
    (i == 0 ? icons->mgIconImg_1 : icons->mgIconImg_2) = icon;
    parts.icons.push_back(PageMotion::Of(*icon));
  }
  return parts;
}

}  // namespace

Ref<GameObject> MainMenuPage::Build(platform::Engine& engine, GameObject* canvas, const DispatchWire& wire) {
  Ref<GameObject> page = UiKit::Object("MenuPage", canvas);
  GameObject* p = page.Get();
  auto menu = p->AddComponent<Menu>();
  Landscape(engine, p);

  // Pivoted at its foot: fitted to a wider or narrower screen, it keeps its distance to the tagline.
  Ref<platform::Text> title = UiKit::Label(
      "Title", p, "ZARNIC BIKE", {.offset = {0.0f, 150.0f}, .size = {900.0f, 130.0f}, .pivot = ui::kBottom},
      {.fontSize = 112.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x2A1538, 0.65f), .shadowOffset = {6.0f, -8.0f}});
  Ref<platform::Text> tagline =
      UiKit::Label("Tagline", p, "Ride it. Flip it. Finish it.", {.offset = {0.0f, 60.0f}, .size = {900.0f, 50.0f}},
                   {.fontSize = 34.0f, .color = Hex(0xFFE08A), .shadow = Hex(0x2A1538, 0.5f)});
  menu->totalCoinsText = MenuKit::CoinBalance(p);

  ui::ButtonLook round = ui::kBlueButton;
  round.cornerRadius = ui::kMinButtonHeight * 0.5f;
  round.fontSize = 52.0f;
  // U+2699, a gear.
  Ref<platform::Button> settings = UiKit::MakeButton(dispatch::kSettingsOpen.text, p, "\xE2\x9A\x99", ui::kBackPlace,
                                                     round, wire(dispatch::kSettingsOpen));

  ui::ButtonLook small = ui::kOrangeButton;
  small.fontSize = 28.0f;
  const glm::vec2 size{150.0f, ui::kMinButtonHeight};
  const DispatchName names[3] = {dispatch::kMoreGames, dispatch::kRate, dispatch::kFreeGift};
  const char* captions[3] = {"MORE\nGAMES", "RATE", "FREE\nGIFT"};
  PageMotion::Objects corner;
  for (int i = 0; i < 3; ++i) {
    Ref<platform::Button> button =
        UiKit::MakeButton(names[i].text, p, captions[i],
                          {.anchor = ui::kBottomLeft,
                           .offset = {ui::kMargin + (size.x + 16.0f) * static_cast<float>(i), ui::kMargin},
                           .size = size},
                          i == 2 ? ui::kBlueButton : small, wire(names[i]));
    button->gameObject().GetComponentInChildren<platform::Text>()->fontSize = 28.0f;
    corner.push_back(PageMotion::Of(*button));
  }
  const IconParts icons = MoreGamesIcons(p);

  ui::ButtonLook playLook = ui::kPrimaryButton;
  playLook.fontSize = 56.0f;
  auto focus = p->AddComponent<platform::FocusNavigator>();
  Ref<platform::Button> play =
      UiKit::MakeButton(dispatch::kPlay.text, p, "PLAY", ui::kPrimaryPlace, playLook, wire(dispatch::kPlay));
  focus->firstSelected = play;
  page->SetActive(false);

  // The entrance, added to the inactive page so that its first show plays it. No page title here:
  // the gear takes the back button's corner.
  MoveMe::SlideInY(*p, {PageMotion::Of(*title)}, PageMotion::kTitleFromY, 0.45f, EaseType::easeOutBack);
  CrossFade::AddTo(tagline->gameObject(), false, 0.4f)->duration = 0.3f;
  MoveMe::SlideInY(*p, {PageMotion::Of(*settings), Ref<GameObject>(menu->totalCoinsText->gameObject().parent())},
                   PageMotion::kAboveTopY, 0.3f, EaseType::easeOutCubic);
  PageMotion::Grow(*p, {PageMotion::Of(*play), corner[0], corner[1], corner[2]}, 0.1f, 0.08f, 0.35f);
  // The icons' group rests at the page's origin: a horizontal MoveMe puts its first object back
  // there when the page hides.
  auto slide = p->AddComponent<MoveMe>();
  slide->tweenTypee = MoveMe::TweenType::movable;
  slide->axis = MoveMe::MoveAxis::X;
  slide->x = PageMotion::kLeftOfScreenX;
  slide->time = 0.4f;
  slide->easetype = EaseType::easeOutCubic;
  slide->button = {icons.group};
  // No endless pulse on PLAY: a menu at rest is not redrawn, which is what spares a phone's battery.
  PageMotion::Press({PageMotion::Of(*settings), corner[0], corner[1], corner[2], PageMotion::Of(*play), icons.icons[0],
                     icons.icons[1]});

  // The title was set for a 16:9 screen: on 4:3 it would run from edge to edge, on 2:1 it would
  // look small. The camera it measures is the menu camera, tagged "MainCamera".
  Ref<GameObject> fit = UiKit::Object("ScreenFit", canvas);
  auto screenFit = fit->AddComponent<UIResolutionSet>();
  screenFit->DefaultRes = {1280.0f, 720.0f};
  screenFit->UIObjects.push_back({.MainObject = PageMotion::Of(*title),
                                  .transformPropery = TransformProperty::SCALE,
                                  .direction = Direction::XY,
                                  .Multiply = 0.0f});
  return page;
}

}  // namespace game
