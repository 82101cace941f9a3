/*
 * Assembles menu pages in code. An interactive page gets a root under the canvas with its
 * controller component on it; the widgets are then created as children and references to them are
 * stored in the controller's fields, which is how the controller later changes what they show.
 * Presses leave either through the callback that wire returns for a name, or through a lambda that
 * holds the controller and tests it first. Creation order is drawing order, so backdrops come
 * first and overlays last. Object names matter too: MenuMotion finds the widgets to animate by
 * them. Every page is returned inactive.
 */
#include "scenes/MenuPages.h"

#include <memory>
#include <optional>

#include "content/bikes/BikeDesigns.h"
#include "content/levels/LevelFile.h"
#include "content/ui/MenuKit.h"
#include "menus/Menu.h"
#include "menus/SettingsHCT.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/LatestLevelButton.h"
#include "progress/LevelSelection.h"
#include "remoteconfig/MoreGamesIcon.h"
#include "scenes/ControlsPage.h"
#include "scenes/GaragePage.h"
#include "scenes/InGameScene.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

// The main menu's landscape, drawn in the world behind the page so that a bike can stand in it:
// a sunset sky, the sun and three hills, laid out in canvas units and carried into the menu
// camera's view; the world objects hide with the page.
void Landscape(platform::Engine& engine, GameObject* page) {
  // The canvas is designed 720 units high, so its half height of 360 matches the camera's
  // orthographic size, which is half the height of the view. With a camera size of 3.6, for
  // example, one canvas unit would be 0.01 world units.
  const float k = GaragePage::kCameraSize / 360.0f;  // world units per canvas unit
  const glm::vec2 centre{GaragePage::kCameraPosition.x, GaragePage::kCameraPosition.y};
  // Takes a point measured from the middle of the canvas: (0, -360) lands on the bottom edge of
  // the camera's view.
  auto world = [&](glm::vec2 canvas) { return centre + canvas * k; };
  // Makes one drawing surface as a child of the page. The stage layer is required, because the
  // menu camera's culling mask admits no other; a shape left on another layer would not be seen.
  // The order values put the hills (-19) over the sky (-20).
  auto layer = [&](const char* name, float z, int order) {
    Ref<GameObject> object = engine.CreateGameObject(name, page);
    object->SetLayer(GaragePage::kStageLayer);
    object->transform().SetPosition({0.0f, 0.0f, z});
    auto shapes = object->AddComponent<platform::ShapeRenderer>();
    shapes->sortingOrder = order;
    return shapes;
  };
  auto sky = layer("Sky", 6.0f, -20);
  // Larger than the view on purpose. The camera always shows 720 units of height, so 760 leaves 20
  // spare above and below, and a width of 2400 still fills a screen more than three times as wide
  // as it is high.
  sky->AddGradientRect(world({0.0f, 0.0f}), glm::vec2(2400.0f, 760.0f) * k, Hex(0x3E6FD8), Hex(0xF6B26B));
  sky->AddCircle(world({300.0f, -60.0f}), 130.0f * k, Hex(0xFFE9A8), Hex(0xFFC266), 64);
  // Canvas units: x is measured from the middle, top is the crest's height above the bottom edge.
  // The array order is the painting order, so a nearer hill has to stand after a farther one.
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
    // Places the disc's centre one radius below the wanted crest. The first hill gives -360 + 250
    // - 550 = -660, and its radius of 550 brings the crest back up to -110, which is 250 above the
    // bottom edge.
    const glm::vec2 at = world({hill.x, -360.0f + hill.top - hill.diameter * 0.5f});
    ground->AddCircle(at, hill.diameter * 0.5f * k, Hex(hill.light), Hex(hill.dark), 96);
  }
  // The first bike in the air over the near hill's crest, front wheel up, clear of the buttons.
  Ref<GameObject> stand = engine.CreateGameObject("MenuBike", page);
  stand->SetLayer(GaragePage::kStageLayer);
  // The near hill's crest is at -360 + 110 = -250, so a foot at -190 leaves about 60 canvas units
  // of air under the bike. Changing that hill's top means moving this point as well.
  const glm::vec2 foot = world({0.0f, -190.0f});
  stand->transform().SetPosition({foot, 0.0f});
  stand->transform().SetLocalEulerAngles({0.0f, 0.0f, 14.0f});
  stand->transform().SetLocalScale({0.66f, 0.66f, 1.0f});
  GaragePage::BikeDisplay(engine, stand.Get(), 0);
}

// The two more-games icons on the left edge; their pictures come with the configuration.
void MoreGamesIcons(GameObject* page) {
  Ref<GameObject> group = UiKit::Object("MoreGamesIcons", page);
  auto icons = group->AddComponent<MoreGamesIcon>();
  // Makes one callback per icon. It keeps only the pointer to the name, which stays valid after
  // this function returns because the names are string literals; a pointer into a temporary string
  // would not.
  const auto click = [icons](const char* name) -> std::function<void()> {
    return [icons, name] {
      if (icons) icons->OnButtonClick(name);
    };
  };
  const char* names[2] = {"MoreGamesIcon1", "MoreGamesIcon2"};
  for (int i = 0; i < 2; ++i) {
    // The icons sit at y = 70 and y = -70, evenly about the middle of the edge. At 112 high they
    // leave 28 units between them, and a corner radius of 56, half the size, makes them round.
    Ref<platform::Image> icon = UiKit::Panel(names[i], group.Get(),
                                             {.anchor = ui::kLeft,
                                              .offset = {ui::kMargin, 70.0f - 140.0f * static_cast<float>(i)},
                                              .size = {112.0f, 112.0f}},
                                             {.top = Hex(0xFFF8EC), .cornerRadius = 56.0f, .shadow = ui::kSoftShadow});
    icon->preserveAspect = true;
    // A panel is only a picture, so the button that receives the press is added to it here.
    icon->gameObject().AddComponent<platform::Button>()->AddListener(click(names[i]));
    (i == 0 ? icons->mgIconImg_1 : icons->mgIconImg_2) = icon;
  }
}

}  // namespace

// The landscape is parented to the page although the camera draws it in the world, so a single
// SetActive on the page shows or hides both. For the buttons, the same string names the object and
// selects the callback from wire; renaming one therefore affects the dispatch and the animation
// lookups together.
Ref<GameObject> MenuPages::MainMenu(platform::Engine& engine, GameObject* canvas, const Wire& wire) {
  Ref<GameObject> page = UiKit::Object("MenuPage", canvas);
  GameObject* p = page.Get();
  auto menu = p->AddComponent<Menu>();
  Landscape(engine, p);

  // Pivoted at its foot: fitted to a wider or narrower screen, it keeps its distance to the tagline.
  UiKit::Label(
      "Title", p, "ZARNIC BIKE", {.offset = {0.0f, 150.0f}, .size = {900.0f, 130.0f}, .pivot = ui::kBottom},
      {.fontSize = 112.0f, .color = Hex(0xFFF1D0), .shadow = Hex(0x2A1538, 0.65f), .shadowOffset = {6.0f, -8.0f}});
  UiKit::Label("Tagline", p, "Ride it. Flip it. Finish it.", {.offset = {0.0f, 60.0f}, .size = {900.0f, 50.0f}},
               {.fontSize = 34.0f, .color = Hex(0xFFE08A), .shadow = Hex(0x2A1538, 0.5f)});
  menu->totalCoinsText = MenuKit::CoinBalance(p);

  // A copy, so the shared blue look stays as it is for other buttons. Half the minimum button
  // height as radius rounds the ends of a button of that height completely.
  ui::ButtonLook round = ui::kBlueButton;
  round.cornerRadius = ui::kMinButtonHeight * 0.5f;
  round.fontSize = 52.0f;
  // U+2699, a gear.
  UiKit::MakeButton("SettingsOpen", p, "\xE2\x9A\x99", ui::kBackPlace, round, wire("SettingsOpen"));

  ui::ButtonLook small = ui::kOrangeButton;
  small.fontSize = 28.0f;
  const glm::vec2 size{150.0f, ui::kMinButtonHeight};
  const char* names[3] = {"MoreGames", "Rate", "FreeGift"};
  const char* captions[3] = {"MORE\nGAMES", "RATE", "FREE\nGIFT"};
  // Each button starts 150 + 16 = 166 units after the one before, so the left edges are at 0, 166
  // and 332 past the margin. The caption size is set again after creation because FREE GIFT uses
  // the unmodified blue look, while the other two already get 28 from the small one.
  for (int i = 0; i < 3; ++i) {
    UiKit::MakeButton(names[i], p, captions[i],
                      {.anchor = ui::kBottomLeft,
                       .offset = {ui::kMargin + (size.x + 16.0f) * static_cast<float>(i), ui::kMargin},
                       .size = size},
                      i == 2 ? ui::kBlueButton : small, wire(names[i]))
        ->gameObject()
        .GetComponentInChildren<platform::Text>()
        ->fontSize = 28.0f;
  }
  MoreGamesIcons(p);

  ui::ButtonLook play = ui::kPrimaryButton;
  play.fontSize = 56.0f;
  // PLAY is selected first for keys and pads. No back action is set here, whereas the level and
  // settings pages below set theirs.
  auto focus = p->AddComponent<platform::FocusNavigator>();
  focus->firstSelected = UiKit::MakeButton("Play", p, "PLAY", ui::kPrimaryPlace, play, wire("Play"));
  page->SetActive(false);
  return page;
}

// Builds the grid of level cards and fills the controller's lists as it goes. Level numbers start
// at 1 and list entries at 0, so level n is found at entry n - 1.
Ref<GameObject> MenuPages::LevelSelection(GameObject* canvas, const Wire& wire) {
  Ref<GameObject> page = UiKit::Object("LevelSelectionPage", canvas);
  GameObject* p = page.Get();
  // The namespace is needed: inside this member function the plain name means the function itself,
  // not the component.
  auto selection = p->AddComponent<game::LevelSelection>();
  MenuKit::PageBackdrop(p, Hex(0x2B3A78), Hex(0x141A36));
  MenuKit::BackButton(p, "BackBtn", wire("BackBtn"));
  MenuKit::Title(p, "LEVELS");
  selection->totalCoinText = MenuKit::CoinBalance(p);
  auto focus = p->AddComponent<platform::FocusNavigator>();
  // The same name as the corner button, so the back key and the button take one route.
  focus->onBack = wire("BackBtn");

  constexpr int kColumns = 5;
  constexpr glm::vec2 kCard{164.0f, 176.0f};
  constexpr float kGap = 16.0f;
  // Centre of the first column, for a grid centred on the page. Five cards and four gaps are 5 *
  // 164 + 4 * 16 = 884 wide; half of that to the left plus half a card gives -442 + 82 = -360, and
  // the columns stand at -360, -180, 0, 180 and 360.
  const float left = -(kColumns * kCard.x + (kColumns - 1) * kGap) * 0.5f + kCard.x * 0.5f;
  ui::ButtonLook look{.top = Hex(0xFFF8EC),
                      .bottom = Hex(0xF0DFC2),
                      .edge = ui::kInk,
                      .cornerRadius = 26.0f,
                      .fontSize = 64.0f,
                      .captionColor = Hex(0xE8692C),
                      .captionShadow = Hex(0x7A2E0E, 0.25f)};
  for (int n = 1; n <= InGameScene::kLevelCount; ++n) {
    // Counts from zero, row by row. Level 7 gets column 1 and row 1, which puts it at x = -180 and
    // y = 80 - 192 = -112.
    const int column = (n - 1) % kColumns;
    const int row = (n - 1) / kColumns;
    const glm::vec2 at{left + static_cast<float>(column) * (kCard.x + kGap),
                       80.0f - static_cast<float>(row) * (kCard.y + kGap)};
    const std::string path = LevelFile::PathOf(n);
    // Read here only for the name on the card. If loading yields nothing, the card is still built
    // and is called by its number, such as "Level 7", so the lists keep their entry for it.
    std::optional<LevelDefinition> level = LevelFile::Load(path);
    const std::string name = level ? level->name : "Level " + std::to_string(n);
    // The number is captured by value, since the loop variable moves on before anyone presses. The
    // card reports its level whether locked or not; the decision to open it belongs to the
    // controller.
    auto card = UiKit::MakeButton("Level" + std::to_string(n), p, std::to_string(n), {.offset = at, .size = kCard},
                                  look, [selection, n] {
                                    if (selection) selection->SelectLevel(n);
                                  });
    GameObject* c = &card->gameObject();
    // Child 0, the number, in the upper half.
    auto number = c->GetComponentInChildren<platform::Text>();
    // The caption was fetched before the name and best time labels are added, so neither can be
    // mistaken for it. With anchor and pivot both at the top, the -6 below is the gap between the
    // card's top edge and the label's.
    number->SetAnchor(ui::kTop);
    number->pivot = ui::kTop;
    number->size = {kCard.x, 80.0f};
    number->SetAnchoredPosition({0.0f, -6.0f});
    // Child 1, the lock overlay: the card's face dimmed under a padlock. Opaque, so a two-digit
    // number does not show round the padlock.
    Ref<platform::Image> lock = UiKit::Panel("Lock", c, {.size = kCard},
                                             {.top = Hex(0x565869),
                                              .bottom = Hex(0x52515D),
                                              .cornerRadius = 26.0f,
                                              .outlineWidth = 4.0f,
                                              .outlineColor = ui::kInk});
    // The overlay covers the whole card, so it must let presses through to the button beneath;
    // otherwise a locked card could not explain its refusal.
    lock->raycastTarget = false;
    MenuKit::Padlock(&lock->gameObject(), {.offset = {0.0f, 34.0f}, .size = {84.0f, 84.0f}});
    // names, bestTimes and levels each gain one entry per pass and must stay in step. Skipping one
    // of them for a card would shift the later entries onto the wrong level.
    selection->names.push_back(
        UiKit::Label("Name", c, name, {.anchor = ui::kBottom, .offset = {0.0f, 6.0f}, .size = {kCard.x - 16.0f, 52.0f}},
                     {.fontSize = 28.0f, .color = ui::kInk, .bestFit = true}));
    // The two colours and bikeCount belong to the page, not to the card, so each pass simply
    // stores the same values again.
    selection->openNameColor = ui::kInk;
    selection->lockedNameColor = Hex(0xE4E7F2);
    // The best time, between the number and the name; empty until the level is won.
    selection->bikeCount = BikeDesigns::kCount;
    selection->bestTimes.push_back(UiKit::Label("BestTime", c, "",
                                                {.offset = {0.0f, -13.0f}, .size = {kCard.x - 12.0f, 28.0f}},
                                                {.fontSize = 22.0f, .color = Hex(0x2E7D3A), .bestFit = true}));
    selection->levels.push_back(platform::Ref<platform::Image>(c->GetComponent<platform::Image>()));
  }
  // Why a locked card did not open, shown for a moment beside the primary button.
  Ref<platform::Image> refusal = UiKit::Panel(
      "Refusal", p, {.anchor = ui::kBottom, .offset = {-190.0f, ui::kMargin + 16.0f}, .size = {480.0f, 80.0f}},
      {.top = Hex(0x1E2233, 0.92f),
       .cornerRadius = 40.0f,
       .outlineWidth = 3.0f,
       .outlineColor = Hex(0xFFD54A),
       .isRaycastTarget = false});
  selection->refusal = Ref<GameObject>(&refusal->gameObject());
  selection->refusalText = UiKit::Label("Text", &refusal->gameObject(), "", {.size = {460.0f, 72.0f}},
                                        {.fontSize = 34.0f, .color = Hex(0xFFD54A), .bestFit = true});
  // Hidden until there is a reason to show. It is no raycast target, so while visible it does not
  // take presses from what lies under it.
  selection->refusal->SetActive(false);
  // The primary button: the newest open level, the one a player most often wants.
  ui::ButtonLook play = ui::kPrimaryButton;
  play.fontSize = 48.0f;
  // Created without a callback because the component that handles the press lives on the button
  // itself and can only be added once the button exists. The listener follows below.
  Ref<platform::Button> latest = UiKit::MakeButton("PlayLatest", p, "PLAY", ui::kPrimaryPlace, play, {});
  auto latestLevel = latest->gameObject().AddComponent<LatestLevelButton>();
  latestLevel->caption = latest->gameObject().GetComponentInChildren<platform::Text>();
  focus->firstSelected = latest;
  latest->AddListener([latestLevel] {
    if (latestLevel) latestLevel->Click();
  });
  page->SetActive(false);
  return page;
}

// Builds two cards of the same shape, one for sound and one for the ghost, and gives the
// controller the parts that change with the state: the button faces, the marks and the captions.
Ref<GameObject> MenuPages::Settings(GameObject* canvas, const Wire& wire) {
  Ref<GameObject> page = UiKit::Object("SettingsPage", canvas);
  GameObject* p = page.Get();
  auto settings = p->AddComponent<SettingsHCT>();
  MenuKit::PageBackdrop(p, Hex(0x3B2F6E), Hex(0x1A1636));
  MenuKit::BackButton(p, "SettingsClose", wire("SettingsClose"));
  MenuKit::Title(p, "SETTINGS");
  settings->coinsText = MenuKit::CoinBalance(p);
  auto focus = p->AddComponent<platform::FocusNavigator>();
  focus->onBack = wire("SettingsClose");

  // Two cards with a margin of 44 on a 4:3 screen, the narrowest the canvas gets.
  constexpr glm::vec2 kCardSize{420.0f, 380.0f};
  // Half a card is 210, so the inner edges are 16 from the middle, 32 apart, and the outer edges
  // are at 436. A 4:3 canvas 720 high is 960 wide, and 480 - 436 leaves the margin of 44.
  constexpr float kCardX = 226.0f;

  Ref<platform::Image> card = UiKit::Panel("Card", p, {.offset = {-kCardX, -10.0f}, .size = kCardSize}, ui::kCard);
  GameObject* c = &card->gameObject();
  UiKit::Label("Heading", c, "SOUND", {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {400.0f, 56.0f}},
               ui::kCardTitleLook);
  ui::ButtonLook round = ui::kGreenButton;
  // Half of the 160 units both round buttons measure, which makes them circles. This look is used
  // again for the ghost button.
  round.cornerRadius = 80.0f;
  auto button =
      UiKit::MakeButton("Sound", c, "", {.offset = {0.0f, 0.0f}, .size = {160.0f, 160.0f}}, round, wire("Sound"));
  settings->soundBtn = platform::Ref<platform::Image>(button->gameObject().GetComponent<platform::Image>());
  focus->firstSelected = button;
  GameObject* b = &button->gameObject();
  // The pictures of the two states: a note, and the same note struck through.
  settings->soundOn = UiKit::Object("SoundOn", b);
  UiKit::Label(
      "Note", settings->soundOn.Get(), "\xE2\x99\xAB", {.offset = {0.0f, 4.0f}, .size = {160.0f, 160.0f}},
      {.fontSize = 96.0f, .color = Hex(0xFFFFFF), .shadow = Hex(0x1C5B2A, 0.7f), .shadowOffset = {3.0f, -4.0f}});
  settings->soundOff = UiKit::Object("SoundOff", b);
  UiKit::Label("Note", settings->soundOff.Get(), "\xE2\x99\xAB", {.offset = {0.0f, 4.0f}, .size = {160.0f, 160.0f}},
               {.fontSize = 96.0f, .color = Hex(0xC9CED8)});
  // At 150 long the bar stays inside the round button of 160 even when turned. The negative angle
  // tilts it clockwise, from upper left to lower right. It ignores presses so that they reach the
  // button.
  Ref<platform::Image> strike = UiKit::Panel("Strike", settings->soundOff.Get(), {.size = {150.0f, 16.0f}},
                                             {.top = Hex(0xD8392B),
                                              .cornerRadius = 8.0f,
                                              .outlineWidth = 3.0f,
                                              .outlineColor = Hex(0xFFF8EC),
                                              .isRaycastTarget = false});
  strike->transform().SetLocalEulerAngles({0.0f, 0.0f, -40.0f});
  // The page is built in its "on" state, in agreement with the caption below. The two pictures
  // share one place, so only one of them may be active at a time.
  settings->soundOff->SetActive(false);
  settings->soundCaption =
      UiKit::Label("State", c, "SOUND ON", {.anchor = ui::kBottom, .offset = {0.0f, 56.0f}, .size = {400.0f, 44.0f}},
                   {.fontSize = 32.0f, .color = ui::kInk});
  UiKit::Label("Hint", c, "Mutes music and effects",
               {.anchor = ui::kBottom, .offset = {0.0f, 18.0f}, .size = {400.0f, 36.0f}}, ui::kBodyLook);

  // The ghost of the best run: a see-through bike racing the player's best time.
  Ref<platform::Image> ghostCard =
      UiKit::Panel("GhostCard", p, {.offset = {kCardX, -10.0f}, .size = kCardSize}, ui::kCard);
  GameObject* g = &ghostCard->gameObject();
  UiKit::Label("Heading", g, "GHOST", {.anchor = ui::kTop, .offset = {0.0f, -24.0f}, .size = {400.0f, 56.0f}},
               ui::kCardTitleLook);
  // Unlike the sound button, which goes through wire, this one calls the controller directly. Its
  // state is shown by one text in ghostMark, empty at first, instead of two pictures.
  auto ghostButton =
      UiKit::MakeButton("Ghost", g, "", {.offset = {0.0f, 0.0f}, .size = {160.0f, 160.0f}}, round, [settings] {
        if (settings) settings->ToggleGhost();
      });
  settings->ghostBtn = platform::Ref<platform::Image>(ghostButton->gameObject().GetComponent<platform::Image>());
  settings->ghostMark = UiKit::Label("Mark", &ghostButton->gameObject(), "", {.size = {160.0f, 160.0f}},
                                     {.fontSize = 54.0f, .color = Hex(0xFFFFFF), .shadow = Hex(0x1C5B2A, 0.7f)});
  settings->ghostCaption =
      UiKit::Label("State", g, "GHOST ON", {.anchor = ui::kBottom, .offset = {0.0f, 56.0f}, .size = {400.0f, 44.0f}},
                   {.fontSize = 32.0f, .color = ui::kInk});
  UiKit::Label("Hint", g, "Race against your best run",
               {.anchor = ui::kBottom, .offset = {0.0f, 18.0f}, .size = {400.0f, 36.0f}}, ui::kBodyLook);
  // Leaves by the same name as the corner button and the back key, so all three close the page
  // alike.
  UiKit::MakeButton("Done", p, "DONE", ui::kPrimaryPlace, ui::kPrimaryButton, wire("SettingsClose"));
  // The keys, pad buttons and touch controls, over the page (built last, so drawn over it).
  auto controls = std::make_shared<Ref<ControlsCard>>();
  // The controls card has to be built after this button to be drawn over it, so the button cannot
  // capture it directly: it would copy an empty reference. It captures a shared holder instead,
  // which is filled two statements on; until then a press does nothing.
  UiKit::MakeButton("Controls", p, "CONTROLS",
                    {.anchor = ui::kBottomLeft, .offset = {ui::kMargin, ui::kMargin}, .size = {300.0f, 112.0f}},
                    ui::kBlueButton, [controls] {
                      if (*controls) (*controls)->Open();
                    });
  *controls = ControlsPage::Build(p);
  page->SetActive(false);
  return page;
}

// The backdrop itself is the root, so switching it off hides the texts with it. It needs no
// controller or callbacks. To cover the other pages it must be built after them on the same
// canvas.
Ref<GameObject> MenuPages::Loading(GameObject* canvas) {
  Ref<platform::Image> loading =
      UiKit::Backdrop("LoadingPage", canvas, {.top = Hex(0x1B2140), .bottom = Hex(0x0C0F1F)});
  // This line is 90 high around 20 and ends at -25, exactly where the tip, 50 high around -50,
  // begins. Enlarging either box makes them overlap.
  UiKit::Label("Text", &loading->gameObject(), "LOADING...", {.offset = {0.0f, 20.0f}, .size = {800.0f, 90.0f}},
               {.fontSize = 64.0f, .shadow = Hex(0x000000, 0.5f)});
  UiKit::Label("Tip", &loading->gameObject(), "Lean back on the ramps, forward on the landings.",
               {.offset = {0.0f, -50.0f}, .size = {900.0f, 50.0f}},
               {.fontSize = 28.0f, .color = Hex(0xAFC0E8), .fontStyle = platform::FontStyle::Normal});
  loading->gameObject().SetActive(false);
  return Ref<GameObject>(&loading->gameObject());
}

}  // namespace game
