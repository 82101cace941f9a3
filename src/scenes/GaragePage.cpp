/*
 * Builds the garage in two halves: a stage in the world, holding the backdrop and the bike
 * displays, and a page of UI on the canvas. Both start inactive and are returned together, so the
 * caller has to show and hide them as a pair. The page's Upgrade component receives the displays,
 * prices and buttons, while GarageInfo receives the texts, bars and figures worked out from the
 * bike designs. Bikes are matched by index across these lists, so their order must stay the same
 * everywhere.
 */
#include "scenes/GaragePage.h"

#include <algorithm>
#include <cmath>

#include "content/art/Palette.h"
#include "content/bikes/BikeArt.h"
#include "content/bikes/BikeDesigns.h"
#include "content/ui/MenuKit.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/FocusNavigator.h"
#include "progress/GarageInfo.h"
#include "progress/SlotsHolder.h"
#include "progress/Upgrade.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using ui::Hex;

// Full length of a stat bar. GarageInfo and the bars' layout both take it from here, so that a
// fill of 1 matches the drawn bar.
constexpr float kBarWidth = 240.0f;

// There is no default case, so compilers can warn when a style is added to the enum but not here.
// A value outside the enum gives an empty tag.
const char* StyleName(BikeStyle style) {
  switch (style) {
    case BikeStyle::trail: return "TRAIL";
    case BikeStyle::motocross: return "MOTOCROSS";
    case BikeStyle::chopper: return "CHOPPER";
    case BikeStyle::sport: return "SPORT";
    case BikeStyle::superbike: return "SUPERBIKE";
  }
  return "";
}

// The design holds the mass of one wheel, so it counts twice: a chassis of 100 with wheels of 10
// gives 120.
float TotalMass(const BikeDesign& d) { return d.chassis.mass + 2.0f * d.wheels.mass; }
// The drive's steady push plus the boost, per unit of mass: how hard the bike pulls.
float Pull(const BikeDesign& d) { return (1500.0f + d.boostSpeed) / TotalMass(d); }

// Puts the part on the stage layer, so display parts made through this helper share the layer
// meant for the menu camera.
Ref<GameObject> Part(platform::Engine& engine, const std::string& name, GameObject* parent, glm::vec2 at) {
  return BikeArt::Part(engine, name, parent, at, GaragePage::kStageLayer);
}

}  // namespace

Ref<GameObject> GaragePage::BikeDisplay(platform::Engine& engine, GameObject* parent, int index) {
  const BikeDesign& d = BikeDesigns::Get(index);
  const BikeArt::Layout l = BikeArt::LayoutOf(d);
  // The root is raised by the larger radius, and the hubs are lowered again below by whatever
  // their own wheel falls short of it. With radii of 0.40 and 0.35, lift is 0.40 and the smaller
  // wheel's hub drops by 0.05, so both wheels touch the same ground.
  const float lift = std::max(d.wheels.frontRadius, d.wheels.backRadius);
  Ref<GameObject> root =
      Part(engine, "Car" + std::to_string(index + 1) + "_" + std::string(d.name), parent, {0.0f, lift});
  Ref<GameObject> body = Part(engine, "BikeBody", root.Get(), {0.0f, 0.0f});
  BikeArt::Body(*BikeArt::Art(*body, BikeArt::kBodyOrder), d);
  // The arm and fork hang from the body, while the rider and wheels hang from the root, so moving
  // the body alone would leave those behind.
  Ref<GameObject> arm = Part(engine, "SwingArm", body.Get(), l.swingArmPivot);
  // Aiming comes before drawing because it also returns the length the arm is drawn with.
  const float armLength = BikeArt::AimSwingArm(*arm, l);
  BikeArt::SwingArm(*BikeArt::Art(*arm, BikeArt::kArmOrder), d, armLength);
  Ref<GameObject> fork = Part(engine, "FrontSuspension", body.Get(), l.frontHub);
  BikeArt::Fork(*BikeArt::Art(*fork, BikeArt::kForkOrder), d);
  Ref<GameObject> rider = Part(engine, "Rider", root.Get(), l.seat);
  BikeArt::Rider(*BikeArt::Art(*rider, BikeArt::kRiderOrder), d);
  Ref<GameObject> back = Part(engine, "BackWheel", root.Get(), l.backHub - glm::vec2(0.0f, lift - d.wheels.backRadius));
  BikeArt::Wheel(*BikeArt::Art(*back, BikeArt::kWheelOrder), d, d.wheels.backRadius);
  Ref<GameObject> front =
      Part(engine, "FrontWheel", root.Get(), l.frontHub - glm::vec2(0.0f, lift - d.wheels.frontRadius));
  BikeArt::Wheel(*BikeArt::Art(*front, BikeArt::kWheelOrder), d, d.wheels.frontRadius);
  root->SetActive(index == 0);
  return root;
}

namespace {

// The showroom: a back wall with a soft spotlight, the floor and a turntable under the bike.
Ref<GameObject> Stage(platform::Engine& engine) {
  // The stage has no parent: it stands in the world, not on the canvas, and so needs its own
  // SetActive beside the page's.
  Ref<GameObject> stage = Part(engine, "UpgradeEnvironment", nullptr, {0.0f, 0.0f});
  stage->transform().SetPosition({0.0f, 0.0f, 2.0f});
  auto wall = BikeArt::Art(*Part(engine, "Wall", stage.Get(), {0.0f, 0.0f}), 0);
  // The wall spans y = 0 to 5.2 and the floor below it y = -3.2 to 0, so they meet at the height
  // the wheels stand on. The camera sees about -1.86 to 3.34 (0.74 plus or minus 2.6), which the
  // two cover.
  wall->AddGradientRect({0.0f, 2.6f}, {24.0f, 5.2f}, Rgb(0x1B2140), Rgb(0x3A3F6E));
  // Tall panels in the wall, lighter towards the light.
  for (int i = -5; i <= 5; ++i) {
    const float x = static_cast<float>(i) * 1.5f;
    // Falls from 1 at the middle panel to 0 at the outermost: i = 2 gives 1 - 2/5 = 0.6.
    const float glow = 1.0f - std::min(std::abs(static_cast<float>(i)) / 5.0f, 1.0f);
    wall->AddRoundedRect({x, 2.2f}, {1.2f, 3.2f}, 0.12f, WithAlpha(Mix(Rgb(0x2A3158), Rgb(0x5560A0), glow), 0.8f));
  }
  // The light's cone, with one colour per corner in the same order as the points: faint at the
  // top, fading to nothing at the floor.
  wall->AddPolygon({{-0.9f, 5.0f}, {0.9f, 5.0f}, {2.6f, 0.0f}, {-2.6f, 0.0f}},
                   std::vector<platform::Color>{Rgb(0xFFF3C8, 0.35f), Rgb(0xFFF3C8, 0.35f), Rgb(0xFFF3C8, 0.0f),
                                                Rgb(0xFFF3C8, 0.0f)});
  auto floor = BikeArt::Art(*Part(engine, "Floor", stage.Get(), {0.0f, 0.0f}), 1);
  floor->AddGradientRect({0.0f, -1.6f}, {24.0f, 3.2f}, Rgb(0x2B2F45), Rgb(0x12141F));
  floor->AddRect({0.0f, -0.02f}, {24.0f, 0.06f}, Rgb(0x8A93C8, 0.6f));
  // The turntable, an ellipse seen from slightly above.
  std::vector<glm::vec2> rim;
  std::vector<glm::vec2> top;
  for (int k = 0; k < 48; ++k) {
    // 48 steps of 7.5 degrees; k stops at 47, so the first point is not repeated.
    const float a = static_cast<float>(k) / 48.0f * 6.2831853f;
    rim.push_back({2.0f * std::cos(a), -0.12f + 0.32f * std::sin(a)});
    top.push_back({1.9f * std::cos(a), -0.02f + 0.27f * std::sin(a)});
  }
  // The rim goes down first and the top covers most of it. At the front the rim reaches y = -0.44
  // and the top -0.29, so a dark edge of 0.15 shows and gives the disc its thickness.
  floor->AddPolygon(rim, Rgb(0x0E1018));
  floor->AddPolygon(top, Rgb(0x4A5280));
  floor->AddCircle({0.0f, -0.02f}, 0.25f, Rgb(0xFFF3C8, 0.25f), Rgb(0xFFF3C8, 0.0f));
  stage->SetActive(false);
  return stage;
}

}  // namespace

// Build reads one price per bike, so this table must have at least BikeDesigns::kCount entries.
const int GaragePage::kPrices[5] = {0, 300, 800, 1500, 2500};

GaragePage::Parts GaragePage::Build(platform::Engine& engine, GameObject* canvas, const Wire& wire) {
  Parts parts;
  parts.stage = Stage(engine);
  Ref<GameObject> bikesParent = Part(engine, "BikesParent", parts.stage.Get(), {0.0f, 0.0f});
  // The stage sits at z = 2; the bikes are set to z = 0, nearer the camera at z = -10 and so in
  // front of the backdrop.
  bikesParent->transform().SetPosition({0.0f, 0.0f, 0.0f});

  parts.page = UiKit::Object("UpgradePage", canvas);
  GameObject* page = parts.page.Get();
  auto garage = page->AddComponent<Upgrade>();
  garage->bikesParent = bikesParent;
  for (int i = 0; i < BikeDesigns::kCount; ++i) {
    // Display and price are pushed in the same pass, so index i means the same bike in both lists.
    garage->myCars.push_back(BikeDisplay(engine, bikesParent.Get(), i));
    garage->vehicleCostArray.push_back(kPrices[i]);
  }
  page->AddComponent<SlotsHolder>();

  MenuKit::BackButton(page, "Back", wire("Back"));
  MenuKit::Title(page, "GARAGE");
  garage->totalCoinsText = MenuKit::CoinBalance(page);
  auto focus = page->AddComponent<platform::FocusNavigator>();
  focus->onBack = wire("Back");

  ui::ButtonLook arrow = ui::kOrangeButton;
  // Half the side of a square button, which makes the arrows round.
  arrow.cornerRadius = ui::kMinButtonHeight * 0.5f;
  arrow.fontSize = 44.0f;
  const glm::vec2 arrowSize{ui::kMinButtonHeight, ui::kMinButtonHeight};
  garage->previousBtn =
      Ref<GameObject>(&UiKit::MakeButton("PreviousCar", page, "\xE2\x97\x80",
                                         {.offset = {-300.0f, 50.0f}, .size = arrowSize}, arrow, wire("PreviousCar"))
                           ->gameObject());
  garage->nextBtn =
      Ref<GameObject>(&UiKit::MakeButton("NextCar", page, "\xE2\x96\xB6",
                                         {.offset = {300.0f, 50.0f}, .size = arrowSize}, arrow, wire("NextCar"))
                           ->gameObject());

  // The bike's card: name and style, then three bars from its tuning.
  auto info = page->AddComponent<GarageInfo>();
  Ref<platform::Image> card = UiKit::Panel(
      "BikeCard", page, {.anchor = ui::kBottomLeft, .offset = {ui::kMargin, ui::kMargin}, .size = {480.0f, 206.0f}},
      ui::kCard);
  GameObject* c = &card->gameObject();
  info->nameText =
      UiKit::Label("Name", c, "", {.anchor = ui::kTopLeft, .offset = {26.0f, -14.0f}, .size = {250.0f, 56.0f}},
                   {.fontSize = 44.0f, .color = ui::kInk, .alignment = platform::TextAnchor::MiddleLeft});
  Ref<platform::Image> tag =
      UiKit::Panel("StyleTag", c, {.anchor = ui::kTopRight, .offset = {-22.0f, -22.0f}, .size = {170.0f, 40.0f}},
                   {.top = Hex(0x2F76C9), .cornerRadius = 20.0f, .isRaycastTarget = false});
  info->styleText = UiKit::Label("Style", &tag->gameObject(), "", {.offset = {0.0f, 1.0f}, .size = {160.0f, 36.0f}},
                                 {.fontSize = 28.0f, .color = Hex(0xFFFFFF), .bestFit = true});
  info->barWidth = kBarWidth;
  // The bars are relative: a first pass finds the highest value of each figure, and a second
  // divides by it. A grip of 0.9 against a best of 1.2 fills 0.75 of its bar, and the best bike
  // fills it whole. The highest values must be above zero for the division to hold.
  float best[3] = {0, 0, 0};
  for (const BikeDesign& d : BikeDesigns::All()) {
    best[0] = std::max(best[0], Pull(d));
    best[1] = std::max(best[1], d.wheels.grip);
    best[2] = std::max(best[2], TotalMass(d));
  }
  for (const BikeDesign& d : BikeDesigns::All()) {
    // These entries follow All(), while the displays follow Get(i); the two must run in the same
    // order or the card would describe another bike.
    info->bikes.push_back({.name = std::string(d.name),
                           .style = StyleName(d.style),
                           .speed = Pull(d) / best[0],
                           .grip = d.wheels.grip / best[1],
                           .weight = TotalMass(d) / best[2]});
  }
  const char* labels[3] = {"SPEED", "GRIP", "WEIGHT"};
  // Pairs each label with the GarageInfo field that keeps its bar, so both arrays must stay in the
  // same order.
  Ref<platform::Image>* fills[3] = {&info->speedFill, &info->gripFill, &info->weightFill};
  for (int i = 0; i < 3; ++i) {
    *fills[i] = MenuKit::StatBar(c, labels[i],
                                 {.anchor = ui::kTopLeft,
                                  .offset = {26.0f, -80.0f - 38.0f * static_cast<float>(i)},
                                  .size = {150.0f + kBarWidth, 36.0f}},
                                 info->bikes[0].speed);
  }

  // The price tag over the primary button, then buy or select in the primary place.
  Ref<platform::Image> price = UiKit::Panel("PriceTag", page,
                                            {.anchor = ui::kBottomRight,
                                             .offset = {-ui::kMargin, ui::kMargin + ui::kPrimaryPlace.size.y + 16.0f},
                                             .size = {ui::kPrimaryPlace.size.x, 110.0f}},
                                            ui::kCard);
  GameObject* p = &price->gameObject();
  garage->priceTag = Ref<GameObject>(p);
  // Groups the coin and the amount under one object, so they can be hidden together while the note
  // stays.
  info->priceLine = UiKit::Object("PriceLine", p);
  UiKit::Coin(info->priceLine.Get(), {.anchor = ui::kTopLeft, .offset = {26.0f, -14.0f}, .size = {44.0f, 44.0f}});
  garage->priceText = UiKit::Label(
      "Price", info->priceLine.Get(), "0", {.anchor = ui::kTopLeft, .offset = {82.0f, -10.0f}, .size = {220.0f, 52.0f}},
      {.fontSize = 40.0f, .color = Hex(0xC77A12), .alignment = platform::TextAnchor::MiddleLeft});
  info->priceNote =
      UiKit::Label("Note", p, "OWNED", {.anchor = ui::kBottom, .offset = {0.0f, 6.0f}, .size = {300.0f, 48.0f}},
                   {.fontSize = 28.0f, .color = Hex(0x2E9B45)});
  // Buy and select occupy the same place, so no more than one of them should be active at a time.
  auto buy = UiKit::MakeButton("CarBuy", page, "BUY", ui::kPrimaryPlace, ui::kPrimaryButton, wire("CarBuy"));
  garage->buyBtn = Ref<GameObject>(&buy->gameObject());
  info->buyButton = buy;
  auto select =
      UiKit::MakeButton("CarSelect", page, "SELECT", ui::kPrimaryPlace, ui::kPrimaryButton, wire("CarSelect"));
  garage->selectBtn = Ref<GameObject>(&select->gameObject());
  // Focus starts on select because buy begins hidden.
  focus->firstSelected = select;
  // The first bike is always owned: select shows, buy waits for the first step.
  garage->buyBtn->SetActive(false);
  page->SetActive(false);
  return parts;
}

}  // namespace game
