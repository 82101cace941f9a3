#include "scenes/InGameHud.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "progress/LevelComplete.h"
#include "progress/LevelFail.h"
#include "race/GameManager.h"
#include "scenes/InGameScene.h"
#include "content/art/Palette.h"
#include "race/RaceHud.h"
#include "content/ui/UiKit.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::TextAnchor;
using Look = UiKit::ButtonLook;

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// The bar stays on screen the whole race: opaque and without soft shadows, which the software
// renderer pays for on every frame.
void BuildTopBar(GameObject* root, RaceHud& hud) {
  const auto flat = [](platform::Image& panel) {
    panel.shadowColor = Rgb(0x000000, 0.0f);
    panel.outlineWidth = 3.0f;
    panel.outlineColor = Rgb(0x0E1018);
  };
  Ref<platform::Image> titlePanel =
      UiKit::Panel("LevelPanel", root, {0.0f, 1.0f}, {24.0f, -22.0f}, {430.0f, 64.0f}, Rgb(0x2A3048),
                   Rgb(0x1A1E2E), 22.0f);
  flat(*titlePanel);
  hud.levelTitle = UiKit::Label("LevelTitle", &titlePanel->gameObject(), "", 28.0f, Rgb(0xFFF1D0), {0.0f, 0.5f},
                                {215.0f, 1.0f}, {390.0f, 50.0f}, TextAnchor::MiddleLeft);
  hud.levelTitle->bestFit = true;
  hud.levelTitle->shadowColor = Rgb(0x000000, 0.5f);

  Ref<platform::Image> clockPanel = UiKit::Panel("ClockPanel", root, {0.5f, 1.0f}, {0.0f, -22.0f},
                                                 {200.0f, 64.0f}, Rgb(0x2A3048), Rgb(0x1A1E2E), 22.0f);
  flat(*clockPanel);
  hud.clock = UiKit::Label("Clock", &clockPanel->gameObject(), "0:00.0", 36.0f, Rgb(0xFFFFFF), kCentre,
                           {0.0f, 1.0f}, {190.0f, 56.0f});
  hud.clock->shadowColor = Rgb(0x000000, 0.5f);

  // The progress bar under the clock: a track, a fill from the left, a marker at the bike.
  Ref<platform::Image> track = UiKit::Panel("Progress", root, {0.5f, 1.0f}, {0.0f, -100.0f}, {hud.progressWidth, 12.0f},
                                            Rgb(0x171A29), Rgb(0x2B3047), 6.0f);
  track->raycastTarget = false;
  flat(*track);
  track->outlineWidth = 0.0f;
  Ref<platform::Image> fill = UiKit::Panel("Fill", &track->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                           {0.0f, 12.0f}, Rgb(0xFFD54A), Rgb(0xF08A24), 6.0f);
  fill->shadowColor = Rgb(0, 0.0f);
  fill->raycastTarget = false;
  hud.progressFill = fill;
  Ref<platform::Image> marker = UiKit::Panel("Marker", &track->gameObject(), {0.0f, 0.5f}, {0.0f, 0.0f},
                                             {24.0f, 24.0f}, Rgb(0xFFFFFF), Rgb(0xD6DCEB), 12.0f);
  marker->pivot = kCentre;
  marker->shadowColor = Rgb(0x000000, 0.0f);
  marker->outlineWidth = 3.0f;
  marker->outlineColor = Rgb(0x23283D);
  marker->raycastTarget = false;
  hud.progressMarker = marker;
  Ref<platform::Image> flag = UiKit::Panel("Flag", &track->gameObject(), {1.0f, 0.5f}, {12.0f, 0.0f},
                                           {18.0f, 28.0f}, Rgb(0xFFFFFF), Rgb(0x1B1E2B), 3.0f);
  flag->pivot = {0.0f, 0.5f};
  flag->shadowColor = Rgb(0x000000, 0.0f);
  flag->outlineWidth = 2.0f;
  flag->raycastTarget = false;
}

Ref<GameObject> BuildCountDown(GameObject* root, Ref<platform::Text>& text) {
  // The popup itself draws nothing: the countdown's words show only while its label is active.
  Ref<GameObject> popup = UiKit::Object("RaceCountDownPopup", root);
  // High on the screen: the bike stands below the middle.
  text = UiKit::Label("RaceCountDownTxt", popup.Get(), "3", 190.0f, Rgb(0xFFFFFF), kCentre, {0.0f, 150.0f},
                      {600.0f, 240.0f});
  text->shadowColor = Rgb(0x2A1538, 0.6f);
  text->shadowOffset = {6.0f, -8.0f};
  auto ready = UiKit::Label("GetReady", &text->gameObject(), "GET READY", 40.0f, Rgb(0xFFE08A), {0.5f, 0.5f},
                            {0.0f, -135.0f}, {600.0f, 60.0f});
  ready->shadowColor = Rgb(0x2A1538, 0.6f);
  text->gameObject().SetActive(false);
  return popup;
}

Ref<GameObject> BuildHelp(GameObject* root, Ref<platform::Button>& continueButton) {
  Ref<platform::Image> dim = UiKit::Dimmer("HelpImg", root, 0.6f);
  GameObject* help = &dim->gameObject();
  Ref<platform::Image> card = UiKit::Panel("Card", help, kCentre, {0.0f, 10.0f}, {820.0f, 520.0f},
                                           Rgb(0xFFF8EC), Rgb(0xF0DFC2), 36.0f);
  card->pivot = kCentre;
  card->outlineWidth = 5.0f;
  card->outlineColor = Rgb(0x2B2F45);
  GameObject* c = &card->gameObject();
  auto title = UiKit::Label("Title", c, "HOW TO RIDE", 54.0f, Rgb(0xE8692C), {0.5f, 1.0f}, {0.0f, -58.0f},
                            {760.0f, 70.0f});
  title->shadowColor = Rgb(0x7A2E0E, 0.3f);

  struct Row {
    const char* key;
    const char* what;
    glm::vec2 at;
  };
  // The glyphs echo the pictures on the on-screen controls.
  const Row rows[] = {{"\xE2\x86\xBA", "Lean back", {-200.0f, 80.0f}},
                      {"\xE2\x86\xBB", "Lean forward", {-200.0f, 0.0f}},
                      {"\xE2\x97\x80", "Brake / reverse", {200.0f, 80.0f}},
                      {"\xE2\x96\xB6", "Throttle", {200.0f, 0.0f}}};
  for (const Row& row : rows) {
    Ref<platform::Image> key = UiKit::Panel(std::string("Key") + row.what, c, kCentre, row.at - glm::vec2(120, 0),
                                            {64.0f, 64.0f}, Rgb(0x3B4260), Rgb(0x23283D), 32.0f);
    key->pivot = kCentre;
    UiKit::Label("Glyph", &key->gameObject(), row.key, 30.0f, Rgb(0xFFFFFF), kCentre, {0.0f, 1.0f},
                 {64.0f, 64.0f});
    UiKit::Label(std::string("What") + row.what, c, row.what, 30.0f, Rgb(0x2B2F45), kCentre,
                 row.at + glm::vec2(50, 0), {260.0f, 50.0f}, TextAnchor::MiddleLeft);
  }
  auto hint = UiKit::Label("Hint", c,
                           "Lean to land on both wheels. Spikes, saws, water and lava end the run; "
                           "reach the flag to win!",
                           26.0f, Rgb(0x4A4F66), kCentre, {0.0f, -90.0f}, {720.0f, 80.0f});
  hint->fontStyle = platform::FontStyle::Normal;
  auto keys = UiKit::Label("Keys", c, "Keyboard: arrow keys or WASD, Shift to boost", 22.0f, Rgb(0x7A7F96), kCentre,
                           {0.0f, -140.0f}, {720.0f, 36.0f});
  keys->fontStyle = platform::FontStyle::Normal;
  continueButton = UiKit::MakeButton("ContinueBtn", c, "CONTINUE", Look::green, {0.5f, 0.0f}, {0.0f, 64.0f},
                                     {300.0f, 84.0f}, [] {
                                       if (GameManager::_instance) GameManager::_instance->HelpContinueClick();
                                     });
  help->SetActive(false);
  return Ref<GameObject>(help);
}

// A result page: dimmer, card with a coloured banner, and the rows given.
Ref<GameObject> ResultCard(GameObject* root, const std::string& name, const std::string& banner, platform::Color top,
                           platform::Color bottom, GameObject*& card) {
  Ref<platform::Image> dim = UiKit::Dimmer(name, root, 0.5f);
  Ref<platform::Image> panel = UiKit::Panel("Card", &dim->gameObject(), kCentre, {0.0f, -10.0f}, {640.0f, 440.0f},
                                            Rgb(0xFFF8EC), Rgb(0xF0DFC2), 36.0f);
  panel->pivot = kCentre;
  panel->outlineWidth = 5.0f;
  panel->outlineColor = Rgb(0x2B2F45);
  card = &panel->gameObject();
  Ref<platform::Image> ribbon =
      UiKit::Panel("Banner", card, {0.5f, 1.0f}, {0.0f, 34.0f}, {560.0f, 96.0f}, top, bottom, 30.0f);
  ribbon->pivot = {0.5f, 1.0f};
  ribbon->outlineWidth = 5.0f;
  ribbon->outlineColor = Rgb(0x2B2F45);
  auto title = UiKit::Label("Title", &ribbon->gameObject(), banner, 50.0f, Rgb(0xFFFFFF), kCentre, {0.0f, 2.0f},
                            {540.0f, 80.0f});
  title->shadowColor = Rgb(0x000000, 0.35f);
  title->shadowOffset = {3.0f, -4.0f};
  dim->gameObject().SetActive(false);
  return Ref<GameObject>(&dim->gameObject());
}

}  // namespace

InGameHud::Parts InGameHud::Build() {
  Parts parts;
  parts.canvas = UiKit::Object("HUD", nullptr);
  auto canvas = parts.canvas->AddComponent<platform::Canvas>();
  canvas->sortingOrder = 10;
  GameObject* root = parts.canvas.Get();
  auto hud = parts.canvas->AddComponent<RaceHud>();

  BuildTopBar(root, *hud);

  parts.skipButton = Ref<GameObject>(&UiKit::MakeButton("SkipBtn", root, "SKIP  \xC2\xBB", Look::blue, {1.0f, 1.0f},
                                                        {-120.0f, -56.0f}, {190.0f, 70.0f},
                                                        [] {
                                                          if (GameManager::_instance) {
                                                            GameManager::_instance->EndPathFollow();
                                                          }
                                                        })
                                          ->gameObject());
  parts.countDownPopup = BuildCountDown(root, parts.countDownText);
  parts.help = BuildHelp(root, parts.helpContinue);

  GameObject* card = nullptr;
  parts.levelCompletePage = ResultCard(root, "LevelCompletePage", "LEVEL COMPLETE!", Rgb(0x63D872), Rgb(0x2E9B45), card);
  parts.levelCompletePage->AddComponent<LevelComplete>();
  UiKit::Coin(card, kCentre, {-95.0f, 60.0f}, 64.0f);
  hud->completeCoins = UiKit::Label("Coins", card, "+0", 54.0f, Rgb(0xC77A12), kCentre, {55.0f, 60.0f},
                                    {200.0f, 70.0f}, TextAnchor::MiddleLeft);
  hud->completeTime = UiKit::Label("Time", card, "TIME  0:00.0", 32.0f, Rgb(0x4A4F66), kCentre, {0.0f, -20.0f},
                                   {500.0f, 50.0f});
  UiKit::MakeButton("RetryBtn", card, "RETRY", Look::orange, kCentre, {-140.0f, -130.0f}, {240.0f, 84.0f},
                    InGameScene::RetryRace);
  UiKit::MakeButton("NextBtn", card, "NEXT", Look::green, kCentre, {140.0f, -130.0f}, {240.0f, 84.0f},
                    InGameScene::NextLevel);

  parts.levelFailedPage = ResultCard(root, "LevelFailedPage", "LEVEL FAILED", Rgb(0xFF7B6B), Rgb(0xD8392B), card);
  parts.levelFailedPage->AddComponent<LevelFail>();
  auto why = UiKit::Label("Why", card, "Hazards end the run. Try again!", 32.0f, Rgb(0x2B2F45), kCentre,
                          {0.0f, 60.0f}, {560.0f, 60.0f});
  why->fontStyle = platform::FontStyle::Normal;
  hud->failedTime = UiKit::Label("Time", card, "TIME  0:00.0", 32.0f, Rgb(0x4A4F66), kCentre, {0.0f, -10.0f},
                                 {500.0f, 50.0f});
  UiKit::MakeButton("RetryBtn", card, "RETRY", Look::orange, kCentre, {-140.0f, -130.0f}, {240.0f, 84.0f},
                    InGameScene::RetryRace);
  UiKit::MakeButton("MenuBtn", card, "MENU", Look::blue, kCentre, {140.0f, -130.0f}, {240.0f, 84.0f},
                    InGameScene::GoToMenu);

  Ref<platform::Image> loading = UiKit::Dimmer("Loading", root, 1.0f);
  loading->color = Rgb(0x1B2140);
  loading->bottomColor = Rgb(0x0C0F1F);
  auto loadingText = UiKit::Label("Text", &loading->gameObject(), "LOADING...", 64.0f, Rgb(0xFFFFFF), kCentre,
                                  {0.0f, 20.0f}, {800.0f, 90.0f});
  loadingText->shadowColor = Rgb(0x000000, 0.5f);
  auto tip = UiKit::Label("Tip", &loading->gameObject(), "Lean back on the ramps, forward on the landings.", 28.0f,
                          Rgb(0xAFC0E8), kCentre, {0.0f, -50.0f}, {900.0f, 50.0f});
  tip->fontStyle = platform::FontStyle::Normal;
  parts.loading = Ref<GameObject>(&loading->gameObject());
  parts.loading->SetActive(false);
  return parts;
}

}  // namespace game
